// Start-up as the player meets it: from launching the program to the first frame drawn with the
// hub, through the headless GL device at the 1920x1080 the game believes in. Every start is a new
// process, as a launch is; the driver's shader cache is warm, as after any earlier run (the start
// with a cold cache, the very first on a machine, is reported beside).
#include "bench/StartupChild.h"

#include "game/app/GameState.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/GrimwardIO.h"
#include "game/ui/MainScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/HugePages.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Grimward::Bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFrameLimit = 10;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// Boots the bootstrap scene and steps until a drawn frame shows the hub; the frames it took, or 0.
int BootToFirstHubFrame() {
    engine::Application::Init();
    engine::Application::isPlaying = true;
    engine::FrameRenderer::Install();
    engine::Canvas::Install();
    RegisterScenes();
    engine::SceneManager::LoadScene("Bootstrap");
    for (int frame = 1; frame <= kFrameLimit; ++frame) {
        engine::Application::Step();
        if (engine::FrameRenderer::renderedFrames() > 0 && UI::Main && UI::Main->isCurrent()) return frame;
    }
    return 0;
}

} // namespace

int RunStartupChild(int argc, char** argv) {
    if (argc < 4) return 2;
    // As the game's own main begins.
    engine::HugePages::RestartWithHugePagesIfUseful(argv);
    const std::string mode = argv[3];
    engine::Debug::SetStderrEnabled(false);
    engine::DataFolder::Use(argv[2]);
    engine::Screen::SetResolution(1920, 1080);
    const auto deviceStart = Clock::now();
    // As the game starts: the driver loads on a worker while the scenes are built.
    engine::GraphicsDevice::BeginHeadless(1920, 1080, true);
    const double deviceMs = Ms(deviceStart);
    const auto bootStart = Clock::now();
    const double cpuStart = ThreadCpuMs();
    const int frames = BootToFirstHubFrame();
    if (!engine::GraphicsDevice::hasGL()) return 3;
    const double bootMs = Ms(bootStart), cpuMs = ThreadCpuMs() - cpuStart;
    if (mode == "prepare") {
        // Past the opening: a profile that owns a weapon opens on the hub's menu, not the intro.
        WeaponManager::AddWeapon(ItemType::w_pistol01);
        GameState::SaveProfile();
        engine::Application::StepFrames(2);
        GrimwardIO::FinishQueuedSaves();
        // An earlier session that ended: what it kept for the next start is on disk.
        engine::File::FinishBackgroundWrites();
    }
    std::printf("%f %f %f %d\n", deviceMs, bootMs, cpuMs, frames);
    std::fflush(stdout);
    // A launch is measured to its first frame; how it ends is no part of it.
    _exit(frames > 0 ? 0 : 4);
}

namespace {

struct ChildRun {
    double launchMs = 0, deviceMs = 0, bootMs = 0, cpuMs = 0;
    int frames = 0;
    bool ok = false;
};

// Starts this program as a start-up child and times it from the start to its report.
ChildRun RunChild(const fs::path& dir, const char* mode) {
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    std::string self = fs::read_symlink("/proc/self/exe").string(), flag = kStartupChildFlag,
                folder = dir.string(), modeArg = mode;
    char* argv[] = {self.data(), flag.data(), folder.data(), modeArg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    std::string line;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
    run.launchMs = Ms(start);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream in(line);
    run.ok = bool(in >> run.deviceMs >> run.bootMs >> run.cpuMs >> run.frames) && WIFEXITED(status) &&
             WEXITSTATUS(status) == 0;
    return run;
}

// 0: a fresh profile (an empty data folder every time: the intro opens), 1: a played one.
void BM_StartupToFirstHubFrame(benchmark::State& state) {
    const bool played = state.range(0) == 1;
    const fs::path root = fs::temp_directory_path() / "grimward-bench-first-frame";
    fs::remove_all(root);
    fs::create_directories(root / "shader-cache");
    // The driver's shader cache as the game keeps it, in a folder of our own: empty for the first
    // start, then warm.
    setenv("MESA_SHADER_CACHE_DIR", (root / "shader-cache").c_str(), 1);
    // A device of an earlier benchmark switched the cache off in this process's environment.
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    const ChildRun cold = RunChild(root / "cold", "fresh");
    const fs::path playedDir = root / "played";
    if (!cold.ok || (played && !RunChild(playedDir, "prepare").ok)) {
        state.SkipWithError("the game did not reach a drawn hub frame");
        unsetenv("MESA_SHADER_CACHE_DIR");
        fs::remove_all(root);
        return;
    }
    ChildRun sum;
    int runs = 0;
    for (auto _ : state) {
        const fs::path dir = played ? playedDir : root / ("fresh" + std::to_string(runs));
        const ChildRun run = RunChild(dir, played ? "played" : "fresh");
        if (!run.ok) {
            state.SkipWithError("the game did not reach a drawn hub frame");
            break;
        }
        state.SetIterationTime(run.launchMs / 1e3);
        sum.deviceMs += run.deviceMs, sum.bootMs += run.bootMs, sum.cpuMs += run.cpuMs;
        sum.frames = run.frames;
        ++runs;
        if (!played) fs::remove_all(dir);
    }
    const double n = std::max(1, runs);
    state.counters["device_ms"] = sum.deviceMs / n;
    state.counters["scene_to_frame_ms"] = sum.bootMs / n;
    state.counters["main_cpu_ms"] = sum.cpuMs / n;
    state.counters["frames"] = sum.frames;
    state.counters["cold_cache_ms"] = cold.launchMs;
    state.SetLabel(played ? "played profile" : "fresh profile");
    unsetenv("MESA_SHADER_CACHE_DIR");
    fs::remove_all(root);
}
BENCHMARK(BM_StartupToFirstHubFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

} // namespace

} // namespace Grimward::Bench
