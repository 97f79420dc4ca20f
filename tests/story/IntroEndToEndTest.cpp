// "Intro" end to end through the real root on a fresh profile: the opening's gifts, its first battle
// won by the autopilot, the hub's continuation through the scene and the tapped dialogs, the
// first-reward screen and the pistol, and the hand-over to the first run; a restart while a dialog
// waits shows it again.
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/combat/hero/AutoRunner.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/Mail.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/SpeciesDB.h"
#include "game/app/Scenes.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryScenesManager.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"
#include "game/ui/ZVButton.h"
#include "tests/support/RootStatics.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Tap.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>

namespace Grimward {
namespace {

class IntroEndToEndTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        Screen::SetResolution(1920, 1080);
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        Canvas::Install();
        RegisterScenes();
        StoryManager::playOpening = true;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Reset();
        PlayerPrefs::Reload();
    }
    static void Reset() {
        ForgetRootStatics();
    }

    static StoryManager& Story() { return *GameState::ME->storyManager; }
    static StoryEngine& Engine() { return *Story().storyEngine; }
    static int Step() { return Engine().currentShotIndex(); }
    static std::string QuestName() { return Story().currentQuest() ? Story().currentQuest()->name : ""; }
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }



    // Waits for the dialog box to finish typing `line`, then taps the given button.
    static void AnswerDialog(const std::string& line, Ref<Button> StoryDialogPopup::*button) {
        StoryDialogPopup& box = *UI::StoryDialog;
        ASSERT_TRUE(StepUntil([&] { return box.shown(); }, 10)) << "waiting for: " << line;
        EXPECT_EQ(box.message, line);
        StepSeconds(double(line.size()) / 45 + 0.3);
        ASSERT_TRUE(Shown((box.*button).get()));
        Tap(*(box.*button));
        StepFrames(1);
    }

    static void Boot() {
        SceneManager::LoadScene("Bootstrap");
        StepUntil([] { return UI::CSRBattle && Shown(UI::CSRBattle.get()); }, 10);
    }
};

