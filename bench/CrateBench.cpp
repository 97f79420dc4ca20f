// The crate-opening screen as the main scene builds it: one frame of the opening sequence (the crate's
// animator, the screen's flare, the entry's flash and shard count, the interface batched).
#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/ModFactory.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/RectTransform.h"

#include "bench/BenchCanvas.h"
#include "game/app/Scenes.h"
#include "game/content/InterfaceSounds.h"

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

struct CrateStage {
    Canvas* canvas = nullptr;

    CrateStage() {
        Application::Init();
        Screen::ResetToHeadless();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        BuildSceneServices();
        InterfaceSounds::Create();
        GameState::profile = std::make_shared<Profile>();
        GameState::Mods = std::make_shared<ModFactory>();
        GameState::LootboxManager = std::make_shared<LootboxManager>();
        WeaponManager::Init();
        // Owned models of every rarity, so the Giant crate's roll holds several weapon stacks.
        for (ItemType type : {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01,
                              ItemType::w_assault05, ItemType::w_smg01, ItemType::w_shotgun04})
            WeaponManager::AddWeapon(type);
        GameObject::Create("UIColors")->AddComponent<UIColors>();
        const Bench::ScreenCanvas made = Bench::MakeScreenCanvas();
        canvas = made.canvas;
        UI* ui = made.root->AddComponent<UI>();
        GameObject* screens = GameObject::Create("Screens", made.rt);
        screens->AddComponent<RectTransform>()->Stretch();
        BuildCrateScreens(screens->transform(), made.rt, *ui, nullptr);
        ui->Init();
    }
    ~CrateStage() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        Application::Shutdown();
        WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
        GameState::profile.reset();
        GameState::Mods.reset();
        GameState::LootboxManager.reset();
    }
    void Frame() {
        Application::StepFrames(1);
        Canvas::ForceUpdateCanvases();
        CanvasBatcher::For(*canvas).Build(*canvas);
    }
    void StartOpening() {
        UI::OpenLootbox->Show(GameState::LootboxManager->GetLootbox(LootboxType::Giant));
        Frame();
        UI::OpenLootbox->Open();
    }
};

// Frames of the whole sequence: the lid opening, then a new entry revealed every 15 frames (half
// a second) with its flash and count, then the list; a fresh crate once one is done.
void BM_CrateOpeningFrame(benchmark::State& state) {
    CrateStage stage;
    stage.StartOpening();
    int frame = 0;
    for (auto _ : state) {
        stage.Frame();
        if (++frame % 15 != 0) continue;
        OpenLootboxScreen& screen = *UI::OpenLootbox;
        if (!screen.isCurrent() || screen.completed()) {
            state.PauseTiming();
            if (screen.isCurrent()) screen.Back();
            stage.Frame();
            stage.StartOpening();
            state.ResumeTiming();
        } else if (screen.lootboxContent->activeSelf()) {
            screen.Next();
        }
    }
}
BENCHMARK(BM_CrateOpeningFrame)->Unit(benchmark::kMicrosecond);

} // namespace
