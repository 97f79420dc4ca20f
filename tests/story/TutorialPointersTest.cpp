// The tutorial's pointers on the real root: each stands at the control it names, and a tap on that
// control (through the event system, as a finger) moves its lesson on.
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/missions/MissionResults.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryManager.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "tests/support/HubRootTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Grimward {
namespace {

// An upright rectangle in the canvas's world coordinates, with y growing upwards, so top is the
// larger value.
struct Box {
    float left, bottom, right, top;
    float centreX() const { return (left + right) / 2; }
};

class TutorialPointersTest : public HubRootTest {
protected:
    static StoryEngine& Engine() { return *GameState::ME->storyManager->storyEngine; }
    // Index of the shot the story engine stands at. The tests use it to tell how far a lesson has
    // got: 2 is the weapon page, 5 or more is past the lesson.
    static int Step() { return Engine().currentShotIndex(); }
    // Looks at the whole parent chain, so a pointer that is on under a hidden parent does not
    // count as shown. A null object counts as hidden.
    static bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }

    // The layout is brought up to date first, or the corners could be those of an earlier frame.
    // Corners 0 and 2 are opposite ones, and taking min and max keeps the box valid when the
    // rectangle is flipped. The component must sit on a RectTransform, as the cast is not checked.
    static Box BoxOf(const Component& c) {
        Canvas::ForceUpdateCanvases();
        const auto k = dynamic_cast<RectTransform*>(c.transform())->GetWorldCorners();
        return {std::min(k[0].x, k[2].x), std::min(k[0].y, k[2].y), std::max(k[0].x, k[2].x),
                std::max(k[0].y, k[2].y)};
    }
    // The hub is booted without the story, so the quest is put in place by hand at shot 0 and then
    // moved on. Weapons and their levels must be set before this call, because the lesson's course
    // depends on them.
    static void StartRifleLesson() {
        Engine().RestoreState(GameState::ME->storyManager->GetCinematicByName("CA1L3"), 0);
        Engine().Next(1);
    }
    static ArmoryScreen& Armory() { return *dynamic_cast<ArmoryScreen*>(UI::Armory.get()); }
};

TEST_F(TutorialPointersTest, RiflePointerStandsOnTheCardAndTheCardMovesTheLessonOn) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    // A second weapon gives the rifle's card a neighbour, so a pointer standing at the wrong card
    // can be noticed.
    ASSERT_TRUE(WeaponManager::AddWeapon(ItemType::w_pistol01));
    ASSERT_TRUE(rifle);
    StartRifleLesson();
    GameObject* pointer = UI::Tutorial->OpenPrimaryButton.get();
    // Both conditions must hold in the same frame: the armory is the current screen and the
    // pointer is visible in it. On a timeout the message tells which part was missing.
    ASSERT_TRUE(StepUntil([&] { return Armory().isCurrent() && Shown(pointer); }, 5))
        << "armory " << Armory().isCurrent() << " card " << (Armory().allList->CardOf(rifle.get()) != nullptr)
        << " current " << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name : "");
    StepSeconds(1); // the switch's fade ends
    WeaponCard* card = Armory().allList->CardOf(rifle.get());
    ASSERT_TRUE(card);
    const Box at = BoxOf(*card), ptr = BoxOf(*pointer->transform());
    // The pointer's centre has to fall within the card's width, while its lower edge stays at or
    // above the card's top. That also leaves the card free to take the tap that follows.
    EXPECT_GT(ptr.centreX(), at.left);
    EXPECT_LT(ptr.centreX(), at.right);
    EXPECT_GE(ptr.bottom, at.top) << "the pointer sits above the card, not over another";

    // The player taps the card itself, below the pointer's plate.
    Tap(*card);
    WeaponUpgradeScreen& page = *UI::WeaponUpgrade;
    // The tap has two results to wait for, the page opening and the story reaching step 2, and
    // they need not come in the same frame.
    ASSERT_TRUE(StepUntil([&] { return page.isCurrent() && Step() == 2; }, 5))
        << "step " << Step() << ", the card led to "
        << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name : "nothing");
    // Compares the pointers, so it must be this very rifle and not merely a weapon of the same
    // type.
    EXPECT_EQ(page.currentWeapon(), rifle);
    EXPECT_FALSE(Shown(pointer)) << "the pointer left with the armory";
    EXPECT_TRUE(Shown(UI::Tutorial->WeaponUpgrade.get())) << "the page is in its lesson";

    // Its BACK ends the lesson; the quest goes on to the hub.
    ASSERT_TRUE(page.backButton);
    StepSeconds(1);
    Tap(*page.backButton);
    // At least 5 and not exactly 5, since the quest may run on by further steps before the
    // condition is looked at.
    ASSERT_TRUE(StepUntil([] { return Step() >= 5; }, 5)) << "step " << Step();
    EXPECT_FALSE(Shown(UI::Tutorial->WeaponCloseAll.get()));
}

