// The benchmark program. Run with the start-up child's flag, it is one start of the game in a new
// process, as a launch is (StartupBench.cpp starts it so); otherwise it runs the benchmarks.
//
// A benchmark that logs a warning or an error is measuring a game that went wrong (or a fixture
// that builds less than the game does), so every such line is watched, muted or not, and the run
// fails naming the benchmark and the line.
#include "bench/StartupChild.h"

#include "engine/core/Debug.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

class ProblemWatch : public engine::LogSink {
public:
    void Write(engine::LogLevel level, std::string_view message) override {
        if (level == engine::LogLevel::Log) return;
        std::lock_guard lock(m_mutex);
        ++m_pending[{engine::ToString(level), std::string(message)}];
    }
    // The lines logged since the last call belong to `benchmark`.
    void Close(const std::string& benchmark) {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty()) return;
        m_found.emplace_back(benchmark, std::move(m_pending));
        m_pending.clear();
    }
    // Prints every benchmark that logged and what; false when one did.
    bool Report() {
        Close("(outside any benchmark)");
        std::lock_guard lock(m_mutex);
        for (const auto& [benchmark, lines] : m_found) {
            std::fprintf(stderr, "%s logged:\n", benchmark.c_str());
            for (const auto& [line, count] : lines)
                std::fprintf(stderr, "  %5d x [%s] %s\n", count, line.first.c_str(), line.second.c_str());
        }
        if (!m_found.empty())
            std::fprintf(stderr, "grimward_bench: %zu benchmarks logged warnings or errors\n", m_found.size());
        return m_found.empty();
    }

private:
    using Lines = std::map<std::pair<std::string, std::string>, int>;
    std::mutex m_mutex;
    Lines m_pending;
    std::vector<std::pair<std::string, Lines>> m_found;
};

// The usual display, closing the watch's lines on each benchmark as it reports.
class WatchingReporter : public benchmark::BenchmarkReporter {
public:
    WatchingReporter(benchmark::BenchmarkReporter* inner, ProblemWatch& watch) : m_inner(inner), m_watch(watch) {}
    bool ReportContext(const Context& context) override { return m_inner->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        if (!runs.empty()) m_watch.Close(runs.front().benchmark_name());
        m_inner->ReportRuns(runs);
    }
    void Finalize() override { m_inner->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_inner;
    ProblemWatch& m_watch;
};

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == Grimward::Bench::kStartupChildFlag)
        return Grimward::Bench::RunStartupChild(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto watch = std::make_shared<ProblemWatch>();
    engine::Debug::AddSink(watch);
    WatchingReporter reporter(benchmark::CreateDefaultDisplayReporter(), *watch);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    engine::Debug::RemoveSink(watch);
    return watch->Report() ? 0 : 1;
}
