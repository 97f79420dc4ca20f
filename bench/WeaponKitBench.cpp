// The CSR weapon kit: a frame of one weapon held on the trigger with its sight, ammunition label,
// reload bar and grenade button on a canvas, and a frame of the whole kit range while it fires.
#include "bench/BenchCanvas.h"
#include "bench/BenchPrototypes.h"
#include "game/combat/battle/Damageable.h"
#include "game/devtools/CSRReloadSliderUI.h"
#include "game/devtools/CSRcurrentWeaponUI.h"
#include "game/devtools/CSRgrenadeButton.h"
#include "game/devtools/CSRweapon.h"
#include "game/devtools/CSRweaponAmmo.h"
#include "game/devtools/CSRweaponDamager.h"
#include "game/devtools/CSRweaponReloader.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

void Boot() { Bench::StartPrototypes(); }

// A rifle firing every frame it may at a target ten units ahead: shots, the sight closing and
// spreading, the label's count, and every 30 rounds a two-second reload moving the bar.
void BM_CSRweaponFrameWithUI(benchmark::State& state) {
    using namespace UIKit;
    Boot();
    SceneManager::UnloadAll();
    SceneManager::CreateScene("WeaponKitBench");
    Bench::ScreenCanvas canvas = Bench::MakeScreenCanvas();
    CSRweapon* weapon = nullptr;
    {
        BuildScope scope;
        GameObject* go = GameObject::Create("Rifle");
        weapon = go->AddComponent<CSRweapon>();
        weapon->rateOfFire = 0.11f;
        go->AddComponent<CSRweaponDamager>()->damage = Damage(10);
        auto* ammo = go->AddComponent<CSRweaponAmmo>();
        ammo->magazineSize = 30;
        ammo->maximumAmmo = 1 << 30;
        go->AddComponent<CSRweaponReloader>()->reloadTime = 2;
    }
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(0, 0, 10));
    target->AddComponent<BoxCollider>()->size = Vector3(2, 2, 2);
    target->AddComponent<Damageable>()->baseHealth = 1e12f;

    RectTransform* sightRt = UIKit::Rect("Sight", canvas.rt, At({0.5f, 0.5f}, {0, 0}, {135, 135}));
    auto* sight = sightRt->gameObject()->AddComponent<CSRweaponCrosshairUI>();
    sight->rt = sightRt;
    for (Vector2 a : {Vector2(0.5f, 1), Vector2(0.5f, 0), Vector2(0, 0.5f), Vector2(1, 0.5f)})
        Panel("Tick", sightRt, At(a, {0, 0}, {8, 30}), Palette::Text, false);
    weapon->crosshair = sight;

    Image* panel = Panel("Ammo", canvas.rt, At({1, 0}, {-190, 175}, {320, 130}), Palette::Panel);
    auto* label = panel->gameObject()->AddComponent<CSRcurrentWeaponUI>();
    label->ammoCount =
        Label("Count", panel->transform(), Fill(), "", 52, Palette::Amber, TextAnchor::MiddleCenter);

    Image* barPanel = Panel("ReloadBar", canvas.rt, At({0.5f, 0}, {0, 250}, {600, 96}), Palette::Panel);
    auto* bar = barPanel->gameObject()->AddComponent<CSRReloadSliderUI>();
    bar->slider = Bar("Progress", barPanel->transform(), At({0.5f, 0}, {0, 30}, {540, 22}), Palette::Text);
    bar->fastReload =
        Panel("Perfect", barPanel->transform(), At({1, 1}, {-110, -24}, {190, 34}), Palette::Accent);
    bar->reloadFailed =
        Panel("Failed", barPanel->transform(), At({1, 1}, {-110, -24}, {190, 34}), Palette::Amber);

    ButtonParts grenade = MakeButton("Grenade", canvas.rt, At({1, 0}, {-120, 340}, {180, 150}), "GRENADE");
    auto* grenadeUI = grenade.button->gameObject()->AddComponent<CSRgrenadeButton>();
    for (auto& s : grenadeUI->slots)
        s = Panel("Slot", grenade.button->transform(), At({0.5f, 0}, {0, 36}, {28, 28}), Palette::Amber,
                  false)
                ->gameObject();

    weapon->Init();
    label->SetWeapon(weapon);
    bar->Init({weapon});
    barPanel->gameObject()->SetActive(false);
    grenadeUI->Init(nullptr); // no grenades on this one: the button hides
    weapon->Draw();
    Application::StepFrames(2);
    for (auto _ : state) {
        weapon->Attack();
        Application::StepFrames(1);
    }
    benchmark::DoNotOptimize(weapon->overallAmmo());
    SceneManager::UnloadAll();
}
BENCHMARK(BM_CSRweaponFrameWithUI)->Unit(benchmark::kMicrosecond);

// A frame of the kit range with the trigger held at the middle of the view: the rifle's shots,
// reloads, the zombies walking with their bars, the target marker and the grenade cooldown.
void BM_WeaponKitRangeFrame(benchmark::State& state) {
    Boot();
    SceneManager::UnloadAll();
    SceneManager::LoadSceneNow("Proto.WeaponKit");
    Application::StepFrames(2);
    Input::InjectMousePosition(Vector2(Screen::width * 0.5f, Screen::height * 0.55f));
    Input::InjectMouseButton(0, true);
    for (auto _ : state) Application::StepFrames(1);
    Input::Reset();
    SceneManager::UnloadAll();
}
BENCHMARK(BM_WeaponKitRangeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