TEST_F(IntroEndToEndTest, FreshStartPlaysTheIntroIntoTheFirstRun) {
    Boot();
    // Steps 0 to 5 ran in one go: gifts, mails, the rifle equipped, the set, the first battle.
    ASSERT_EQ(QuestName(), "Intro");
    EXPECT_EQ(Step(), 5);
    auto rifle = WeaponManager::GetWeapon(ItemType::w_assault01);
    ASSERT_TRUE(rifle);
    EXPECT_EQ(GameState::profile->equippedWeapons->equippedWeapons[0], rifle);
    EXPECT_GE(GameState::profile->inventory->AmountOf(ItemType::yellowEnergy), 40);
    EXPECT_EQ(*Engine().storyScenes->currentSceneName, "Intro/EmptyScene");
    ASSERT_TRUE(UI::CSRBattle->battleScene);
    EXPECT_EQ(UI::CSRBattle->battleScene->level()->customLevel, "Level1combatTutor");

    // Saved while the battle runs: step 4 is written, so a restart would open the battle again.
    StepFrames(2);
    auto saved = GrimwardIO().TryLoadGameFromPersistentDataPath(GameState::saveProfileAsPlainText);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["story"]["cinematic"].Value(), "Intro");
    EXPECT_EQ((*saved)["story"]["shot"].AsInt(), 4);

    // The autopilot wins; the win screen is suppressed and the hub continues with step 6.
    StepUntil([] { return UI::CSRBattle->battleScene && UI::CSRBattle->battleScene->autoRunner; }, 10);
    UI::CSRBattle->battleScene->autoRunner->SetAutoplay(true);
    ASSERT_TRUE(StepUntil([] { return !Shown(UI::CSRBattle.get()); }, 300)) << "the first battle never ended";
    ASSERT_TRUE(StepUntil([] { return Step() == 8; }, 5));
    EXPECT_EQ(*Engine().storyScenes->currentSceneName, "Intro/BarretDeath1");
    EXPECT_GE(GameState::Activities->campaign->totalCompletedLevels(), 2);
    StepSeconds(4.8);
    EXPECT_EQ(Step(), 8) << "the timed scene lasts 5 s";
    StepSeconds(0.4);
    EXPECT_EQ(Step(), 9);

    AnswerDialog(
        "... the darkness got inside me the moment I've touched the Gate. Which would be worse, Dadodur... "
        "to live as a monster, or to die as a human?",
        &StoryDialogPopup::ActionButton1);
    EXPECT_EQ(UI::StoryDialog->Reply1label->text, "I will close the Gate. I will stop the invasion");
    AnswerDialog(
        "<color=yellow>[Barret is quiet. The infection is rapidly spreading through his skin.]</color>",
        &StoryDialogPopup::ReplyButton2);
    AnswerDialog("Your death will not be in vain. I will close the Gate. I will stop the invasion.",
                 &StoryDialogPopup::ReplyButton1);

    // Two seconds later the first reward; its control goes on to the pistol.
    GameObject* reward = UI::Tutorial->FirstRewardScreen.get();
    ASSERT_TRUE(StepUntil([&] { return reward->activeInHierarchy(); }, 3));
    // The pistol's own picture, not the placeholder of a weapon the catalogue does not know.
    ASSERT_TRUE(UI::Tutorial->FirstRewardIcon);
    EXPECT_EQ(UI::Tutorial->FirstRewardIcon->sprite, SpriteManager::GetSprite(ItemType::w_pistol01));
    EXPECT_NE(UI::Tutorial->FirstRewardIcon->sprite, Resources::Load<Sprite>(SpriteManager::kNoThumb));
    Button* take = nullptr;
    for (Button* b : reward->GetComponentsInChildren<Button>())
        if (b->gameObject()->name == "Take") take = b;
    ASSERT_TRUE(take);
    Tap(*take);
    StepFrames(1);
    auto pistol = WeaponManager::GetWeapon(ItemType::w_pistol01);
    ASSERT_TRUE(pistol);
    EXPECT_EQ(GameState::profile->equippedWeapons->equippedWeapons[1], pistol);

    // The shipments screen shows the pistol in tutorial mode; closing it returns to the hub.
    if (auto* summon = dynamic_cast<SummonScreen*>(UI::Summon.get())) {
        ASSERT_TRUE(StepUntil([&] { return summon->isCurrent(); }, 3));
        EXPECT_EQ(Step(), 16);
        summon->OnTutorialCloseTap();
    }
    ASSERT_TRUE(StepUntil([] { return Step() == 18; }, 5));
    EXPECT_EQ(*Engine().storyScenes->currentSceneName, "Intro/WideShot");
    AnswerDialog("Barret, Dedore! God damn it, we are under attack! The blast doors will cut you out in 2 "
                 "minutes. Get "
                 "into the Docking Bay, NOW!",
                 &StoryDialogPopup::ReplyButton1);

    // A restart while the last dialog waits shows it again.
    ASSERT_TRUE(StepUntil([] { return UI::StoryDialog->shown(); }, 3));
    EXPECT_EQ(Step(), 19);
    StepFrames(2);
    Reset();
    SceneManager::LoadScene("Bootstrap");
    ASSERT_TRUE(StepUntil([] { return UI::StoryDialog && UI::StoryDialog->shown(); }, 10));
    EXPECT_EQ(QuestName(), "Intro");
    EXPECT_EQ(Step(), 19);
    EXPECT_EQ(*Engine().storyScenes->currentSceneName, "Intro/CloseShot");
    AnswerDialog("I'm on my way", &StoryDialogPopup::ReplyButton1);

    // The hand-over: the quest ends on the run screen of level 1-3, its basics tutorial armed.
    EXPECT_EQ(QuestName(), "");
    ASSERT_TRUE(StepUntil([] { return UI::TheHive && UI::TheHive->isCurrent(); }, 5));
    ASSERT_TRUE(UI::TheHive->grid());
    EXPECT_EQ(UI::TheHive->grid()->uid, "CA1L3");

    // Finishing that run queues "CA1L3"; the hub plays it the next time it shows.
    GameState::Activities->campaign->OnGridCompleted();
    ASSERT_TRUE(Story().queuedQuest());
    EXPECT_EQ(Story().queuedQuest()->name, "CA1L3");
    UI::Main->Show();
    ASSERT_TRUE(StepUntil([] { return QuestName() == "CA1L3"; }, 5));
}

