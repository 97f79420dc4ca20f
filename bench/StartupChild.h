#pragma once
// One start of the game in a process of its own: `grimward_bench --startup-child DIR MODE`, where
// MODE is "fresh" or "played" (start on the data folder DIR and report on stdout) or "prepare"
// (leave a played profile in DIR).

namespace Grimward::Bench {

inline constexpr const char* kStartupChildFlag = "--startup-child";

// The report line: graphics device ms, scene-to-first-hub-frame ms, that part's main-thread CPU ms
// and the frames it took (0: no drawn frame showed the hub).
int RunStartupChild(int argc, char** argv);

} // namespace Grimward::Bench
