// What a frame of the core must afford: the loop itself with many idle behaviours, and routines.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

using namespace engine;

namespace {

// Does nothing per frame, like most scene components.
struct Idle : Behaviour {};

// Overrides Update with an empty body: the loop must still call it.
struct Ticking : Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Host : Behaviour {
    Routine OneFrame() { co_await Wait::Frame(); }
    Routine Immediate() { co_return; }
};

template <class T> void EmptyFrame(benchmark::State& state) {
    Application::Init();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("idle")->AddComponent<T>();
    Application::StepFrames(2); // Start, and the first probe of the per-frame calls
    for (auto _ : state) Application::Step();
    state.SetLabel(std::to_string(count) + " behaviours");
    Application::Shutdown();
}
BENCHMARK_TEMPLATE(EmptyFrame, Idle)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(EmptyFrame, Ticking)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 10,000 routines started, each waiting one frame, then finished by the next frame.
void RoutinesStartAndFinish(benchmark::State& state) {
    Application::Init();
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) host->StartCoroutine(host->OneFrame());
        Application::Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
    Application::Shutdown();
}
BENCHMARK(RoutinesStartAndFinish)->Arg(10000)->Unit(benchmark::kMillisecond);

// Routines that finish inside StartCoroutine.
void RoutinesImmediate(benchmark::State& state) {
    Application::Init();
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (int i = 0; i < count; ++i) host->StartCoroutine(host->Immediate());
    state.SetItemsProcessed(state.iterations() * count);
    Application::Shutdown();
}
BENCHMARK(RoutinesImmediate)->Arg(10000)->Unit(benchmark::kMillisecond);

// Creating and destroying objects with a behaviour each (UI lists rebuild like this).
void CreateAndDestroy(benchmark::State& state) {
    Application::Init();
    auto* parent = GameObject::Create("list");
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            GameObject::Create("item", parent->transform())->AddComponent<Ticking>();
        for (int i = parent->childCount() - 1; i >= 0; --i) Object::Destroy(parent->GetChild(i));
        Application::Step();
    }
    Application::Shutdown();
}
BENCHMARK(CreateAndDestroy)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
