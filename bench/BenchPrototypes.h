#pragma once
// The start the prototype benchmarks share: the engine once per process, the interface, and the
// prototype scenes registered; log lines stay off the terminal so they do not time the console.
#include "bench/BenchEngine.h"
#include "game/devtools/PrototypeScenes.h"

#include "engine/core/Debug.h"
#include "engine/ui/Canvas.h"

namespace Grimward::Bench {

inline void StartPrototypes() {
    static const bool started = [] {
        StartEngine();
        engine::Canvas::Install();
        engine::Debug::SetStderrEnabled(false);
        RegisterPrototypeScenes();
        return true;
    }();
    (void)started;
}

} // namespace Grimward::Bench