TEST_F(TutorialPointersTest, ARifleLevelledBeforeTheLessonSkipsItsPointers) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    ASSERT_TRUE(rifle);
    // The level is forced before the lesson starts, so the story already finds an upgraded rifle
    // when it reaches the pointer steps.
    rifle->level.ForceSetLevel(3);
    StartRifleLesson();
    // Nothing is tapped in this test, so reaching step 5 means the story passed the pointer steps
    // by itself. The extra frames afterwards give a pointer that comes late the time to show up
    // and fail the checks.
    ASSERT_TRUE(StepUntil([] { return Step() >= 5; }, 5)) << "step " << Step();
    StepFrames(5);
    EXPECT_FALSE(Shown(UI::Tutorial->OpenPrimaryButton.get()));
    EXPECT_FALSE(Shown(UI::Tutorial->WeaponUpgrade.get()));
    EXPECT_FALSE(Shown(UI::Tutorial->WeaponCloseAll.get()));
}

// The run's briefing: the gear bubble stands at the card its line names, not at its neighbour.
TEST_F(TutorialPointersTest, BriefingGearBubbleStandsAtTheWeaponItNames) {
    struct Case {
        const char* name;
        // A pointer to the popup's method lets both briefings run through the same steps below.
        void (EnterHexCombatPopup::*show)();
        ItemType named, other;
    };
    const Case cases[] = {
        {"rifle vs zombies", &EnterHexCombatPopup::ShowTutorial1, ItemType::w_assault01, ItemType::w_pistol01},
        {"pistol vs hellhounds", &EnterHexCombatPopup::ShowTutorial2, ItemType::w_pistol01,
         ItemType::w_assault01},
    };
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    ASSERT_TRUE(rifle && pistol);
    ASSERT_TRUE(UI::TheHive && UI::TheHive->enterCombatPopup);
    EnterHexCombatPopup& popup = *UI::TheHive->enterCombatPopup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = std::make_shared<Level>("CA1L3", 0.0f, 1.0f, RoomSpeciesList{{SpeciesDB::Zombie}});
        // The order of the weapons sets the slots: rifle in 0 and pistol in 1, with 90 and 60 as
        // their ammo in the same order. The slot lookups further down rely on it.
        popup.Init(level, {rifle, pistol}, {90, 60}, [](std::shared_ptr<Weapon>, int) {}, [] {});
        StepFrames(2);
        (popup.*c.show)();
        TutorialLoadoutPopup& enemy = *UI::Tutorial->CombatPlanningEnemy;
        TutorialLoadoutPopup& gear = *UI::Tutorial->CombatPlanningGear;
        ASSERT_TRUE(Shown(enemy.gameObject()));
        // The briefing comes in two bubbles, the enemy first. The gear bubble under test appears
        // once the enemy's panel has been tapped.
        Tap(*enemy.panel);
        StepFrames(1);
        ASSERT_TRUE(Shown(gear.gameObject()));
        const Box bubble = BoxOf(*gear.panel);
        // For the pistol case this picks slot 1 as the named card and slot 0 as the other; for the
        // rifle case it is the reverse.
        const Box named = BoxOf(*popup.weaponSlot[c.named == ItemType::w_assault01 ? 0 : 1]);
        const Box other = BoxOf(*popup.weaponSlot[c.named == ItemType::w_assault01 ? 1 : 0]);
        EXPECT_GT(bubble.centreX(), named.left);
        EXPECT_LT(bubble.centreX(), named.right);
        // Checked apart from the named card's span, so a bubble standing where two slots' boxes
        // overlap would fail too.
        EXPECT_FALSE(bubble.centreX() > other.left && bubble.centreX() < other.right);
        // The arrow is what a player follows: it goes with the plate.
        const Image* arrow = nullptr;
        for (const Image* image : gear.gameObject()->GetComponentsInChildren<Image>())
            if (image->gameObject()->name == "Arrow") arrow = image;
        ASSERT_TRUE(arrow);
        const Box tip = BoxOf(*arrow);
        EXPECT_GT(tip.centreX(), named.left);
        EXPECT_LT(tip.centreX(), named.right);
        // The bubbles belong to the tutorial overlay and not to this popup, so they are switched
        // off by hand. Left on, they would satisfy the next case's visibility checks before its
        // own briefing had shown anything.
        popup.Cancel();
        StepFrames(1);
        gear.gameObject()->SetActive(false);
        enemy.gameObject()->SetActive(false);
    }
}

