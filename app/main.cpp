// The grimward executable: parses the launch flags, prepares the data folder and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr double kDefaultHeadlessSeconds = 20.0;

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "grimward: %s\n", message.c_str());
    return code;
}

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "grimward";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "grimward";
    return std::filesystem::path(".grimward");
}

// Creates the folder and proves it writable.
bool PrepareDataFolder(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot create the data folder '" + dir.string() + "'" + (ec ? ": " + ec.message() : "");
        return false;
    }
    const auto probe = dir / ".write-test";
    {
        std::ofstream out(probe);
        if (!(out << "ok")) {
            error = "the data folder '" + dir.string() + "' is not writable";
            return false;
        }
    }
    std::filesystem::remove(probe, ec);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using namespace engine;
    const LaunchOptions options = ParseCommandLine(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "grimward: %s\nTry 'grimward --help' for the list of options.\n",
                     options.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        return 0;
    }

    bool headless = options.headless;
    if (!headless) {
        std::fprintf(stderr, "grimward: no window support yet; running headless\n");
        headless = true;
    }
    if (!options.screenshotFile.empty())
        std::fprintf(stderr, "grimward: --screenshot: no window support yet\n");

    const std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(options.dataDir);
    std::string error;
    if (!PrepareDataFolder(dataDir, error)) return Fail(error, 1);

    Application::isEditor = options.developer;
    Application::Init({.realClock = false, .frameDelta = options.fixedDt});
    Grimward::RegisterScenes();
    SceneManager::LoadScene("Bootstrap");

    double seconds = options.seconds;
    if (headless && options.frames == 0 && seconds == 0.0) seconds = kDefaultHeadlessSeconds;
    Application::Run(options.frames, seconds);
    const int code = Application::exitCode();
    Application::Shutdown();
    return code;
}
