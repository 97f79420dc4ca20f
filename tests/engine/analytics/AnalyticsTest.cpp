/*
 * Drives the product, engine and social analytics clients and reads back the analytics.jsonl file
 * they share, which holds one JSON object per line. Each test gets its own temporary data folder
 * and a fixed clock, so the number, order and content of the lines can be compared exactly. The
 * clients keep static state, so SetUp resets it before a test sends anything. Lines parses the
 * file as it stands, and the last tests put a folder or an oversized file in its place.
 */
#include "engine/analytics/AnalyticsLog.h"
#include "engine/analytics/EngineAnalytics.h"
#include "engine/analytics/ProductAnalytics.h"
#include "engine/analytics/SocialClient.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the string must be writable, and afterwards it
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "grimward-analytics-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ASSERT_TRUE(DataFolder::Use(m_dir));
        // Event times and the session id come from the clock, and the tests expect exact values
        // for both.
        Clock::SetFixed(DateTime(2025, 3, 14, 12, 0, 0, DateTimeKind::Utc));
        ProductAnalytics::Instance().ResetForTesting();
        SocialClient::ResetForTesting();
        // One test switches this off and does not switch it back.
        EngineAnalytics::enabled = true;
    }
    void TearDown() override {
        // The fixed time is global and would otherwise carry over into later tests.
        Clock::UseSystem();
        // With an error code remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // A missing file gives an empty list, meaning nothing was logged. The ordered JSON type keeps
    // the keys in written order, which the comparison of the dumped properties needs. A line that
    // is not valid JSON throws and fails the test.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> lines;
        auto text = File::ReadAllText(m_dir / "analytics.jsonl");
        if (!text) return lines;
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    fs::path m_dir;
    LogCapture m_log;
};

} // namespace

TEST_F(AnalyticsTest, ProductEventsKeepTypedPropertiesAndSessions) {
    auto& client = ProductAnalytics::Instance();
    client.SetTrackSessionEvents(true);
    client.SetLogging(false);
    client.Init("0123456789abcdef0123456789abcdef");
    client.Init("again"); // once only
    // One property for each kind of value. Ticks is far above 2^53, so it would lose digits if it
    // passed through a double, while 12.5 is exact in a float and prints unchanged.
    client.LogEvent("COMBAT_COMPLETE", {{"CombatID", "c_01"},
                                        {"RecommendedDPS", 12.5f},
                                        {"RemainingAmmo", -1},
                                        {"Result", "Loss"},
                                        {"Won", false},
                                        {"Ticks", 638385372305408123LL}});
    client.SetUserProperty("FirstSessionLength", 3);
    client.EndSession();

    const auto lines = Lines();
    // init, session_start, the event, the user property and session_end; the second Init adds no
    // line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["type"], "init");
    EXPECT_EQ(lines[1]["type"], "session_start");
    const long long session = lines[1]["session"].get<long long>();
    // The session id is its start time in Unix milliseconds.
    EXPECT_EQ(session, DateTime(2025, 3, 14, 12, 0, 0).ToUnixTimeMilliseconds());
    const auto& event = lines[2];
    EXPECT_EQ(event["time"], "2025-03-14T12:00:00.0000000Z");
    EXPECT_EQ(event["source"], "product");
    EXPECT_EQ(event["name"], "COMBAT_COMPLETE");
    EXPECT_EQ(event["session"], session);
    const auto& props = event["properties"];
    EXPECT_EQ(
        props.dump(),
        R"({"CombatID":"c_01","RecommendedDPS":12.5,"RemainingAmmo":-1,"Result":"Loss","Won":false,"Ticks":638385372305408123})");
    EXPECT_TRUE(props["RemainingAmmo"].is_number_integer());
    EXPECT_TRUE(props["RecommendedDPS"].is_number_float());
    EXPECT_EQ(lines[3]["set"]["FirstSessionLength"], 3);
    EXPECT_EQ(lines[4]["type"], "session_end");
    // Zero stands for no open session.
    EXPECT_EQ(client.sessionId(), 0);
    // The key is not written anywhere.
    EXPECT_EQ(File::ReadAllText(m_dir / "analytics.jsonl")->find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(m_log.Count(), 0u); // logging switched off
}

TEST_F(AnalyticsTest, QuittingTheRunEndsTheSession) {
    Application::Init();
    auto& client = ProductAnalytics::Instance();
    client.SetTrackSessionEvents(true);
    client.Init("");
    ASSERT_NE(client.sessionId(), 0);
    // EndSession is not called here; the shutdown itself has to close the session and write its
    // line.
    Application::Shutdown();
    EXPECT_EQ(client.sessionId(), 0);
    const auto lines = Lines();
    // Asserted first, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["type"], "session_end");
}

TEST_F(AnalyticsTest, SetOnceHoldsAcrossRuns) {
    auto& client = ProductAnalytics::Instance();
    client.SetOnceUserProperty("CombatFPS", 30);
    client.SetOnceUserProperty("CombatFPS", 60);
    // Clears the client's state but leaves the data folder, so the 45 below is ignored only if the
    // name was remembered outside that state.
    client.ResetForTesting(); // a new run
    client.SetOnceUserProperty("CombatFPS", 45);
    client.SetOnceUserProperty("GraphicsTier", 7.5f);
    const auto lines = Lines();
    // Two of the four calls are written: the first CombatFPS, with 30, and GraphicsTier.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["setOnce"]["CombatFPS"], 30);
    EXPECT_EQ(lines[1]["setOnce"]["GraphicsTier"], 7.5);
}

TEST_F(AnalyticsTest, EngineCustomEventsAndSocialClient) {
    EXPECT_EQ(EngineAnalytics::CustomEvent("HARD_CURRENCY_SPEND", {{"ItemName", "crate"}, {"ItemPrice", 50}}),
              AnalyticsResult::Ok);
    // Neither the empty name nor the call made while disabled may write a line; the count of three
    // below depends on it.
    EXPECT_EQ(EngineAnalytics::CustomEvent(""), AnalyticsResult::InvalidData);
    EngineAnalytics::enabled = false;
    EXPECT_EQ(EngineAnalytics::CustomEvent("X"), AnalyticsResult::AnalyticsDisabled);

    EXPECT_FALSE(SocialClient::IsInitialized());
    SocialClient::ActivateApp(); // ignored before Init
    int callbacks = 0;
    SocialClient::Init([&] { ++callbacks; });
    EXPECT_TRUE(SocialClient::IsInitialized());
    // The callback has already run when Init returns, with no frame needed.
    EXPECT_EQ(callbacks, 1);
    SocialClient::ActivateApp();

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["source"], "engine");
    EXPECT_EQ(lines[0]["type"], "custom_event");
    EXPECT_EQ(lines[0]["properties"]["ItemPrice"], 50);
    EXPECT_EQ(lines[1]["source"], "social");
    EXPECT_EQ(lines[1]["type"], "init");
    EXPECT_EQ(lines[2]["type"], "activate_app");
}

