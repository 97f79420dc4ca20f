// Peak resident memory of the game itself over a long headless session: the grimward program plays
// twenty minutes of game time by itself (faster than real time, at its fixed time step) and its
// high-water mark (VmHWM, the kernel's ru_maxrss) is read as it ends. 0: a session that draws no
// frame at all; 1: one that also writes the session's pictures, as `make play` does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kSessionSeconds = "1200";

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
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        rusage usage{};
        if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the session did not end well");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peakMb = double(usage.ru_maxrss) / 1024.0;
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
