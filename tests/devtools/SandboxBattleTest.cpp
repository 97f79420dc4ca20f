// The combat sandbox through the real root on a developer device: the start-combat popup opens a real
// battle with the chosen enemies and the options panel, and leaving starts over at the developer screen.
#include "game/devtools/SandboxBattle.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/battle/Map.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/devtools/ArcheroInput.h"
#include "game/devtools/CombatSandboxOptions.h"
#include "game/devtools/DebugScreen.h"
#include "game/devtools/VaingloryInput.h"
#include "game/app/GameState.h"
#include "game/missions/Level.h"
#include "game/app/Scenes.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

using namespace Grimward;
namespace fs = std::filesystem;

// Starts the program from its Bootstrap scene as a developer's device would, and goes from the
// developer screen through the start-combat popup into a real battle and out again. SetUp fixes
// the data folder, assets, permissions and editor flag before the scene loads. Pick then chooses
// enemies, a start button opens the battle, and the tests work its controls through click
// callbacks and injected mouse or touch input. Leaving starts the root over, so the static helpers
// look the screen and hero up at each call instead of keeping pointers.
class SandboxBattleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The folder comes before the preferences, which are then read from it. If this fails, the
        // test body is skipped but TearDown still runs.
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        RegisterScenes();
        // Grants the editor the cheat and developer screens; it takes effect together with the
        // editor flag on the next line, and both must be in place before Bootstrap loads.
        UseShippedAssets(R"({"permissions":{"EDITOR":{"allowCheatScreen":true,"showDebugScreen":true}}})");
        Application::isEditor = true;
        SceneManager::UnloadAll();
        SceneManager::LoadSceneNow("Bootstrap");
        // Gives the root time to start and bring up the developer screen.
        StepFrames(4);
    }
    void TearDown() override {
        Input::Reset();
        // The editor flag and the asset root are shared by the whole process, so they are put back
        // for the tests that follow.
        Application::isEditor = false;
        Resources::SetAssetRoot({});
        EngineTest::TearDown();
        // Comes after the base tear-down, unlike the resets above, so the preferences are read in
        // the state it leaves behind.
        PlayerPrefs::Reload();
    }

    static DebugScreen* screen() {
        // Null when the root or its developer screen is absent, which the tests assert on before
        // they go further.
        return GameState::ME && GameState::ME->debugScreen
                   ? GameState::ME->debugScreen->GetComponent<DebugScreen>()
                   : nullptr;
    }
    static Button* Find(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        // A missing object and an object without a button both give null.
        return go ? go->GetComponent<Button>() : nullptr;
    }
    static Hero* hero() { return BattleScene::ME ? BattleScene::ME->hero.get() : nullptr; }
    static std::map<std::string, int> EnemiesOnTheMap() {
        std::map<std::string, int> count;
        Map* map = BattleScene::ME ? BattleScene::ME->map.get() : nullptr;
        // Without a map the loop runs over an empty list, so the result is an empty count, not a
        // failure. Empty references to rooms and enemies are skipped in the same way.
        for (const auto& room : map ? map->rooms : std::vector<Ref<GrimwardRoom>>{})
            for (const auto& enemy : room ? room->enemies : std::vector<Ref<Enemy>>{})
                if (enemy) ++count[enemy->name()];
        return count;
    }
    // The popup with only those templates selected.
    void Pick(const std::vector<std::string>& names) {
        DebugScreen* s = screen();
        s->ShowStartCombatPopup();
        // Clears whatever the popup had selected before, so only the names passed in end up on.
        s->none->onClick.Invoke();
        // A toggle is recognised by the text it shows, so the template name is first turned into
        // its display name. A name without a toggle is passed over silently; the tests notice it
        // by checking the chosen enemies.
        for (auto& toggle : s->toggles)
            for (const auto& name : names)
                if (toggle && toggle->gameObject()->GetComponentInChildren<Text>()->text ==
                                  DebugScreen::DisplayName(name))
                    toggle->SetIsOn(true);
        StepFrames(1);
    }
    static void Drag(Vector2 from, Vector2 to, int hold) {
        Input::InjectMousePosition(from);
        Input::InjectMouseButton(0, true);
        StepFrames(1);
        // The pointer covers the way in quarters, one a frame, so the control sees movement and
        // not a jump: a drag of 100 pixels moves 25 at a time.
        for (int i = 1; i <= 4; ++i) {
            Input::InjectMousePosition(from + (to - from) * (float(i) / 4));
            StepFrames(1);
        }
        // The button is still down when this returns. The caller measures first and then calls
        // Lift.
        StepFrames(hold);
    }
    static void Lift() {
        Input::InjectMouseButton(0, false);
        StepFrames(2);
    }
    static void Shot(const char* name) {
        const char* dir = std::getenv("GRIMWARD_DEV_SHOTS");
        if (!dir || !Testing::OpenHeadlessView(1280, 720)) return;
        FrameRenderer::RequestScreenshot(std::string(dir) + "/" + name);
        // The picture is written while these frames are drawn; they also move the battle on.
        StepFrames(2);
        Testing::CloseHeadlessView();
    }
};

