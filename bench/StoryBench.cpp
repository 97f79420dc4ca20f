// The story's per-frame paths: a frame of the engine with a condition wait polled, a typewriter frame
// of a rich line, a chain of immediate steps, and a scene change between two cinematic sets.
#include "game/content/CinematicSets.h"
#include "game/story/ui/RichTextTyper.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryScenesManager.h"
#include "game/story/ui/TextTypeHelper.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Grimward;

namespace {

const std::string kLine =
    "We're coming in hot. Landing to <color=lime>Veyral Base</color> in 30 seconds.  Grab your "
    "gear, lads. Get ready for close-quarters combat.";

struct StoryStage {
    StoryEngine* engine = nullptr;
    StoryScenesManager* scenes = nullptr;
    StoryStage() {
        Application::Init();
        Screen::ResetToHeadless();
        CinematicSets::Register();
        GameObject* go = GameObject::Create("Story");
        scenes = go->AddComponent<StoryScenesManager>();
        engine = go->AddComponent<StoryEngine>();
        engine->storyScenes = scenes;
    }
    ~StoryStage() { Application::Shutdown(); }
};

// One frame while a quest waits on a polled condition (the loadout tutorials' waits).
void BM_StoryEngineConditionFrame(benchmark::State& state) {
    StoryStage stage;
    StoryEngine* engine = stage.engine;
    std::vector<Quest::Step> steps{[engine] { engine->NextCondition([] { return false; }); }};
    engine->StartQuest(std::make_shared<Quest>("Bench", std::move(steps), false), nullptr);
    for (auto _ : state) Application::StepFrames(1);
}
BENCHMARK(BM_StoryEngineConditionFrame)->Unit(benchmark::kMicrosecond);

// A quest of 20 immediate steps run from its start to its end.
void BM_StoryEngineImmediateChain(benchmark::State& state) {
    StoryStage stage;
    StoryEngine* engine = stage.engine;
    std::vector<Quest::Step> steps(20, [engine] { engine->Next(); });
    auto quest = std::make_shared<Quest>("Chain", std::move(steps), false);
    for (auto _ : state) engine->StartQuest(quest, nullptr);
}
BENCHMARK(BM_StoryEngineImmediateChain)->Unit(benchmark::kMicrosecond);

// A frame of the typewriter on a rich line of 140 characters (restarted when done).
void BM_RichTextTyperFrame(benchmark::State& state) {
    StoryStage stage;
    GameObject* go = GameObject::Create("Line");
    auto* typer = go->AddComponent<RichTextTyper>();
    typer->label = go->AddComponent<Text>();
    typer->TypeText(kLine);
    for (auto _ : state) {
        if (!typer->IsSkippable()) typer->TypeText(kLine);
        Application::StepFrames(1);
    }
}
BENCHMARK(BM_RichTextTyperFrame)->Unit(benchmark::kMicrosecond);

// Typing a whole line two characters at a time, as the label sees it each step.
void BM_TextTypeHelperWholeLine(benchmark::State& state) {
    for (auto _ : state) {
        TextTypeHelper helper(kLine);
        while (!helper.endOfString()) {
            helper.AppenNextCharacters(2);
            benchmark::DoNotOptimize(helper.text());
        }
    }
}
BENCHMARK(BM_TextTypeHelperWholeLine)->Unit(benchmark::kMicrosecond);

// A step changing the set: the old one destroyed, the next instantiated, assets released.
void BM_StorySetScene(benchmark::State& state) {
    StoryStage stage;
    const char* names[] = {"Act1/DropShipInteriorSerg", "Act2/Hangar"};
    int i = 0;
    for (auto _ : state) {
        stage.scenes->SetScene(names[i++ % 2]);
        state.PauseTiming();
        Application::StepFrames(1); // the new set's components start, as in the game's next frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StorySetScene)->Unit(benchmark::kMillisecond);

} // namespace
