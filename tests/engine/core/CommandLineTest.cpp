/*
 * Feeds argument lists to the command-line parser and checks the options struct it returns: one
 * list with every option set, a table of lists that must fail, then the defaults and the help
 * text. Failure comes back as text in the error field, which is empty on success.
 */
#include <gtest/gtest.h>

#include "engine/core/CommandLine.h"

using namespace engine;

namespace {

TEST(CommandLine, AcceptsEveryFlagInBothForms) {
    // Values arrive both as the next argument and after an equals sign. "-7" has to be taken as
    // the value of --seed although it starts with a dash, and "shot.png@60" splits into file and
    // frame.
    const auto o =
        ParseCommandLine({"--headless", "--frames", "100", "--seconds=2.5", "--data", "/tmp/d", "--seed",
                          "-7", "--fixed-dt=0.02", "--screenshot", "shot.png@60", "--developer"});
    ASSERT_EQ(o.error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 100);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, -7);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    EXPECT_EQ(o.screenshotFile, "shot.png");
    EXPECT_EQ(o.screenshotFrame, 60);
    EXPECT_TRUE(o.developer);
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, RejectsBadInput) {
    // Each row is a whole argument list with one fault. "5x", for instance, must not pass as 5
    // with the rest ignored.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--frames", "5x"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "2"},
        {"--seed", "1.5"},
        {"--seed", "99999999999"},
        {"--screenshot", "@5"},
        {"--screenshot", "a.png@0"},
        {"--data="},
        {"--headless=yes"},
        {"positional"},
    };
    for (const auto& args : bad) {
        const auto o = ParseCommandLine(args);
        EXPECT_NE(o.error, "") << ::testing::PrintToString(args);
    }
}

TEST(CommandLine, DefaultsAndHelp) {
    const auto o = ParseCommandLine(std::vector<std::string>{});
    EXPECT_EQ(o.error, "");
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 0);
    EXPECT_NEAR(o.fixedDt, 1.0 / 30.0, 1e-12);
    // The seed is optional, so "not given" stays distinct from a seed of 0.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
    for (const char* flag : {"--headless", "--frames", "--seconds", "--data", "--seed", "--fixed-dt",
                             "--screenshot", "--developer", "--help"})
        EXPECT_NE(CommandLineHelp().find(flag), std::string::npos) << flag;
}

} // namespace