// The defeat panel's REPLAY of a lost campaign level: level 2-1 opens the loadout with its second-try
// lesson, any other level without one.
TEST_F(TutorialPointersTest, DefeatReplayOfLevel21OpensTheLoadoutWithItsLesson) {
    struct Case {
        const char* uid;
        // Name of the quest expected to be running once the loadout is open; empty when there
        // should be none.
        const char* quest;
    };
    // The lesson's case last: its quest keeps the loadout locked.
    const Case cases[] = {{"CA2L2", ""}, {"CA2L1", "CA2L1_loadout_secondTime"}};
    auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    ASSERT_TRUE(sniper && pistol && rifle);
    CSRBattleScreen& battle = *UI::CSRBattle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        auto level = std::make_shared<Level>(
            c.uid, 0.0f, 1.0f, RoomSpeciesList{{SpeciesDB::Zombie}, {SpeciesDB::Dog}, {SpeciesDB::Zombie}});
        // Rifle, pistol and sniper match the ammo 90, 60 and 30 by position.
        const std::vector<std::shared_ptr<Weapon>> carried{rifle, pistol, sniper};
        WeaponSet set(carried);
        set.ammo = std::vector<int>{90, 60, 30};
        battle.Show(level, set, GameState::Activities->campaign.get());
        ASSERT_TRUE(StepUntil([&] { return battle.isCurrent(); }, 5))
            << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name : "");
        StepFrames(2);
        // The fight is not played out: a result with status Killed is handed straight to the
        // battle screen, which brings up the defeat panel.
        MissionResults lost;
        lost.status = MissionStatus::Killed;
        lost.level = level;
        battle.LevelCompleted(lost);
        StepSeconds(1);
        Button* replay = nullptr;
        // The name alone is not enough, as a button that is switched off could not take the tap.
        for (Button* b : battle.MissionFailed->GetComponentsInChildren<Button>())
            if (b->gameObject()->name == "Replay" && b->gameObject()->activeInHierarchy()) replay = b;
        ASSERT_TRUE(replay);
        Tap(*replay);
        CombatPlanningScreen& planning = *UI::CombatPlanning;
        ASSERT_TRUE(StepUntil([&] { return planning.isCurrent(); }, 5))
            << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name : "");
        StepFrames(2);
        // There may be no current quest; that is turned into an empty name so that both cases can
        // be compared in the same way.
        auto quest = GameState::ME->storyManager->currentQuest();
        EXPECT_EQ(quest ? quest->name : "", c.quest);
        if (*c.quest) EXPECT_TRUE(Shown(UI::Tutorial->Level21Tutorial->gameObject()));
    }
}

} // namespace
} // namespace Grimward
