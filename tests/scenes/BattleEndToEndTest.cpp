// The real root booted headless: the session director starts the first campaign run from the hub,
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
#include "game/story/StoryManager.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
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

constexpr int kRunFrameCap = 30 * 300; // five minutes of a run at 30 fps

class BattleEndToEndTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        Screen::SetResolution(1920, 1080);
        Canvas::Install();
        RegisterScenes();
        StoryManager::playOpening = false; // the bare hub, without the opening story
        SceneManager::LoadScene("Bootstrap");
        for (int i = 0; i < 150 && !HubReady(); ++i) StepFrames(1);
        ASSERT_TRUE(HubReady());
    }
    void TearDown() override {
        HeadlessPlay::Uninstall();
        EngineTest::TearDown();
        StoryManager::playOpening = true;
        Reset();
        PlayerPrefs::Reload();
    }
    static void Reset() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        MainMenuButton::activeButton = nullptr;
        MainMenuButton::tutorialButton = nullptr;
    }
    static bool HubReady() { return UI::Main && UI::Main->isCurrent() && UI::Main->interfaceShown(); }
    static MainDailyActivity& Campaign() { return *GameState::Activities->campaign; }

    // The campaign's current level opened in the battle screen with the equipped loadout.
    static BattleScene* StartCampaignBattle(bool autoplay) {
        StepSeconds(2);
        WeaponSet loadout;
        for (int i = 0; i < WeaponSet::kSlots; ++i)
            loadout.weaponSet[std::size_t(i)] = GameState::profile->equippedWeapons->GetEquippedWeapon(i);
        Campaign().StartMission();
        UI::CSRBattle->autoplay = autoplay;
        UI::CSRBattle->Show(Campaign().level(), loadout, &Campaign());
        for (int i = 0; i < 30 * 5 && !UI::CSRBattle->gameObject()->activeInHierarchy(); ++i) StepFrames(1);
        StepSeconds(2);
        EXPECT_TRUE(UI::CSRBattle->gameObject()->activeInHierarchy()) << "the battle screen opened";
        return BattleScene::ME;
    }
};

} // namespace

TEST_F(BattleEndToEndTest, AutopilotWinsARoomOfTheFirstRun) {
    // A player who owns and carries one rifle.
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    ASSERT_TRUE(rifle);
    GameState::profile->equippedWeapons->EquipWeapon(rifle);
    // The opening story's gift: without it the run's first room cannot be paid for.
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);

    // The hub's next mission is a hive run: the director picks the weapon, a room, and fights it.
    HeadlessPlay::Install({});
    auto won = [] {
        for (const std::string& summary : HeadlessPlay::summaries())
            if (summary.find(", Win, ") != std::string::npos) return &summary;
        return static_cast<const std::string*>(nullptr);
    };
    int frames = 0;
    while (!won() && frames < kRunFrameCap) {
        StepFrames(30);
        frames += 30;
    }
    ASSERT_TRUE(won()) << "no battle won in " << frames << " frames";

    // The player leaves the battle, back on the run screen.
    for (int i = 0; i < 30 * 8 && UI::CSRBattle->gameObject()->activeInHierarchy(); ++i) StepFrames(1);
    EXPECT_FALSE(UI::CSRBattle->gameObject()->activeInHierarchy());

    // The change was written after the frame: the saved document knows the autoplay choice.
    StepFrames(2);
    const auto saved = GrimwardIO().TryLoadGameFromPersistentDataPath(GameState::saveProfileAsPlainText);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE((*saved)["levels"].IsObject());
    EXPECT_TRUE((*saved)["combat"][CSRBattleScreen::kSaveKey].AsBool()) << "the autoplay choice is saved";

    // After a restart the choice is still there.
    HeadlessPlay::Uninstall();
    Reset();
    StoryManager::playOpening = false; // the bare hub, without the opening story
    SceneManager::LoadScene("Bootstrap");
    for (int i = 0; i < 150 && !HubReady(); ++i) StepFrames(1);
    ASSERT_TRUE(HubReady());
    EXPECT_TRUE(UI::CSRBattle->autoplay);
}

TEST_F(BattleEndToEndTest, BossTriggerInAManualBattleStopsTheHeroAndDrawsTheThirdWeapon) {
    auto& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_sniper01));
    BattleScene* battle = StartCampaignBattle(false); // the player's saved choice: manual
    ASSERT_TRUE(battle && battle->hero && battle->hero->weaponManager);
    EXPECT_FALSE(battle->autoRunner->autoplay());
    EXPECT_FALSE(battle->autoRunner->firstTouch()) << "a manual battle's autopilot starts no time limit";
    HeroWeaponManager& weapons = *battle->hero->weaponManager;
    ASSERT_NE(weapons.weapon(2), nullptr);
    const int before = weapons.currentWeaponId();
    ASSERT_NE(before, 2);

    battle->BossFight();
    EXPECT_FALSE(battle->hero->runPressed());
    EXPECT_FALSE(battle->hero->m_shootPressed);
    EXPECT_TRUE(battle->hero->m_animator->GetBool("BossFight"));
    PowerUpMessage& banner = *battle->hud->combatMessages;
    EXPECT_TRUE(banner.messageGO->activeSelf());
    EXPECT_EQ(banner.messageLabel->text, "BOSS FIGHT");
    StepSeconds(0.35);
    EXPECT_EQ(weapons.currentWeaponId(), before);
    StepSeconds(0.15);
    EXPECT_EQ(weapons.currentWeaponId(), 2);
}

TEST_F(BattleEndToEndTest, AutoToggleTakesOverAndHandsBackControl) {
    GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    BattleScene* battle = StartCampaignBattle(true);
    ASSERT_TRUE(battle && battle->hero && battle->hud);
    Hero& hero = *battle->hero;
    Toggle& toggle = *battle->hud->autoToggle;
    EXPECT_TRUE(toggle.isOn()) << "the toggle shows the saved choice";
    EXPECT_TRUE(battle->autoRunner->firstTouch()) << "the autopilot's first run started the battle";
    EXPECT_TRUE(hero.runPressed() || hero.m_shootPressed);

    toggle.SetIsOn(false); // the player takes the hero back
    EXPECT_FALSE(battle->autoRunner->autoplay());
    EXPECT_FALSE(hero.runPressed());
    EXPECT_FALSE(hero.m_shootPressed);
    const Vector3 stopped = hero.transform()->position();
    StepSeconds(1);
    EXPECT_FALSE(hero.runPressed());
    EXPECT_LT(Vector3::Distance(hero.transform()->position(), stopped), 0.5f) << "nobody runs the hero now";

    toggle.SetIsOn(true);
    StepSeconds(0.5);
    EXPECT_TRUE(hero.runPressed() || hero.m_shootPressed);
}