// A continuation that ends the quest without a step of its own showing the hub: the hub shows itself.
TEST_F(IntroEndToEndTest, HubShowsItsInterfaceAfterAContinuationEndsTheQuest) {
    StoryManager::playOpening = false;
    SceneManager::LoadScene("Bootstrap");
    ASSERT_TRUE(
        StepUntil([] { return UI::Main && UI::Main->isCurrent() && UI::Main->interfaceShown(); }, 10));
    // Saved on the last step of "Reach the Med Bay", whose dialog end is the quest's end.
    Engine().RestoreState(Story().GetCinematicByName("Reach the Med Bay"), 1);
    UI::Main->Show();
    StepSeconds(1);
    EXPECT_FALSE(Engine().IsCinematicPlaying());
    EXPECT_TRUE(UI::Main->interfaceShown());
    StoryManager::playOpening = true;
}

// "CA1L4_loadout" on the real loadout screen: the wrong pick for room 0 shows the choice again, the
// five-star pistol lets the quest end with the start bubble and everything unlocked.
TEST_F(IntroEndToEndTest, FiveStarPistolLoadoutTutorialLoopsUntilTheRightPick) {
    StoryManager::playOpening = false;
    SceneManager::LoadScene("Bootstrap");
    ASSERT_TRUE(
        StepUntil([] { return UI::Main && UI::Main->isCurrent() && UI::Main->interfaceShown(); }, 10));
    for (ItemType type :
         {ItemType::w_pistol01, ItemType::w_pistol02, ItemType::w_sniper01, ItemType::w_assault01})
        ASSERT_TRUE(WeaponManager::AddWeapon(type));
    CombatPlanningScreen* planning = UI::CombatPlanning.get();
    ASSERT_TRUE(planning);
    auto level =
        std::make_shared<Level>("CA1L4", 0.0f, 1.0f, RoomSpeciesList{{SpeciesDB::Dog}, {SpeciesDB::Zombie}});
    planning->Show(
        level, [](std::shared_ptr<WeaponSet>) {}, nullptr, "");
    ASSERT_TRUE(StepUntil([] { return QuestName() == "CA1L4_loadout"; }, 5));
    EXPECT_EQ(planning->GetSlotWeapon(0), WeaponManager::GetWeapon(ItemType::w_pistol01));
    TutorialLoadoutPopup& enemy = *UI::Tutorial->CombatPlanningEnemy;
    ASSERT_TRUE(Shown(&enemy));
    enemy.OnTap();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_EQ(Step(), 1);
        EXPECT_FALSE(planning->StartButton->IsInteractable()) << "locked while the pick is wrong";
        TutorialPopup& pointer = *UI::Tutorial->ChooseWeaponButton;
        ASSERT_TRUE(Shown(&pointer));
        pointer.button->onClick.Invoke();
        StepFrames(2);
        ASSERT_EQ(Step(), 2);
        ASSERT_TRUE(planning->onWeaponSelected);
        // The player's pick: the rifle first, then the five-star pistol.
        planning->SetRoomWeapon(
            0, WeaponManager::GetWeapon(attempt == 0 ? ItemType::w_assault01 : ItemType::w_pistol02));
        planning->onWeaponSelected();
        StepFrames(1);
    }
    EXPECT_EQ(QuestName(), "") << "the quest ended after the right pick";
    EXPECT_TRUE(planning->StartButton->IsInteractable());
    EXPECT_FALSE(Engine().HoldsLock("loadout"));
    EXPECT_TRUE(Shown(UI::Tutorial->StartMainCampaign.get()));
    StoryManager::playOpening = true;
}

} // namespace
} // namespace Grimward
