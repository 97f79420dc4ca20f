// The grimward executable: parses the launch flags, prepares the data folder and runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/HeadlessPlay.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr double kDefaultHeadlessSeconds = 20.0;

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

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DataFolder::Default() : std::filesystem::path(options.dataDir);
    std::string error;
    if (!DataFolder::Use(dataDir, &error)) {
        std::fprintf(stderr, "grimward: %s\n", error.c_str());
        return 1;
    }
    Debug::OpenLogFile(DataFolder::File(Debug::kLogFileName));
    if (options.seed) Random::InitState(static_cast<int>(*options.seed));

    Application::isEditor = options.developer;
    Application::Init({.realClock = !headless, .frameDelta = options.fixedDt});
    if (!headless && !Window::Open("Grimward", 1280, 720)) {
        std::fprintf(stderr, "grimward: no window could be opened; running headless\n");
        headless = true;
        Application::Shutdown();
        Application::Init({.realClock = false, .frameDelta = options.fixedDt});
    }
    if (headless) GraphicsDevice::InitHeadless(Screen::width, Screen::height);
    // Nobody watches a headless run: draw only the frames a screenshot takes.
    if (headless) FrameRenderer::SetRenderOnDemand(true);
    FrameRenderer::Install();
    Canvas::Install();
    if (!options.screenshotFile.empty() && options.screenshotFrame > 0)
        FrameRenderer::RequestScreenshot(options.screenshotFile, options.screenshotFrame);
    Grimward::RegisterScenes();
    // Without a display nobody plays: the session director and the autopilot do.
    if (headless) Grimward::HeadlessPlay::Install({options.shotsDir});
    SceneManager::LoadScene("Bootstrap");

    double seconds = options.seconds;
    if (headless && options.frames == 0 && seconds == 0.0) seconds = kDefaultHeadlessSeconds;
    Application::Run(options.frames, seconds);
    // Without a frame number the picture is the last frame shown.
    if (!options.screenshotFile.empty() && options.screenshotFrame <= 0)
        FrameRenderer::CaptureScreenshot(options.screenshotFile);
    const int code = Application::exitCode();
    Application::Shutdown();
    if (Window::isOpen())
        Window::Close();
    else
        GraphicsDevice::Shutdown();
    Debug::CloseLogFile();
    return code;
}
