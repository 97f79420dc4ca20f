// One battle frame at full load: the first campaign level with every room shown and 10, 30 or 60
// enemies alive, the hero under the autopilot, projectiles in flight, the HUD, a health bar over
// every enemy, and the camera stack. Three frames the game produces: the CPU frame with nothing drawn
// (the headless game on the null device), the headless game's frame on the off-screen (EGL) device,
// which draws only what the game itself reads, and a frame drawn in full with its submission.
#include "bench/BenchEngine.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameState.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/AutoRunner.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/HealthBar.h"
#include "game/combat/weapons/Projectile.h"
#include "game/foundation/Profile.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"

using namespace engine;
using namespace Grimward;

namespace {

using Clock_ = std::chrono::steady_clock;

// Time spent in each part of the frame, read from hooks placed around the frame's stages. The fog
// and shadow passes run inside LateUpdate (or before the cameras draw): they are taken out of
// whichever part they ran in and counted apart.
struct Split {
    double physics = 0, agents = 0, animators = 0, behaviours = 0, ui = 0, render = 0, fog = 0, shadow = 0,
           frame = 0;
    Clock_::time_point frameStart, mark;
    double fogAtMark = 0, shadowAtMark = 0;
    std::vector<StageHookId> hooks;

    // Closes the part that ran since the last mark into `part`, less the passes run meanwhile.
    void Close(double& part) {
        const auto now = Clock_::now();
        const double f = RenderPipeline::fogPassSeconds * 1000.0 - fogAtMark;
        const double s = RenderPipeline::shadowPassSeconds * 1000.0 - shadowAtMark;
        part += std::chrono::duration<double, std::milli>(now - mark).count() - f - s;
        fog += f, shadow += s;
        Mark(now);
    }
    void Mark(Clock_::time_point now) {
        mark = now;
        fogAtMark = RenderPipeline::fogPassSeconds * 1000.0;
        shadowAtMark = RenderPipeline::shadowPassSeconds * 1000.0;
    }
    void Install() {
        constexpr int kFirst = -1000000000, kLast = 1000000000;
        auto add = [&](Stage s, int order, std::function<void()> f) {
            hooks.push_back(Application::AddStageHook(s, std::move(f), order));
        };
        add(Stage::Input, kFirst, [this] { Mark(frameStart = Clock_::now()); });
        // Fixed steps: behaviours' FixedUpdate before the stage, physics inside it.
        add(Stage::FixedStep, kFirst, [this] { Close(behaviours); });
        add(Stage::FixedStep, kLast, [this] { Close(physics); });
        add(Stage::Update, kLast, [this] { Close(behaviours); });
        add(Stage::Animators, kFirst, [this] { Close(behaviours); }); // routines
        add(Stage::Animators, -50, [this] { Close(agents); });        // crowd at -100
        add(Stage::Animators, kLast, [this] { Close(animators); });
        add(Stage::Render, kFirst, [this] { Close(behaviours); }); // LateUpdate
        add(Stage::Render, -50, [this] { Close(ui); });            // canvases at -100
        add(Stage::Render, kLast, [this] { Close(render); });
        add(Stage::EndOfFrame, kLast, [this] {
            frame += std::chrono::duration<double, std::milli>(Clock_::now() - frameStart).count();
        });
    }
    void Report(benchmark::State& state, double frames) const {
        state.counters["physics_ms"] = physics / frames;
        state.counters["agents_ms"] = agents / frames;
        state.counters["animators_ms"] = animators / frames;
        state.counters["behaviours_ms"] = behaviours / frames;
        state.counters["ui_ms"] = ui / frames;
        state.counters["fog_ms"] = fog / frames;
        state.counters["shadow_ms"] = shadow / frames;
        state.counters["render_ms"] = render / frames;
        state.counters["frame_ms"] = frame / frames;
    }
    void Reset() { physics = agents = animators = behaviours = ui = fog = shadow = render = frame = 0; }
};

// Boots the real root into the hub, arms the player and opens the first campaign level's battle.
enum class Device { Null, Headless, HeadlessEveryFrame };

class BattleWorld {
public:
    BattleWorld(Device device, int enemies) {
        m_dir = Bench::StartEngine();
        m_gl = device != Device::Null && GraphicsDevice::InitHeadless(1920, 1080);
        if (m_gl) FrameRenderer::Install();
        // As the headless game: only frames whose picture is taken are drawn.
        FrameRenderer::SetRenderOnDemand(device != Device::HeadlessEveryFrame);
        Canvas::Install();
        RegisterScenes();
        SceneManager::LoadScene("Bootstrap");
        for (int i = 0; i < 150 && !(UI::Main && UI::Main->interfaceShown()); ++i) Application::StepFrames(1);

        auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        GameState::profile->equippedWeapons->EquipWeapon(rifle);
        MainDailyActivity* campaign = GameState::Activities->campaign.get();
        campaign->StartMission();
        WeaponSet loadout;
        loadout.weaponSet[1] = rifle;
        UI::CSRBattle->autoplay = true;
        UI::CSRBattle->Show(campaign->level(), loadout, campaign);
        Application::StepSeconds(1.5);
        Populate(enemies);
        Application::StepSeconds(2); // the fight is under way: shots, hits, bars shown
    }
    ~BattleWorld() {
        Application::Shutdown();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        MainMenuButton::activeButton = nullptr;
        MainMenuButton::tutorialButton = nullptr;
        FrameRenderer::SetRenderOnDemand(false);
        if (m_gl) {
            FrameRenderer::Uninstall();
            GraphicsDevice::Shutdown();
        }
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    bool gl() const { return m_gl; }
    int liveEnemies() const {
        int n = 0;
        for (Enemy* e : Object::FindObjectsOfType<Enemy>())
            if (!e->isDead()) ++n;
        return n;
    }

private:
    // Every room shown and fighting, topped up to `enemies` (a third of them shooting) in front of
    // the hero. Nobody dies, so the load stays the same for every measured frame.
    void Populate(int enemies) {
        BattleScene* battle = BattleScene::ME;
        Hero* hero = battle->hero.get();
        hero->damageable()->invincible = true;
        Map* map = battle->map.get();
        for (const auto& room : map->rooms)
            if (room) room->OnRoomEnter();
        const Vector3 at = hero->transform()->position();
        for (int i = liveEnemies(), k = 0; i < enemies; ++i, ++k) {
            const char* kind =
                k % 3 == 0 ? "Combat/Enemies/EnemySoldierMiniGunner" : "Combat/Enemies/EnemyZombie";
            const Vector3 p = at + Vector3(-4.0f + float(k % 5) * 2.0f, 0, 8.0f + float(k / 5) * 2.5f);
            GameObject* go = Object::Instantiate(Resources::LoadPrefab(kind), map->transform());
            go->transform()->SetPosition(p);
            auto* enemy = go->GetComponent<Enemy>();
            enemy->Init(hero, 1, 1, battle->damageDirector());
            enemy->StartCombat();
        }
        for (Enemy* e : Object::FindObjectsOfType<Enemy>()) {
            if (!e->damageable) continue;
            bool barred = false;
            for (HealthBar* bar : Object::FindObjectsOfType<HealthBar>())
                barred = barred || bar->damageable.get() == e->damageable.get();
            if (!barred) AttachHealthBar(e->damageable.get(), e->transform());
            // Durable rather than invincible: hits land and bars shrink, nobody dies. Every body has
            // been hit once, so every bar shows, as in a fight that has gone on for a while.
            e->damageable->baseHealthScale *= 500;
            e->damageable->SetHealth(e->damageable->maxHealth() * 0.9f);
        }
    }

    std::filesystem::path m_dir;
    bool m_gl = false;
};

int ShownBars() {
    int bars = 0;
    for (HealthBar* bar : Object::FindObjectsOfType<HealthBar>())
        if (bar->slider && bar->slider->gameObject()->activeInHierarchy()) ++bars;
    return bars;
}

void RunFrames(benchmark::State& state, Device device) {
    BattleWorld world(device, int(state.range(0)));
    if (device != Device::Null && !world.gl()) {
        state.SkipWithError("no headless GL device");
        return;
    }
    Split split;
    split.Install();
    Application::StepFrames(10);
    split.Reset();
    const int64_t drawnBefore = FrameRenderer::renderedFrames();
    double frames = 0;
    for (auto _ : state) {
        Application::Step();
        ++frames;
    }
    split.Report(state, frames);
    state.counters["enemies"] = world.liveEnemies();
    state.counters["bars_shown"] = ShownBars();
    state.counters["projectiles"] = double(Object::FindObjectsOfType<Projectile>().size());
    state.counters["drawn"] = double(FrameRenderer::renderedFrames() - drawnBefore) / frames;
}

// Nothing drawn: the CPU cost of a frame.
void BM_BattleFrameCpu(benchmark::State& state) {
    RunFrames(state, Device::Null);
}
BENCHMARK(BM_BattleFrameCpu)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->MinTime(3);

// The headless game's frame on the off-screen device: drawn only when a picture is taken.
void BM_BattleFrameHeadless(benchmark::State& state) {
    RunFrames(state, Device::Headless);
}
BENCHMARK(BM_BattleFrameHeadless)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->MinTime(3);

// Every frame drawn and submitted, as a window shows it.
void BM_BattleFrameWithSubmission(benchmark::State& state) {
    RunFrames(state, Device::HeadlessEveryFrame);
}
BENCHMARK(BM_BattleFrameWithSubmission)->Arg(30)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
