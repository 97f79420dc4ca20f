#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the `grimward` executable was asked to do.
struct LaunchOptions {
    bool headless = false;
    std::int64_t frames = 0; // 0: no frame limit
    double seconds = 0.0;    // 0: no time limit
    std::string dataDir;     // empty: the default data folder
    std::optional<std::int64_t> seed;
    double fixedDt = 1.0 / 30.0;
    bool fixedDtGiven = false;
    std::string screenshotFile;
    std::int64_t screenshotFrame = 0; // 0: the last frame
    std::string shotsDir;             // headless play writes its screenshots here (empty: none)
    bool developer = false;
    bool help = false;
    std::string error; // set when the arguments are unusable (exit code 2)
};

// Accepts "--flag value" and "--flag=value".
LaunchOptions ParseCommandLine(const std::vector<std::string>& args);
LaunchOptions ParseCommandLine(int argc, const char* const* argv);
std::string CommandLineHelp();

} // namespace engine
