// Peak resident memory of the game itself over a long headless session: the grimward program plays
// twenty minutes of game time by itself (faster than real time, at its fixed time step) and its
// high-water mark (VmHWM) is sampled while it runs. 0: a session that draws no frame at all; 1: one
// that also writes the session's pictures, as `make play` does.
#include "engine/core/Debug.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kSessionSeconds = "1200";

// The child's own high-water mark so far. Its ru_maxrss would not do: a child started by posix_spawn
// execs from this process's memory and keeps that peak, which the benchmarks before it raise.
double PeakMbOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// The child's warnings and errors, passed on to this process's log so that the run's watch on
// logged problems covers the session too.
void PassOnProblems(const fs::path& dataDir) {
    for (const char* rotation : {".2", ".1", ""}) {
        std::ifstream log(dataDir / (std::string(engine::Debug::kLogFileName) + rotation));
        for (std::string line; std::getline(log, line);) {
            for (auto level : {engine::LogLevel::Warning, engine::LogLevel::Error}) {
                const std::string tag = std::string(" [") + engine::ToString(level) + "] ";
                const auto at = line.find(tag);
                if (at != std::string::npos) engine::Debug::Write(level, "session: " + line.substr(at + tag.size()));
            }
        }
    }
}

void BM_HeadlessPlayPeakMemory(benchmark::State& state) {
    const bool pictures = state.range(0) == 1;
    const fs::path root = fs::temp_directory_path() / "grimward-bench-session";
    double peakMb = 0;
    for (auto _ : state) {
        fs::remove_all(root);
        fs::create_directories(root / "shots");
        std::vector<std::string> args = {GRIMWARD_EXE, "--headless", "--seconds", kSessionSeconds,
                                         "--seed",     "7",          "--data",    (root / "data").string()};
        if (pictures) args.insert(args.end(), {"--shots", (root / "shots").string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The game keeps the driver's shader cache; a device of an earlier benchmark switched it off
        // in this process's environment.
        unsetenv("MESA_SHADER_CACHE_DISABLE");
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        pid_t ended = spawned == 0 ? 0 : -1;
        while (ended == 0) {
            peakMb = std::max(peakMb, PeakMbOf(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ended = waitpid(pid, &status, WNOHANG);
        }
        PassOnProblems(root / "data");
        if (ended != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the session did not end well");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["peak_rss_mb"] = peakMb;
    state.SetLabel(pictures ? "20 min, with pictures" : "20 min, no frame drawn");
    fs::remove_all(root);
}
BENCHMARK(BM_HeadlessPlayPeakMemory)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