TEST_F(AnalyticsTest, UnwritableLogIsReportedOnceAndIgnored) {
    // A folder of that name makes opening the file for writing fail.
    fs::create_directory(m_dir / "analytics.jsonl"); // a folder where the file should be
    ProductAnalytics::Instance().SetLogging(false);
    ProductAnalytics::Instance().LogEvent("A");
    ProductAnalytics::Instance().LogEvent("B");
    // Two events fail but one warning is logged, so a broken log does not flood the output.
    EXPECT_EQ(m_log.Count(LogLevel::Warning), 1u);
}

// Events of the last runs stay small: past the size limit the file moves to ".1" (the older ones one
// further) and only the newest few files are kept.
TEST_F(AnalyticsTest, LogRotatesKeepingTheLastFiles) {
    const fs::path path = m_dir / "analytics.jsonl";
    {
        // The newline takes the file one byte past the limit. The unnamed stream closes at the end
        // of the statement, so the content is on disk before the event is logged.
        std::ofstream(path) << std::string(AnalyticsLog::kMaxBytes, 'o') << "\n";
        std::ofstream(m_dir / "analytics.jsonl.1") << "previous\n";
        std::ofstream(m_dir / "analytics.jsonl.2") << "oldest\n";
    }
    // This write finds the file too large, so the files move first: .1 becomes .2 and replaces
    // "oldest", the full file becomes .1, and the event starts a new one.
    EngineAnalytics::CustomEvent("after", {});
    EXPECT_EQ(File::ReadAllText(m_dir / "analytics.jsonl.2").value(), "previous\n");
    // The full file is moved whole, newline included, with the new event not added to it.
    EXPECT_EQ(File::ReadAllText(m_dir / "analytics.jsonl.1")->size(), AnalyticsLog::kMaxBytes + 1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["name"], "after");
    EXPECT_FALSE(fs::exists(m_dir / "analytics.jsonl.3"));
}
