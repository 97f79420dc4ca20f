// The weapon kit's range, opened from the developer screen and played with scripted input.
#include "game/combat/battle/Damageable.h"
#include "game/devtools/CSRReloadSliderUI.h"
#include "game/devtools/CSRcurrentWeaponUI.h"
#include "game/devtools/CSRgrenadeButton.h"
#include "game/devtools/CSRweapon.h"
#include "game/devtools/CSRweaponAmmo.h"
#include "game/devtools/CSRweaponKit.h"
#include "game/devtools/CSRweaponReloader.h"
#include "game/devtools/DebugScreen.h"
#include "game/app/GameState.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/app/Scenes.h"

#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Grimward;
namespace fs = std::filesystem;

// Plays the weapon range from end to end: it opens the Proto.WeaponKit scene through its button on
// the developer screen, injects mouse and key state for a script of 300 frames, and then compares
// the kit's counters, labels and overlays. The fixture has to set the data folder, scenes and
// permissions before OpenKit loads Bootstrap, because the developer screen is reached from there.
// The script is three rounds of 100 frames, with the weapon switches in the last one. Pictures of
// the reload bar and the toast can be taken along the way.
class CSRweaponKitSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        RegisterScenes();
        // The permissions are granted under EDITOR, so they go together with isEditor below.
        // Without a developer screen OpenKit returns null.
        UseShippedAssets(R"({"permissions":{"EDITOR":{"allowCheatScreen":true,"showDebugScreen":true}}})");
        Application::isEditor = true;
    }
    // Undoes the process-wide state, so that injected input, the editor flag and the asset root do
    // not carry over into the next test.
    void TearDown() override {
        Input::Reset();
        Application::isEditor = false;
        Resources::SetAssetRoot({});
        EngineTest::TearDown();
        PlayerPrefs::Reload();
    }

    // Opens the kit from the developer screen's list, as a developer would.
    static CSRweaponKit* OpenKit() {
        SceneManager::UnloadAll();
        SceneManager::LoadSceneNow("Bootstrap");
        StepFrames(4);
        // A missing game state, screen object or component ends in null here, which the caller's
        // ASSERT_NE reports as a failure instead of a crash.
        DebugScreen* screen = GameState::ME && GameState::ME->debugScreen
                                  ? GameState::ME->debugScreen->GetComponent<DebugScreen>()
                                  : nullptr;
        if (!screen) return nullptr;
        // The buttons follow the order of Prototypes(), so the index of the matching entry is also
        // the index of the button to click.
        for (size_t i = 0; i < Prototypes().size(); ++i)
            if (Prototypes()[i].scene == "Proto.WeaponKit") screen->prototypeButtons[i]->onClick.Invoke();
        StepFrames(2);
        Scene* active = SceneManager::GetActiveScene();
        if (!active || active->name() != "Proto.WeaponKit") return nullptr;
        return Object::FindObjectOfType<CSRweaponKit>();
    }

    // Drops the depth and keeps x and y, the form InjectMousePosition takes. It needs a main
    // camera, so a scene that has one must be open.
    static Vector2 ScreenPointOf(const Vector3& world) {
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }
};