TEST_F(SandboxBattleTest, PopupToSandboxBattleSchemeOneMovesAndLeaveStartsOver) {
    ASSERT_NE(screen(), nullptr);
    ASSERT_TRUE(SandboxBattle::ME);
    // Both modes share the battle screen's object, so comparing the current screen shows that a
    // battle is open but not which mode started it.
    ASSERT_EQ(UI::CombatSandbox.get(), UI::CSRBattle.get());
    ASSERT_EQ(UI::CombatArchero.get(), UI::CSRBattle.get());
    EXPECT_FALSE(screen()->startButtons[0]->interactable()) << "BATTLE stays without effect";

    Pick({"EnemyZombie", "DobermanZombie"});
    // A sorted copy, for comparing without regard to order. The screen's own list keeps the
    // popup's order, which the check of the rooms further down relies on.
    auto chosen = screen()->enemies;
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"DobermanZombie", "EnemyZombie"}));
    Shot("sandbox-popup.png");
    screen()->startButtons[1]->onClick.Invoke(); // SANDBOX
    StepFrames(3);

    ASSERT_EQ(ScreenBase::currentScreen(), UI::CombatSandbox.get());
    EXPECT_FALSE(GameState::ME->debugScreen->activeSelf()) << "the developer screen makes way";
    ASSERT_TRUE(hero());
    const auto level = SandboxBattle::ME->level();
    ASSERT_TRUE(level);
    EXPECT_EQ(UI::CSRBattle->level(), level);
    ASSERT_EQ(level->roomSpecies.size(), 2u) << "a room per chosen template, in the popup's order";
    // The first species of room i must come from the i-th chosen template.
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(level->roomSpecies[i][0]->prefabName, screen()->enemies[i]);
    const auto onMap = EnemiesOnTheMap();
    EXPECT_GT(onMap.count("EnemyZombie"), 0u);
    EXPECT_GT(onMap.count("DobermanZombie"), 0u);
    // The two counts above show that both kinds are there; this shows that nothing else is.
    for (const auto& [name, n] : onMap)
        EXPECT_TRUE(name == "EnemyZombie" || name == "DobermanZombie") << name << " was not chosen";

    // Started in the touch scheme with the weapon-change button.
    CombatSandboxOptions* options = SandboxBattle::ME->options.get();
    ASSERT_TRUE(options);
    EXPECT_TRUE(hero()->gameObject()->GetComponent<TouchInput>()->enabled());
    EXPECT_TRUE(options->changeWeaponButton->activeInHierarchy());
    EXPECT_FALSE(options->joystick->activeInHierarchy());
    // One second of battle at normal speed before the panel slows it.
    StepFrames(30);

    // The panel: opened by its button, slows the battle, switches to the joystick scheme, resumes.
    Button* open = Find("Canvas/Screens/CSRBattleScreen/SandboxControls/SandboxOptions");
    ASSERT_TRUE(open);
    open->onClick.Invoke();
    EXPECT_TRUE(options->gameObject()->activeInHierarchy());
    // A twentieth of the normal speed: the battle creeps on behind the panel but does not stop.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
    Button* scheme1 = nullptr;
    // The panel's buttons are found by object name, so renaming one breaks this look-up.
    for (Button* b : options->gameObject()->GetComponentsInChildren<Button>())
        if (b->gameObject()->name == "Scheme1") scheme1 = b;
    ASSERT_TRUE(scheme1);
    scheme1->onClick.Invoke();
    StepFrames(1);
    ASSERT_TRUE(UI::ShortMessage && UI::ShortMessage->label);
    EXPECT_EQ(UI::ShortMessage->label->text, CombatSandboxOptions::kControlsChanged);
    Shot("sandbox-panel.png");
    for (Button* b : options->gameObject()->GetComponentsInChildren<Button>())
        if (b->gameObject()->name == "SideRig") b->onClick.Invoke();
    // Choosing a camera also changes how the stick is read, so that pushing right still means
    // right on the screen.
    EXPECT_EQ(options->joyscticInput->joystickSpace, JoystickSpace::Side);
    EXPECT_EQ(UI::ShortMessage->label->text, CombatSandboxOptions::kCameraChanged);
    for (Button* b : options->gameObject()->GetComponentsInChildren<Button>())
        if (b->gameObject()->name == "Close") b->onClick.Invoke();
    EXPECT_FALSE(options->gameObject()->activeInHierarchy());
    // Closing the panel must bring back full speed, or the walk measured below would come out far
    // too short.
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    // The two input components take turns: with the joystick on, the touch one must be off, or a
    // single finger would drive the hero twice.
    EXPECT_TRUE(options->joyscticInput->enabled());
    EXPECT_FALSE(hero()->gameObject()->GetComponent<TouchInput>()->enabled());
    EXPECT_TRUE(options->joystick->activeInHierarchy());
    StepFrames(40); // the camera glides to the side rig

    // Stick right: with the side camera the hero goes along the map (+z), by the physics step.
    const Vector3 before = hero()->transform()->position();
    // Given as shares of the screen, since this fixture sets no resolution.
    const Vector2 land(float(Screen::width) * 0.18f, float(Screen::height) * 0.3f);
    // The stick is pushed right by 8 percent of the width and kept there for 30 frames, so the
    // hero walks for about a second.
    Drag(land, land + Vector2(float(Screen::width) * 0.08f, 0), 30);
    const Vector3 moved = hero()->transform()->position() - before;
    // Measured with the stick still pushed. The distance must lie along the map, and the next
    // check allows only a little drift across it.
    EXPECT_GT(moved.z, 2.0f) << moved.x << "," << moved.z;
    EXPECT_LT(std::abs(moved.x), 0.8f);
    Shot("sandbox-joystick.png");
    Lift();

    // Each rig, for a look when pictures are asked for.
    if (std::getenv("GRIMWARD_DEV_SHOTS"))
        for (int i = 0; i < int(options->cameras.size()); ++i) {
            options->SetCamera(i);
            // Lets the camera finish its glide, so the picture shows the rig at rest.
            StepFrames(45);
            Shot(("sandbox-rig" + std::to_string(i) + ".png").c_str());
        }

    // Tap to move, seen from the side: a tap on the floor ahead walks the hero there with the marker.
    options->SetControls(3);
    // The scheme is set here without a button of the panel, so the sandbox is told of the choice
    // by hand.
    SandboxBattle::ME->ControlsChosen(3);
    options->SetCamera(3);
    // The tap is turned into a place on the floor through the camera, so the camera must have
    // arrived first.
    StepFrames(40);
    const Vector2 ahead(float(Screen::width) * 0.7f, float(Screen::height) * 0.45f);
    Input::TouchDown(0, ahead);
    StepFrames(1);
    Input::TouchUp(0, ahead);
    StepFrames(1);
    // Checked straight after the release, while the hero is still on the way.
    EXPECT_TRUE(options->vgInput->m_run) << "the tap walks";
    StepFrames(8);
    Shot("sandbox-taptomove.png");

    EXPECT_EQ(log().Count(LogLevel::Error), 0u)
        << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);

    // LEAVE starts over: the developer screen again, with the normal battle free of the sandbox.
    Button* leave = Find("Canvas/Screens/CSRBattleScreen/SandboxControls/Leave");
    ASSERT_TRUE(leave);
    // The battle's objects go with this, so pointers taken earlier, such as options, are not used
    // again; the checks below look everything up afresh.
    leave->onClick.Invoke();
    // As many frames as SetUp waits after loading Bootstrap, since the root starts anew.
    StepFrames(4);
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(GameState::ME->debugScreen->activeSelf());
    EXPECT_EQ(ScreenBase::currentScreen(), nullptr);
    EXPECT_FALSE(SandboxBattle::ME->open());
}

