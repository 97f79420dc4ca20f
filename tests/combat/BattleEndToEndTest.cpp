// The real root booted headless: the session director starts the first campaign battle from the hub,
// the autopilot fights it, and the result, the reward and the save are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/combat/AutoRunner.h"
#include "game/combat/BattleScene.h"
#include "game/combat/CSRBattleScreen.h"
#include "game/combat/Hero.h"
#include "game/combat/HeroWeaponManager.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/PowerUpMessage.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MainDailyActivity.h"
#include "game/scenes/HeadlessPlay.h"
#include "game/scenes/Scenes.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/UI.h"
#include "tests/support/TestEnv.h"

using namespace Grimward;
using namespace engine;

namespace {

// 9000 frames; the battle loop advances 30 at a time, so it gives up after 300 rounds.
constexpr int kBattleFrameCap = 30 * 300; // five minutes of battle at 30 fps

// Boots the game up to the hub before each test, so a test body starts with a loaded profile and a
// usable main screen.
class BattleEndToEndTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Navigation, UI and menu button state is static and outlives a test. It is cleared on the
        // way in as well as on the way out, so the boot does not depend on what ran earlier in the
        // process.
        Reset();
        Screen::SetResolution(1920, 1080);
        Canvas::Install();
        // The scene is loaded by name on the next line, so the names have to be registered first.
        RegisterScenes();
        SceneManager::LoadScene("Bootstrap");
        // Waits at most 150 frames, five seconds at 30 fps, and stops as soon as the hub is up. If
        // it never comes up, the assertion below fails in SetUp and the test body is skipped.
        for (int i = 0; i < 150 && !HubReady(); ++i) StepFrames(1);
        ASSERT_TRUE(HubReady());
    }
    void TearDown() override {
        // Runs after both tests although only the first one installs HeadlessPlay, so Uninstall
        // has to cope with not being installed.
        HeadlessPlay::Uninstall();
        EngineTest::TearDown();
        Reset();
        PlayerPrefs::Reload();
    }
    static void Reset() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        MainMenuButton::activeButton = nullptr;
        MainMenuButton::tutorialButton = nullptr;
    }
    // The pointer is tested first because this is polled during the boot, before the main screen
    // exists. Being the current screen is not enough: the interface must be shown too.
    static bool HubReady() { return UI::Main && UI::Main->isCurrent() && UI::Main->interfaceShown(); }
    // Dereferences the activities without a check, so call it only once the hub is ready.
    static MainDailyActivity& Campaign() { return *GameState::Activities->campaign; }
};

} // namespace

TEST_F(BattleEndToEndTest, AutopilotWinsTheFirstCampaignLevel) {
    // A player who owns and carries one rifle.
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    ASSERT_TRUE(rifle);
    GameState::profile->equippedWeapons->EquipWeapon(rifle);
    // Both baselines are read before the autopilot is installed; the checks at the end are
    // relative to them, not to fixed amounts.
    const int levelsBefore = Campaign().totalCompletedLevels();
    const auto creditsBefore = GameState::profile->inventory->AmountOf(ItemType::credits);

    HeadlessPlay::Install({});
    int frames = 0;
    // Polls once per 30 frames, so a finished battle may be noticed up to 29 frames late.
    while (HeadlessPlay::summaries().empty() && frames < kBattleFrameCap) {
        StepFrames(30);
        frames += 30;
    }
    // Exactly one summary: it guards the [0] below and shows that no second battle has finished
    // meanwhile.
    ASSERT_EQ(HeadlessPlay::summaries().size(), 1u) << "no battle ended in " << frames << " frames";
    const std::string& summary = HeadlessPlay::summaries()[0];
    // The commas pin the match to a whole field of the summary, not to letters inside another
    // word.
    EXPECT_NE(summary.find(", Win,"), std::string::npos) << summary;

    BattleScene* battle = BattleScene::ME;
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->results.status, MissionStatus::Win);
    EXPECT_GT(battle->results.enemiesKilled, 0);
    EXPECT_GT(battle->results.health, 0);
    EXPECT_TRUE(battle->autoRunner->autoplay());

    // The player leaves the result panel and is back on the hub, richer and one level further.
    for (int i = 0; i < 30 * 8 && !HubReady(); ++i) StepFrames(1);
    // The wait above also ends after 240 frames without a hub, so this check is what tells a
    // return from a timeout.
    EXPECT_TRUE(HubReady());
    EXPECT_GT(GameState::profile->inventory->AmountOf(ItemType::credits), creditsBefore);
    EXPECT_EQ(Campaign().totalCompletedLevels(), levelsBefore + 1);

    // The change was written after the frame: the saved document knows the new progress.
    StepFrames(2);
    // Reads the save back through a new GrimwardIO, so the checks look at the stored document and
    // not at the profile in memory.
    const auto saved = GrimwardIO().TryLoadGameFromPersistentDataPath(GameState::saveProfileAsPlainText);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE((*saved)["levels"].IsObject());
    EXPECT_TRUE((*saved)["combat"][CSRBattleScreen::kSaveKey].AsBool()) << "the autoplay choice is saved";
}

TEST_F(BattleEndToEndTest, BossTriggerInAManualBattleStopsTheHeroAndDrawsTheThirdWeapon) {
    auto& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_sniper01));
    // Must be set before the click below starts the battle, or the autopilot's mode would not come
    // from this choice.
    UI::CSRBattle->autoplay = false; // the player's saved choice: manual
    UI::Main->NextMissionButton->onClick.Invoke();
    StepSeconds(2);
    BattleScene* battle = BattleScene::ME;
    ASSERT_TRUE(battle && battle->hero && battle->hero->weaponManager);
    EXPECT_FALSE(battle->autoRunner->autoplay());
    EXPECT_FALSE(battle->autoRunner->firstTouch()) << "a manual battle's autopilot starts no time limit";
    HeroWeaponManager& weapons = *battle->hero->weaponManager;
    // Slots count from 0, so index 2 is the third weapon. It has to be filled and not already in
    // hand, otherwise the switch checked at the end would prove nothing.
    ASSERT_NE(weapons.weapon(2), nullptr);
    const int before = weapons.currentWeaponId();
    ASSERT_NE(before, 2);

    battle->BossFight();
    // No frame is stepped after BossFight, so the stop, the animator flag and the banner must all
    // take effect inside the call.
    EXPECT_FALSE(battle->hero->runPressed());
    EXPECT_FALSE(battle->hero->m_shootPressed);
    EXPECT_TRUE(battle->hero->m_animator->GetBool("BossFight"));
    PowerUpMessage& banner = *battle->hud->combatMessages;
    EXPECT_TRUE(banner.messageGO->activeSelf());
    EXPECT_EQ(banner.messageLabel->text, "BOSS FIGHT");
    // Brackets the weapon change: the old weapon is still in hand after 0.35 s, the third one by
    // 0.35 + 0.15 = 0.5 s.
    StepSeconds(0.35);
    EXPECT_EQ(weapons.currentWeaponId(), before);
    StepSeconds(0.15);
    EXPECT_EQ(weapons.currentWeaponId(), 2);
}
