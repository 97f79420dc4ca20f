// The benchmark program. Run with the start-up child's flag, it is one start of the game in a new
// process, as a launch is (StartupBench.cpp starts it so); otherwise it runs the benchmarks.
#include "bench/StartupChild.h"

#include <benchmark/benchmark.h>

#include <string_view>

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == Grimward::Bench::kStartupChildFlag)
        return Grimward::Bench::RunStartupChild(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
