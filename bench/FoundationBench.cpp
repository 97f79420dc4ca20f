// Save document costs for a mid-game profile. The "weapons" section here is a stand-in of the same
// shape and size as 100 owned weapons until the weapon registry binds its own writer.
#include "game/app/GameState.h"
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Utils.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "game/app/Scenes.h"

#include <filesystem>

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

JSONNode WeaponsStandIn() {
    JSONNode weapons = JSONNode::Array();
    for (int i = 0; i < 100; ++i) {
        JSONNode w = JSONNode::Object();
        w["type"] = std::string(EnumName(static_cast<ItemType>(23 + i % 25)));
        w["stars"] = 1 + i % 5;
        w["level"] = 10 + i;
        w["shards"] = 0;
        JSONNode parts = JSONNode::Array();
        for (int p = 0; p < 4; ++p) {
            JSONNode part = JSONNode::Object();
            part["part"] = p;
            part["level"] = i % 7;
            part["tier"] = i % 3;
            parts.Add(part);
        }
        w["parts"] = parts;
        w["isNew"] = i % 2 == 0;
        weapons.Add(w);
    }
    return weapons;
}

// A headless main scene with the root built and a mid-game profile loaded into it.
struct MidGame {
    MidGame() {
        Debug::SetStderrEnabled(false);
        Application::Init();
        SceneManager::CreateScene("Bench");
        BuildSceneServices();
        GameObject::Create("GameState")->AddComponent<GameState>();
        auto& inv = *GameState::profile->inventory;
        for (int t = 1; t <= 21; ++t) inv.Add(static_cast<ItemType>(t), 1000 * t + 17);
        GameState::profile->rank->currentRankId = 25;
        JSONNode weapons = WeaponsStandIn();
        GameState::ME->saveDocument.Bind(
            "weapons", [weapons] { return weapons; }, [](const JSONNode&) {});
    }
    ~MidGame() {
        Application::Shutdown();
        Debug::SetStderrEnabled(true);
    }
};

void BM_SaveDocumentBuildAndSerialise(benchmark::State& state) {
    MidGame game;
    size_t bytes = 0;
    for (auto _ : state) {
        JSONNode document = GameState::ME->saveDocument.Build();
        std::string text = GrimwardIO::DocumentText(document, false);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveDocumentBuildAndSerialise)->Unit(benchmark::kMicrosecond);

// What a save costs the frame that asks for it, in a real data folder: arg 0 waits for the write and
// both flushes to disk as saves did before; arg 1 queues the file for the background writer (the
// writes still happen, off the frame; the next iteration may replace one still waiting).
void BM_SaveOnFrameThread(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "grimward-bench-save";
    DataFolder::Use(dir);
    MidGame game;
    const bool queued = state.range(0) == 1;
    for (auto _ : state) {
        JSONNode document = GameState::ME->saveDocument.Build();
        if (queued)
            GameState::ME->grimwardIO.QueueSaveToPersistentDataPath(document, false);
        else
            GameState::ME->grimwardIO.SaveGameToPersistentDataPath(document, false);
    }
    // Past the timed loop: the writes still queued finish before the folder goes.
    GrimwardIO::FinishQueuedSaves();
    state.SetLabel(queued ? "queued, written off the frame" : "written and flushed on the frame");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOnFrameThread)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SaveDocumentParseAndRestore(benchmark::State& state) {
    MidGame game;
    const std::string text = GrimwardIO::DocumentText(GameState::ME->saveDocument.Build(), false);
    for (auto _ : state) {
        JSONNode document = GrimwardIO::ParseDocumentText(text, false);
        GameState::ME->saveDocument.Restore(document);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_SaveDocumentParseAndRestore)->Unit(benchmark::kMicrosecond);

void BM_Scrambler(benchmark::State& state) {
    MidGame game;
    const std::string text = GameState::ME->saveDocument.Build().ToString(1);
    for (auto _ : state) benchmark::DoNotOptimize(Utils::XOREncryptDecrypt(text));
}
BENCHMARK(BM_Scrambler)->Unit(benchmark::kMicrosecond);

// From an empty application to GameStarted: main scene built, permissions and tables read, the new
// profile written after the first frame.
void BM_StartupToGameStarted(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "grimward-bench-startup";
    Debug::SetStderrEnabled(false);
    DataFolder::Use(dir);
    RegisterScenes();
    for (auto _ : state) {
        std::filesystem::remove(dir / "profile.bin");
        Application::Init();
        SceneManager::LoadSceneNow("Grimward");
        Application::StepFrames(1);
        if (!GameState::ME || !GameState::ME->gameStarted()) state.SkipWithError("the game did not start");
        Application::Shutdown();
    }
    Debug::SetStderrEnabled(true);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToGameStarted)->Unit(benchmark::kMillisecond);

} // namespace
