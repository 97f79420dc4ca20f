// The developer start screen through the real main scene, on a device holding "showDebugScreen".
#include "game/devtools/DebugScreen.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/app/Scenes.h"

#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Grimward;
namespace fs = std::filesystem;

// Boots the "Grimward" scene on the test's own data folder, calls the start screen's methods as
// its buttons would, and checks which profile is held and what reaches profile.bin. Permissions
// writes the device rights and must come before Launch, which starts the game afresh. MakeSave
// switches the screen off to get a running profile, so a test that wants the screen calls
// Permissions(true) again afterwards. The data folder, asset root, editor flag and game state are
// shared by the whole process, so SetUp and TearDown redirect them and put them back.
class DebugScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test writes a save outside
        // its own folder. The preferences are reloaded after the switch, so they come from that
        // folder.
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        RegisterScenes();
    }
    void TearDown() override {
        // Permissions changes both of these for the whole process. The empty root goes back to the
        // shipped assets.
        Application::isEditor = false;
        Resources::SetAssetRoot({});
        EngineTest::TearDown();
        PlayerPrefs::Reload();
    }

    // The shipped assets, with these permissions for the editor device.
    void Permissions(bool showDebugScreen) {
        const fs::path root = dataDir() / "assets";
        fs::create_directories(root / "Configs");
        // On a second call in one test the asset root is already this folder, so source and target
        // would be the same file, and copy_file throws when the target exists.
        if (!fs::exists(root / "Configs" / "level.csv"))
            fs::copy_file(Resources::assetRoot() / "Configs" / "level.csv", root / "Configs" / "level.csv");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the root is switched. It replaces the permissions of an earlier call.
        std::ofstream(root / "Configs" / "DevPermissions.json")
            << R"({"permissions":{"EDITOR":{"allowCheatScreen":true,"showDebugScreen":)"
            << (showDebugScreen ? "true" : "false") << "}}}";
        Resources::SetAssetRoot(root);
        Application::isEditor = true;
    }
    void Launch() {
        // Unloading first makes a second Launch in the same test a real restart, not a scene on
        // top of the running one.
        SceneManager::UnloadAll();
        SceneManager::LoadSceneNow("Grimward");
        StepFrames(3);
    }
    // A save of a profile holding this many credits.
    void MakeSave(int credits) {
        Permissions(false);
        Launch();
        // This adds to what the profile holds. With an old save of 777 still on disk, Launch would
        // load it and the new save would hold 1554, so callers start without a save.
        GameState::profile->inventory->Add(ItemType::credits, credits);
        GameState::SaveProfile();
        StepFrames(2);
    }

    // Null when there is no game state or its screen is gone. Tests use that null as the sign that
    // the start went ahead, and assert non-null before they press anything.
    DebugScreen* screen() const {
        return GameState::ME && GameState::ME->debugScreen
                   ? GameState::ME->debugScreen->GetComponent<DebugScreen>()
                   : nullptr;
    }
    fs::path Save() const { return dataDir() / "profile.bin"; }
    static std::string Read(const fs::path& p) {
        // Binary mode keeps the bytes as they are on disk. A missing file reads as an empty
        // string, so existence is checked separately.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int credits() const { return GameState::profile->inventory->AmountOf(ItemType::credits); }
};