TEST_F(SandboxBattleTest, ArcheroStartsInTheJoystickScheme) {
    ASSERT_NE(screen(), nullptr);
    // Two templates other than those of the first test; Legionnaire has no species of its own and
    // must still reach the map.
    Pick({"Rhino", "Legionnaire"});
    screen()->startButtons[2]->onClick.Invoke(); // ARCHERO
    StepFrames(3);
    ASSERT_EQ(ScreenBase::currentScreen(), UI::CombatArchero.get());
    CombatSandboxOptions* options = SandboxBattle::ME->options.get();
    // No scheme is chosen in this test, so the joystick must come from the start button itself.
    EXPECT_TRUE(options->joyscticInput->enabled());
    EXPECT_TRUE(options->joystick->activeInHierarchy());
    const auto onMap = EnemiesOnTheMap();
    EXPECT_GT(onMap.count("Rhino"), 0u);
    EXPECT_GT(onMap.count("Legionnaire"), 0u) << "a template without a species fights too";
    StepFrames(60);

    // The weapon-change button takes the next weapon; with tap to move, the group picks a slot.
    HeroWeaponManager* weapons = hero()->weaponManager.get();
    // Read before the click, since the test asks only that the weapon differs and not which one
    // comes next.
    const int first = weapons->currentWeaponId();
    Find("Canvas/Screens/CSRBattleScreen/SandboxControls/ChangeWeapon")->onClick.Invoke();
    // A weapon change takes some frames to complete, so the slot is read only afterwards.
    StepFrames(20);
    EXPECT_NE(weapons->currentWeaponId(), first);
    options->SetControls(3);
    // In the tap-to-move scheme a group with a button for each slot is shown, so a slot can be
    // picked directly instead of stepping to the next.
    ASSERT_TRUE(options->changeWeaponGroup->activeInHierarchy());
    Find("Canvas/Screens/CSRBattleScreen/SandboxControls/ChangeWeaponGroup/SPECIAL")->onClick.Invoke();
    StepFrames(20);
    EXPECT_EQ(weapons->currentWeaponId(), HeroWeaponManager::kSpecialSlot);

    // The end of the battle shows the sandbox's own end panel, whose LEAVE starts over.
    UI::CSRBattle->ImmediateEnd(true);
    StepFrames(2);
    ASSERT_TRUE(SandboxBattle::ME->endPanel->activeInHierarchy());
    // The battle was ended with true, which counts as won and gives this title.
    EXPECT_EQ(SandboxBattle::ME->endTitle->text, "SANDBOX CLEARED");
    Shot("sandbox-end.png");
    EXPECT_FALSE(UI::CSRBattle->MissionSuccessful->gameObject()->activeSelf())
        << "the battle's own panel leads nowhere this early";
    EXPECT_EQ(log().Count(LogLevel::Error), 0u)
        << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);
}

TEST_F(SandboxBattleTest, NoEnemyChosenStillOpensAnEmptyBattle) {
    ASSERT_NE(screen(), nullptr);
    // With no names every toggle stays off after the popup is cleared.
    Pick({});
    EXPECT_TRUE(screen()->enemies.empty());
    screen()->startButtons[1]->onClick.Invoke();
    // A full second, so that logic which looks for enemies has run many times with none there.
    StepFrames(30);
    // Asserted before the map is counted: without a battle the count would be empty too and would
    // prove nothing.
    ASSERT_EQ(ScreenBase::currentScreen(), UI::CombatSandbox.get());
    // The level itself exists and merely lists no rooms of species; the sandbox does not refuse
    // the start.
    EXPECT_TRUE(SandboxBattle::ME->level()->roomSpecies.empty());
    EXPECT_TRUE(EnemiesOnTheMap().empty());
    EXPECT_EQ(log().Count(LogLevel::Error), 0u)
        << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);
}