TEST_F(CSRweaponKitSceneTest, FireReloadSwitchAndThrowAtTheZombies) {
    CSRweaponKit* kit = OpenKit();
    ASSERT_NE(kit, nullptr);
    ASSERT_EQ(kit->weapons.size(), 2u);
    ASSERT_EQ(kit->current(), 0);
    CSRweapon* rifle = kit->weapons[0].get();
    CSRweapon* pistol = kit->weapons[1].get();
    auto* reloader = rifle->GetComponent<CSRweaponReloader>();
    ASSERT_NE(reloader, nullptr);
    EXPECT_EQ(rifle->overallAmmo(), 270);
    Text* label = kit->ammoLabel->ammoCount.get();
    EXPECT_EQ(label->text, "270");
    EXPECT_FALSE(kit->reloadBar->gameObject()->activeSelf());
    // Drops what was logged while the scenes loaded, so the error count at the end covers play
    // alone.
    log().Clear();

    int perfect = 0, shownReloading = 0, grenadesThrown = 0, toastFrames = 0;
    reloader->onPerfectReload.Add([&] { ++perfect; });
    bool shot = false;
    for (int f = 0; f < 300; ++f) {
        // Aim at the nearest living zombie, chest high.
        Damageable* aimAt = nullptr;
        // The smallest z wins. With no zombie left alive aimAt stays null and the mouse keeps its
        // last injected position.
        for (const auto& t : kit->targets)
            if (t && !t->dead && (!aimAt || t->transform()->position().z < aimAt->transform()->position().z))
                aimAt = t.get();
        if (aimAt)
            Input::InjectMousePosition(ScreenPointOf(aimAt->transform()->position() + Vector3(0, 1.2f, 0)));
        // A round holds fire through phase 69 with one released frame at 35, reloads at 72, throws
        // at 90 and presses reload again at 98. Frames 210 and 260 are phases 10 and 60 of the
        // last round, so both weapon switches happen while the fire button is held.
        const int phase = f % 100;
        Input::InjectMouseButton(0, phase < 70 && phase != 35);
        Input::InjectKey(KeyCode::R, phase == 72 || phase == 98); // the second press: about 0.43 of the way
        Input::InjectKey(KeyCode::G, phase == 90);
        Input::InjectKey(KeyCode::Alpha2, f == 210);
        Input::InjectKey(KeyCode::Alpha1, f == 260);
        if (phase == 50) {
            // The click runs its handler at once, so the difference around it holds the button's
            // grenade alone. A throw by key happens in StepFrames.
            const int before = kit->grenades->overallAmmo();
            kit->grenadeButton->GetComponent<Button>()->onClick.Invoke();
            grenadesThrown += before - kit->grenades->overallAmmo();
        }
        StepFrames(1);
        if (kit->reloadBar->gameObject()->activeSelf()) ++shownReloading;
        if (kit->perfectToast->gameObject()->activeSelf()) ++toastFrames;
        if (const char* dir = std::getenv("GRIMWARD_KIT_TOAST");
            dir && toastFrames == 3 && Testing::OpenHeadlessView(Screen::width, Screen::height)) {
            FrameRenderer::RequestScreenshot(dir);
            StepFrames(2);
            Testing::CloseHeadlessView();
        }
        // Taken once, when the reload is past 0.3. The two extra frames advance the game but not
        // f, so the reload is two frames further on when the second press comes.
        if (!shot && kit->reloadBar->gameObject()->activeSelf() && reloader->reloadProgress > 0.3f) {
            shot = true;
            const std::string path = Testing::ShotPath("GRIMWARD_KIT_SHOT", dataDir() / "kit.png");
            if (Testing::OpenHeadlessView(Screen::width, Screen::height)) {
                FrameRenderer::RequestScreenshot(path);
                StepFrames(2);
                Testing::CloseHeadlessView();
                EXPECT_TRUE(fs::exists(path));
            }
        }
    }
    Input::Reset();
    StepFrames(1);

    EXPECT_EQ(log().Count(LogLevel::Error), 0u)
        << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);
    EXPECT_GT(kit->kills(), 0) << "the shots brought zombies down";
    EXPECT_EQ(kit->killsLabel->text, "KILLS " + std::to_string(kit->kills()));
    EXPECT_LT(rifle->overallAmmo(), 270);
    EXPECT_LT(pistol->overallAmmo(), 96) << "the pistol was drawn and fired";
    EXPECT_EQ(kit->current(), 0) << "back to the rifle";
    EXPECT_EQ(label->text, std::to_string(rifle->overallAmmo()));
    EXPECT_GT(shownReloading, 0) << "the reload bar showed";
    EXPECT_GE(perfect, 1) << "a second press in the bright band";
    EXPECT_GT(toastFrames, 0) << "the perfect reload was told";
    EXPECT_LT(toastFrames, 60 * perfect) << "and the toast went away";
    EXPECT_EQ(grenadesThrown, 3) << "the button threw";
    // The key throws at frames 90, 190 and 290, the button at 50, 150 and 250, which leaves 3 of
    // the 9 grenades.
    EXPECT_EQ(kit->grenades->overallAmmo(), 9 - 6) << "three from the key, three from the button";
}