TEST_F(DebugScreenTest, ShownInsteadOfTheStartAndNeverInDemoMode) {
    Permissions(true);
    Launch();
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(screen()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(screen()->NewProfilePreButton->activeSelf());
    EXPECT_FALSE(screen()->NewProfileButton->activeSelf());
    // Waiting on the screen must not create a save, or a later press could not tell a new player
    // from a returning one.
    EXPECT_FALSE(fs::exists(Save()));

    // The permission stays on from above, so this shows that demo mode wins over it. The
    // preference takes effect at the next Launch.
    PlayerPrefs::SetInt(GameState::kDemoModePref, 1);
    Launch();
    EXPECT_TRUE(GameState::IsDemoMode);
    EXPECT_EQ(screen(), nullptr) << "the start destroys it";
}

TEST_F(DebugScreenTest, StartButtonsBySaveState) {
    enum class SaveState { None, Valid, Unreadable };
    struct Case {
        const char* name;
        SaveState save;
        // A member pointer lets each row name the button handler it presses.
        void (DebugScreen::*press)();
        int credits;     // held after the start (-1: the new profile's)
        int fileChanged; // by the end of the next frames: 0 no, 1 yes, -1 either (the start may save)
        bool fileExists;
    };
    const Case cases[] = {
        {"load, valid", SaveState::Valid, &DebugScreen::LoadSavedProfile, 777, -1, true},
        {"load saves off, valid", SaveState::Valid, &DebugScreen::LoadSavedProfileDisabledSaves, 777, false,
         true},
        {"load saves off, none", SaveState::None, &DebugScreen::LoadSavedProfileDisabledSaves, -1, false,
         false},
        {"load saves off, unreadable", SaveState::Unreadable, &DebugScreen::LoadSavedProfileDisabledSaves, -1,
         0, true},
        {"load, none", SaveState::None, &DebugScreen::LoadSavedProfile, -1, 1, true},
    };
    for (const auto& c : cases) {
        // Each case starts without a save, whatever the case before it left. Removing a missing
        // file is no error.
        fs::remove_all(dataDir() / "profile.bin");
        if (c.save == SaveState::Valid) MakeSave(777);
        if (c.save == SaveState::Unreadable) std::ofstream(Save(), std::ios::binary) << "not a save";
        // Taken before Launch, so a write made while the screen is up counts as a change too. In
        // the last row it is empty, and the save written by the start makes the file differ.
        const std::string before = fs::exists(Save()) ? Read(Save()) : "";
        Permissions(true);
        Launch();
        ASSERT_NE(screen(), nullptr) << c.name;
        // While the screen waits, the profile held is a new one. Rows with -1 expect this same
        // amount after the press.
        const int fresh = credits();
        (screen()->*c.press)();
        StepFrames(3);
        EXPECT_EQ(screen(), nullptr) << c.name;
        EXPECT_EQ(credits(), c.credits < 0 ? fresh : c.credits) << c.name;
        EXPECT_EQ(fs::exists(Save()), c.fileExists) << c.name;
        // The contents are compared only when a file should exist and the row has a firm
        // expectation. With -1 the start may or may not have saved, so either is accepted.
        if (c.fileExists && c.fileChanged >= 0) {
            EXPECT_EQ(Read(Save()) != before, c.fileChanged == 1) << c.name;
        }
        // A run that saves nothing writes nothing on later requests either.
        if (c.press == &DebugScreen::LoadSavedProfileDisabledSaves) {
            // Five more credits make the profile differ from the file, so a save that slipped
            // through would show up in the bytes.
            GameState::profile->inventory->Add(ItemType::credits, 5);
            GameState::SaveProfile();
            StepFrames(2);
            EXPECT_EQ(fs::exists(Save()) ? Read(Save()) : "", before) << c.name;
        }
    }
}

TEST_F(DebugScreenTest, NewProfileTakesTwoPressesAndOverwritesTheSave) {
    MakeSave(777);
    Permissions(true);
    Launch();
    ASSERT_NE(screen(), nullptr);
    // The first press only swaps the two buttons. The second one starts the new profile.
    screen()->NewProfilePre();
    EXPECT_FALSE(screen()->NewProfilePreButton->activeSelf());
    EXPECT_TRUE(screen()->NewProfileButton->activeSelf());
    screen()->NewProfile();
    StepFrames(2);
    EXPECT_NE(credits(), 777);
    Launch(); // the screen again: load what the new profile wrote
    screen()->LoadSavedProfile();
    StepFrames(1);
    // Had the new profile replaced only the one in memory, this load would bring back the 777 from
    // disk.
    EXPECT_NE(credits(), 777);
}

TEST_F(DebugScreenTest, StartCombatPopupListsEveryEnemyTemplate) {
    Permissions(true);
    Launch();
    ASSERT_NE(screen(), nullptr);
    ASSERT_NE(CombatObjectsPool::ME, nullptr);
    DebugScreen& s = *screen();
    s.ShowStartCombatPopup();
    std::vector<std::string> names;
    for (const auto& e : CombatObjectsPool::ME->enemies) names.push_back(e->name());
    EXPECT_EQ(s.enemies, names);
    // Asserted because the code below indexes the toggles. The hidden prototype is not counted
    // among them.
    ASSERT_EQ(s.toggles.size(), names.size());
    EXPECT_TRUE(s.StartCombatPopup->activeSelf());
    EXPECT_FALSE(s.toggleProto->gameObject()->activeSelf());
    EXPECT_FALSE(s.cheats->isOn());
    EXPECT_TRUE(s.infinite->isOn());
    if (names.empty()) return;
    EXPECT_EQ(s.toggles[0]->GetComponentInChildren<Text>()->text, DebugScreen::DisplayName(names[0]));

    // Switching a row off takes its name out of the list. With three templates the size then runs
    // 3, 2, 3, 0, 3 through the presses below. An "all" that appended every name blindly would
    // reach 5 at its first press.
    s.toggles[0]->SetIsOn(false);
    EXPECT_EQ(std::count(s.enemies.begin(), s.enemies.end(), names[0]), 0);
    s.all->onClick.Invoke();
    EXPECT_EQ(s.enemies.size(), names.size());
    s.none->onClick.Invoke();
    EXPECT_TRUE(s.enemies.empty());
    s.all->onClick.Invoke();
    EXPECT_EQ(s.enemies.size(), names.size()) << "no name twice";

    Resources::SetAssetRoot({}); // the shaders live in the shipped assets
    // Pictures are taken only when the variable is set. The short-circuit keeps the view from
    // being opened otherwise.
    if (const char* dir = std::getenv("GRIMWARD_DEV_SHOTS"); dir && Testing::OpenHeadlessView(1280, 720)) {
        // A request is served by a later rendered frame, so frames are stepped before the popup is
        // hidden for the second picture.
        FrameRenderer::RequestScreenshot(std::string(dir) + "/debug-popup.png");
        StepFrames(2);
        s.StartCombatPopup->SetActive(false);
        FrameRenderer::RequestScreenshot(std::string(dir) + "/debug-start.png");
        StepFrames(2);
        Testing::CloseHeadlessView();
    }
}

// Only capitals after the first character get a blank. In "EnemyX2Boss" these are X and B, while
// the digit stays with its X. The function is static, so no scene is needed.
TEST(DebugScreenNames, BlankBeforeEveryCapital) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"AbcDef", "Abc Def"}, {"ABc", "A Bc"}, {"abc", "abc"}, {"", ""}, {"EnemyX2Boss", "Enemy X2 Boss"}};
    for (const auto& c : cases) EXPECT_EQ(DebugScreen::DisplayName(c.in), c.out) << c.in;
}
