// The grimward executable: parses the launch flags, prepares the data folder and runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HugePages.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "game/app/HeadlessPlay.h"
#include "game/app/RandomSeed.h"
#include "game/app/Scenes.h"

namespace {

constexpr double kDefaultHeadlessSeconds = 20.0;
constexpr int kScreenshotFailedExitCode = 1;

// What is at the screenshot's path, to tell afterwards whether the run wrote it (a frame's capture
// reports its failure only to the log).
struct ScreenshotMark {
    bool exists = false;
    std::filesystem::file_time_type time{};

    bool Newer(const ScreenshotMark& before) const {
        return exists && (!before.exists || time != before.time);
    }
};

ScreenshotMark Mark(const std::string& file) {
    ScreenshotMark mark;
    if (file.empty()) return mark;
    std::error_code ec;
    mark.exists = std::filesystem::is_regular_file(file, ec);
    if (mark.exists) mark.time = std::filesystem::last_write_time(file, ec);
    return mark;
}

// Pictures go only into a folder that is there: a mistyped path fails the run at once, for
// --screenshot and --shots alike, and no folder is created for it.
std::string MissingOutputFolder(const engine::LaunchOptions& options) {
    std::error_code ec;
    if (!options.screenshotFile.empty()) {
        std::filesystem::path folder = std::filesystem::path(options.screenshotFile).parent_path();
        if (folder.empty()) folder = ".";
        if (!std::filesystem::is_directory(folder, ec))
            return "the folder of --screenshot \"" + options.screenshotFile + "\" does not exist";
    }
    if (!options.shotsDir.empty() && !std::filesystem::is_directory(options.shotsDir, ec))
        return "--shots \"" + options.shotsDir + "\" is not an existing folder";
    return {};
}

} // namespace

int main(int argc, char** argv) {
    using namespace engine;
    // First of all: nothing is started yet that a restart would repeat.
    HugePages::RestartWithHugePagesIfUseful(argv);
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

    if (const std::string missing = MissingOutputFolder(options); !missing.empty()) {
        std::fprintf(stderr, "grimward: %s\n", missing.c_str());
        return kScreenshotFailedExitCode;
    }

    bool headless = options.headless;

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DataFolder::Default() : std::filesystem::path(options.dataDir);
    std::string error;
    const bool writable = DataFolder::Use(dataDir, &error);
    const bool logFileOpen = Debug::OpenLogFile(DataFolder::File(Debug::kLogFileName));
    // The game's own chatter ("play combat", "spawn heal ...") goes to the log file; a player's
    // terminal shows warnings and errors, a developer's everything. Without a log file the
    // terminal is the only record, so it keeps everything.
    if (!options.developer && logFileOpen) Debug::SetStderrMinimumLevel(LogLevel::Warning);
    // A full disk or a read-only folder must not keep the player from the save: play goes on and
    // every write is retried as it comes.
    if (!writable) Debug::LogWarning("Saving fails: " + error + "; playing on, writes are retried");
    if (options.seed) Grimward::SeedRandom(static_cast<int>(*options.seed));

    Application::isEditor = options.developer;
    Application::Init({.realClock = !headless, .frameDelta = options.fixedDt});
    if (!headless && !Window::Open("Grimward", 1280, 720)) {
        std::fprintf(stderr, "grimward: no window could be opened; running headless\n");
        headless = true;
        Application::Shutdown();
        Application::Init({.realClock = false, .frameDelta = options.fixedDt});
    }
    // A headless run keeps the driver's shader cache as a windowed one does: the next start is quicker.
    // The driver loads while the scenes are built.
    if (headless) GraphicsDevice::BeginHeadless(Screen::width, Screen::height, true);
    // Nobody watches a headless run: draw only the frames a screenshot takes.
    if (headless) FrameRenderer::SetRenderOnDemand(true);
    FrameRenderer::Install();
    Canvas::Install();
    const ScreenshotMark before = Mark(options.screenshotFile);
    if (!options.screenshotFile.empty() && options.screenshotFrame > 0)
        FrameRenderer::RequestScreenshot(options.screenshotFile, options.screenshotFrame);
    Grimward::RegisterScenes();
    // Without a display nobody plays: the session director and the autopilot do.
    // Its frames are virtual, so its wall clock is too: a seeded run plays the same on any machine.
    if (headless) Grimward::HeadlessPlay::Install({.shotsDir = options.shotsDir, .clockFollowsFrames = true});
    SceneManager::LoadScene("Bootstrap");

    double seconds = options.seconds;
    if (headless && options.frames == 0 && seconds == 0.0) seconds = kDefaultHeadlessSeconds;
    Application::Run(options.frames, seconds);
    // Without a frame number the picture is the last frame shown.
    bool screenshotWritten = true;
    if (!options.screenshotFile.empty()) {
        if (options.screenshotFrame <= 0) {
            screenshotWritten = FrameRenderer::CaptureScreenshot(options.screenshotFile);
        } else if (FrameRenderer::pendingScreenshots() > 0) {
            Debug::LogError("Screenshot \"" + options.screenshotFile +
                            "\" not written: the run ended before frame " +
                            std::to_string(options.screenshotFrame));
            screenshotWritten = false;
        } else {
            screenshotWritten = Mark(options.screenshotFile).Newer(before);
        }
    }
    int code = Application::exitCode();
    // Scripts that asked for a picture must notice when there is none.
    if (code == 0 && !screenshotWritten) code = kScreenshotFailedExitCode;
    Application::Shutdown();
    if (Window::isOpen())
        Window::Close();
    else
        GraphicsDevice::Shutdown();
    Debug::CloseLogFile();
    return code;
}
