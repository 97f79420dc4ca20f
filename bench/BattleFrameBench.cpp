// One battle frame at full load: the first campaign level with every room shown and 30 enemies
// alive, the hero under the autopilot, projectiles in flight, the HUD and the health bars updating,
// and the camera stack. The CPU frame runs without a GL device; the submission is measured apart on
// the headless (EGL) device.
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
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/combat/hero/AutoRunner.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/battle/Map.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/ui/HealthBar.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/app/Scenes.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"

using namespace engine;
using namespace Grimward;

namespace {

constexpr int kEnemies = 30;
using Clock_ = std::chrono::steady_clock;

// Time spent in each part of the frame, read from hooks placed around the frame's stages.
struct Split {
    double physics = 0, agents = 0, animators = 0, behaviours = 0, ui = 0, render = 0, frame = 0;
    Clock_::time_point frameStart, mark;
    std::vector<StageHookId> hooks;

    static double Since(Clock_::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock_::now() - t).count();
    }
    void Install() {
        constexpr int kFirst = -1000000000, kLast = 1000000000;
        auto add = [&](Stage s, int order, std::function<void()> f) {
            hooks.push_back(Application::AddStageHook(s, std::move(f), order));
        };
        add(Stage::Input, kFirst, [this] { frameStart = mark = Clock_::now(); });
        // Fixed steps: behaviours' FixedUpdate before the stage, physics inside it.
        add(Stage::FixedStep, kFirst, [this] { behaviours += Since(mark), mark = Clock_::now(); });
        add(Stage::FixedStep, kLast, [this] { physics += Since(mark), mark = Clock_::now(); });
        add(Stage::Update, kLast, [this] { behaviours += Since(mark), mark = Clock_::now(); });
        add(Stage::Animators, kFirst,
            [this] { behaviours += Since(mark), mark = Clock_::now(); });                    // routines
        add(Stage::Animators, -50, [this] { agents += Since(mark), mark = Clock_::now(); }); // crowd at -100
        add(Stage::Animators, kLast, [this] { animators += Since(mark), mark = Clock_::now(); });
        add(Stage::Render, kFirst, [this] { behaviours += Since(mark), mark = Clock_::now(); }); // LateUpdate
        add(Stage::Render, -50, [this] { ui += Since(mark), mark = Clock_::now(); }); // canvases at -100
        add(Stage::Render, kLast, [this] { render += Since(mark), mark = Clock_::now(); });
        add(Stage::EndOfFrame, kLast, [this] { frame += Since(frameStart); });
    }
    void Report(benchmark::State& state, double frames) const {
        state.counters["physics_ms"] = physics / frames;
        state.counters["agents_ms"] = agents / frames;
        state.counters["animators_ms"] = animators / frames;
        state.counters["behaviours_ms"] = behaviours / frames;
        state.counters["ui_ms"] = ui / frames;
        state.counters["render_ms"] = render / frames;
        state.counters["frame_ms"] = frame / frames;
    }
    void Reset() { physics = agents = animators = behaviours = ui = render = frame = 0; }
};

// Boots the real root into the hub, arms the player and opens the first campaign level's battle.
class BattleWorld {
public:
    explicit BattleWorld(bool gl) {
        m_dir = Bench::StartEngine();
        m_gl = gl && GraphicsDevice::InitHeadless(1920, 1080);
        if (m_gl) FrameRenderer::Install();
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
        Populate();
        Application::StepSeconds(2); // the fight is under way: shots, hits, bars shown
    }
    ~BattleWorld() {
        Application::Shutdown();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        MainMenuButton::activeButton = nullptr;
        MainMenuButton::tutorialButton = nullptr;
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
    // Every room shown and fighting, topped up to 30 enemies (a third of them shooting) in front of
    // the hero. Nobody dies, so the load stays the same for every measured frame.
    void Populate() {
        BattleScene* battle = BattleScene::ME;
        Hero* hero = battle->hero.get();
        hero->damageable()->invincible = true;
        Map* map = battle->map.get();
        for (const auto& room : map->rooms)
            if (room) room->OnRoomEnter();
        const Vector3 at = hero->transform()->position();
        for (int i = liveEnemies(), k = 0; i < kEnemies; ++i, ++k) {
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
            if (e->damageable) {
                // Durable rather than invincible: hits land, bars show and shrink, nobody dies.
                e->damageable->baseHealthScale *= 500;
                e->damageable->SetHealth(e->damageable->maxHealth());
                bool barred = false;
                for (HealthBar* bar : Object::FindObjectsOfType<HealthBar>())
                    barred = barred || bar->damageable.get() == e->damageable.get();
                if (!barred) AttachHealthBar(e->damageable.get(), e->transform());
            }
        }
    }

    std::filesystem::path m_dir;
    bool m_gl = false;
};

void RunFrames(benchmark::State& state, bool gl) {
    BattleWorld world(gl);
    if (gl && !world.gl()) {
        state.SkipWithError("no headless GL device");
        return;
    }
    Split split;
    split.Install();
    Application::StepFrames(10);
    split.Reset();
    double frames = 0;
    for (auto _ : state) {
        Application::Step();
        ++frames;
    }
    split.Report(state, frames);
    state.counters["enemies"] = world.liveEnemies();
    int bars = 0;
    for (HealthBar* bar : Object::FindObjectsOfType<HealthBar>())
        if (bar->slider && bar->slider->gameObject()->activeInHierarchy()) ++bars;
    state.counters["bars_shown"] = bars;
    state.counters["projectiles"] = double(Object::FindObjectsOfType<Projectile>().size());
}

void BM_BattleFrameCpu(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_BattleFrameCpu)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BattleFrameWithSubmission(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_BattleFrameWithSubmission)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
