// The activity screens through the real root: progress from the campaign unlocks Base Virav, the
// Tower and the Vivadovi once each; their screens open, read their activity and survive a restart.
#include "tests/arsenal/ui/RootFixture.h"

#include "engine/core/Clock.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/foundation/EventManager.h"
#include "game/arsenal/RewardContainer.h"
#include "game/foundation/ZVTimer.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/BaseViravRoomUI.h"
#include "game/missions/ui/BaseViravScreen.h"
#include "game/missions/ui/ChallengeScreenLevelSlot.h"
#include "game/missions/ui/ChallengesScreen.h"
#include "game/missions/ui/NoRestScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ShortMessagePopup.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/combat/battle/PerkManager.h"
#include "game/combat/ui/PerkUI.h"
#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/ui/CameraBaseVirav.h"

namespace Grimward::Testing {
namespace {

// Runs the screens inside the booted game, with helpers for reading what the player would see.
// Screens open over several frames, so a test shows one, steps time and only then looks at it.
class ActivityScreensTest : public RootTest {
protected:
    // Fetched on each use and not kept, because a restart replaces the activities; a reference
    // taken before it would point at the old ones.
    static LevelManager& Hub() { return *GameState::Activities; }
    // Saves the profile, lets two frames pass and tears the game down. The caller must run Boot
    // afterwards before touching the activities or the UI again.
    static void Restart() {
        GameState::SaveProfile();
        StepFrames(2);
        Reset();
    }
    // Gives an empty string when the popup or its label does not exist, so a missing message fails
    // the text comparison instead of crashing.
    static std::string Toast() {
        return UI::ShortMessage && UI::ShortMessage->label ? UI::ShortMessage->label->text : "";
    }
    // Null counts as not shown. The hierarchy is asked, not the object's own flag, so a view under
    // a hidden parent is not shown either.
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
    // Counts active views only, since content may also hold inactive ones that list no reward.
    static int RewardViews(ItemsListUI& list) {
        int shown = 0;
        for (const auto& view : list.content)
            if (view && view->gameObject()->activeSelf()) ++shown;
        return shown;
    }
};

TEST_F(ActivityScreensTest, ProgressUnlocksEachOnceAndTheScreensSurviveARestart) {
    int unlockedTower = 0, unlockedVivadovi = 0, unlockedBase = 0;
    // Each counter adds one the first time an event finds its activity open and then stays at one,
    // because the second condition becomes false. A sum of 3 therefore means that the three were
    // seen unlocked.
    const auto token = EventManager::onGameProgressUpdated.Add([&](int) {
        unlockedBase += !Hub().baseVirav->locked && !unlockedBase;
        unlockedTower += !Hub().tower->locked && !unlockedTower;
        unlockedVivadovi += !Hub().vivadovi->locked && !unlockedVivadovi;
    });
    // Eight steps bring the campaign to progress 8, where the Vivadovi open. A completed act is
    // followed by the next one before progress is pushed on.
    for (int i = 0; i < 8; ++i) {
        if (Hub().campaign->actCompleted()) Hub().campaign->StartNextAct();
        Hub().campaign->ForceIncrementProgress();
    }
    EventManager::onGameProgressUpdated.Remove(token);
    EXPECT_EQ(GameState::profile->gameProgress(), 8);
    EXPECT_EQ(unlockedBase + unlockedTower + unlockedVivadovi, 3);
    // Passes while the challenges are still locked: progress 8 does not open them, which is why
    // their own test calls Unlock.
    EXPECT_FALSE(Hub().challenges->locked == false);

    UI::Vivadovi->Show();
    StepSeconds(0.6);
    ASSERT_TRUE(UI::Vivadovi->isCurrent());
    // The title counts from one, so with no gate cleared it names gate 1 of 9.
    EXPECT_EQ(UI::Vivadovi->title->text, "VIVADOVI 1/9");
    EXPECT_EQ(UI::Vivadovi->tier->text, "1");
    EXPECT_EQ(RewardViews(*UI::Vivadovi->rewardsList), 3);
    EXPECT_TRUE(Shown(UI::Vivadovi->startButton.get()));
    // One of two cameras is active, chosen by whether the day is complete; the completed state is
    // checked in the next test.
    EXPECT_TRUE(UI::Vivadovi->defaultCamera->gameObject()->activeInHierarchy());
    EXPECT_FALSE(UI::Vivadovi->completedCamera->gameObject()->activeInHierarchy());
    Shot("activity_vivadovi");

    UI::Tower->Show();
    StepSeconds(0.6);
    ASSERT_TRUE(UI::Tower->isCurrent());
    EXPECT_EQ(UI::Tower->title->text, "FLOOR 1");
    EXPECT_EQ(RewardViews(*UI::Tower->rewardList), 4);
    Shot("activity_tower");

    BaseViravScreen& base = *UI::ME->baseViravScreen;
    base.Show();
    StepSeconds(0.6);
    ASSERT_TRUE(base.isCurrent());
    EXPECT_FALSE(base.lockedNotice->activeSelf());
    ASSERT_EQ(base.rooms.size(), 23u);
    // The day begins with a choice between rooms 0 and 1. Room 2 has no active label until one of
    // them is done.
    EXPECT_EQ(base.rooms[0]->room()->status(), ViravBaseRoomStatus::Available);
    EXPECT_EQ(base.rooms[1]->room()->status(), ViravBaseRoomStatus::Available);
    EXPECT_TRUE(base.rooms[0]->activeLabel->activeSelf());
    EXPECT_FALSE(base.rooms[2]->activeLabel->activeSelf());
    Shot("activity_basevirav");

    // Move the day on a little, then restart.
    Hub().vivadovi->grid->onGridCompleted();
    Hub().tower->grid->onGridCompleted();
    ViravBaseRoom* room0 = Hub().baseVirav->GetRoom(0);
    // The expected state is copied as text before the restart, since the objects themselves do not
    // outlive it.
    const std::string baseBefore = Hub().baseVirav->GetObjectJSON().ToString(0);
    const std::string vivadoviGrid = Hub().vivadovi->grid->GetObjectJSON().ToString(0);
    (void)room0;
    Restart();
    Boot();
    EXPECT_EQ(Hub().vivadovi->completedLevels, 1);
    // Equal text shows that the saved grid was loaded; a newly built gate with the same number
    // could differ in its contents.
    EXPECT_EQ(Hub().vivadovi->grid->GetObjectJSON().ToString(0), vivadoviGrid);
    EXPECT_EQ(Hub().tower->tier, 2);
    EXPECT_EQ(Hub().baseVirav->GetObjectJSON().ToString(0), baseBefore);
    UI::Vivadovi->Show();
    StepSeconds(0.6);
    EXPECT_EQ(UI::Vivadovi->title->text, "VIVADOVI 2/9");
    UI::Tower->Show();
    StepSeconds(0.6);
    EXPECT_EQ(UI::Tower->title->text, "FLOOR 2");
}

TEST_F(ActivityScreensTest, VivadoviCompletedStateAndRestorePopup) {
    EventManager::TriggerEventGameProgressUpdated(8);
    auto& vivadovi = *Hub().vivadovi;
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    NoRestScreen& screen = *UI::Vivadovi;
    screen.Show();
    StepSeconds(0.6);
    // Gates cleared while the screen is open: the start answers, the screen does not change.
    for (int i = 0; i < 9; ++i) vivadovi.grid->onGridCompleted();
    Tap(*screen.startButton);
    StepFrames(1);
    EXPECT_EQ(Toast(), "All levels have been completed");
    // The title and cameras are chosen when the screen is shown, so it has to be left and opened
    // again to display the completed day.
    screen.Home();
    StepSeconds(0.6);
    screen.Show();
    StepSeconds(0.6);
    EXPECT_EQ(screen.title->text, "VIVADOVI COMPLETED");
    EXPECT_FALSE(Shown(screen.startButton.get()));
    EXPECT_FALSE(Shown(screen.rewardsList.get()));
    EXPECT_TRUE(screen.completedCamera->gameObject()->activeInHierarchy());
    Shot("activity_vivadovi_completed");

    // The list is filled by hand, because clearing grids directly does not go through a battle
    // with these weapons.
    vivadovi.usedWeapons = {rifle, pistol};
    screen.ShowWeaponsPopup();
    StepFrames(1);
    EXPECT_FALSE(screen.mainContent->activeSelf());
    ASSERT_EQ(screen.weaponList->content.size(), 2u);
    // Nothing is selected yet, so the call asks for a selection and changes nothing.
    screen.RestoreWeapon();
    EXPECT_EQ(Toast(), "Select weapon to restore");
    WeaponCard* first = screen.weaponList->content[0].get();
    WeaponCard* second = screen.weaponList->content[1].get();
    screen.OnWeaponSlotSelected(first);
    // Selection is single: choosing the second card has to remove the mark from the first.
    screen.OnWeaponSlotSelected(second);
    EXPECT_EQ(screen.selectedSlot(), second);
    EXPECT_FALSE(first->selection && first->selection->gameObject()->activeSelf());
    Shot("activity_vivadovi_restore");
    // Without crystals the price's dialog answers and nothing changes.
    const int crystals = Inventory().AmountOf(ItemType::crystals);
    Inventory().Remove(ItemType::crystals, crystals);
    screen.RestoreWeapon();
    EXPECT_EQ(vivadovi.usedWeapons.size(), 2u);
    // 58 is twice 29, the price of a restore in the activity's own test, and so pays for both
    // weapons.
    Inventory().Add(ItemType::crystals, 58);
    screen.RestoreWeapon();
    EXPECT_EQ(vivadovi.usedWeapons.size(), 1u);
    EXPECT_EQ(screen.weaponList->content.size(), 1u);
    // A restore rebuilds the list and drops the selection, so the next restore needs a new choice.
    EXPECT_EQ(screen.selectedSlot(), nullptr);
    screen.OnWeaponSlotSelected(screen.weaponList->content[0].get());
    screen.RestoreWeapon();
    EXPECT_TRUE(vivadovi.usedWeapons.empty());
    // An empty list is reported before the missing selection, hence a different message from the
    // one above.
    screen.RestoreWeapon();
    EXPECT_EQ(Toast(), "No weapon to restore");
    screen.CloseWeaponsPopup();
    EXPECT_TRUE(screen.mainContent->activeSelf());
    EXPECT_FALSE(screen.weaponsPopup->activeSelf());
    screen.ShowPerks();
    EXPECT_EQ(Toast(), "Perks is not available now.");
}

TEST_F(ActivityScreensTest, TowerStartOpensTheRunScreen) {
    EventManager::TriggerEventGameProgressUpdated(6);
    UI::Tower->Show();
    StepSeconds(0.6);
    Tap(*UI::Tower->startButton);
    StepSeconds(0.6);
    ASSERT_TRUE(UI::TheHive->isCurrent());
    // The run screen must show the tower's own grid object, as progress made on a copy would not
    // reach the activity.
    EXPECT_EQ(UI::TheHive->grid(), Hub().tower->grid);
}

TEST_F(ActivityScreensTest, ChallengesSlotsAndTheirRefresh) {
    Hub().challenges->Unlock();
    ChallengesScreen& screen = *UI::Challenges;
    // Completed before the screen opens, so that the first drawing of the slots already has one
    // finished challenge among the three.
    Hub().challenges->levels[1]->SetCompleteAndGetReward();
    screen.Show();
    StepSeconds(0.6);
    ASSERT_TRUE(screen.isCurrent());
    for (int k = 0; k < 3; ++k) {
        ChallengeScreenLevelSlot& slot = *screen.slots[size_t(k)];
        EXPECT_EQ(slot.tierLabel->text, "1");
        EXPECT_EQ(slot.levelId(), k);
        EXPECT_EQ(Shown(slot.completedLabel.get()), k == 1);
        EXPECT_EQ(Shown(slot.reward.get()), k != 1);
    }
    EXPECT_EQ(screen.slots[0]->requirements->text, "Only <color=lime>Impact</color> weapons can deal damage");
    Shot("activity_challenges");
    screen.slots[1]->StartMission();
    EXPECT_EQ(Toast(), "Level already completed");
    // Midnight while the screen is open redraws its slots.
    Clock::Advance(TimeSpan::FromDays(1));
    Hub().challenges->timer->Update(Clock::UtcNow());
    EXPECT_FALSE(Shown(screen.slots[1]->completedLabel.get()));
    // The start opens the planning screen with the slot's challenge.
    screen.slots[2]->StartMission();
    StepSeconds(0.6);
    ASSERT_TRUE(UI::CombatPlanning && UI::CombatPlanning->isCurrent());
    // The challenge is read from the activity after the refresh, so the comparison is with the
    // day's current one.
    EXPECT_EQ(UI::CombatPlanning->level(), Hub().challenges->levels[2]);
}

TEST_F(ActivityScreensTest, BaseViravMarkersTapsDragsAndTheCamera) {
    BaseViravScreen& base = *UI::ME->baseViravScreen;
    // Locked: a notice, and no marker without a room.
    base.Show();
    StepSeconds(0.6);
    EXPECT_TRUE(base.lockedNotice->activeSelf());
    EXPECT_FALSE(base.rooms[0]->gameObject()->activeInHierarchy());
    base.Home();
    StepSeconds(0.6);

    EventManager::TriggerEventGameProgressUpdated(4);
    BaseViravDailyActivity& activity = *Hub().baseVirav;
    // Types are set by hand to make the path predictable: rooms 0 and 1 are fights, and room 2 is
    // one that a single tap completes.
    for (int id : {0, 1}) activity.GetRoom(id)->roomType = ViravBaseRoomType::Enemy;
    activity.GetRoom(2)->roomType = ViravBaseRoomType::MedBay;
    base.Show();
    StepSeconds(0.6);
    ASSERT_FALSE(base.lockedNotice->activeSelf());
    BaseViravRoomUI& marker = *base.rooms[2];
    PointerEventData press;
    // A tap on a Locked marker does nothing.
    press.position = Vector2(100, 100);
    marker.OnPointerDown(press);
    marker.OnPointerUp(press);
    EXPECT_FALSE(activity.GetRoom(2)->completed);
    // Room 0 won: room 2 opens; a drag over it is not a tap, a tap enters it.
    activity.GetRoom(0)->ExecuteRoom();
    MissionResults won;
    won.health = 30;
    activity.OnLevelCompleted(won);
    activity.PickAPerk(nullptr);
    // The won room sent the player to the planning screen and the battle; back on the map.
    base.Show();
    StepSeconds(0.6);
    ASSERT_TRUE(base.isCurrent());
    EXPECT_FALSE(base.rooms[1]->gameObject()->activeSelf()) << "a skipped room is hidden";
    ASSERT_EQ(activity.GetRoom(2)->status(), ViravBaseRoomStatus::Available);
    marker.OnPointerDown(press);
    // The pointer is released 60 units from where it was pressed, which makes the gesture a drag.
    // The same press and release at one point further down is a tap.
    press.position = Vector2(100, 160);
    marker.OnPointerUp(press);
    EXPECT_FALSE(activity.GetRoom(2)->completed);
    press.position = Vector2(100, 100);
    marker.OnPointerDown(press);
    marker.OnPointerUp(press);
    EXPECT_TRUE(activity.GetRoom(2)->completed);
    // The battle result carried 30 health; after the MedBay the value is -1.
    EXPECT_FLOAT_EQ(activity.health, -1);
    EXPECT_EQ(marker.text->text, "<color=lime>COMPLETED</color>");

    // A drag far past the range's side springs back inside once released.
    CameraBaseVirav& cam = *base.mapCamera;
    const Vector2 start(960, 540);
    Input::InjectTouch(0, TouchPhase::Began, start);
    StepFrames(1);
    // Ten moves of 120 make a drag of 1200 to the left, one step a frame, so that the camera sees
    // a continuous gesture.
    for (int i = 1; i <= 10; ++i) {
        Input::InjectTouch(0, TouchPhase::Moved, start - Vector2(float(i) * 120, 0));
        StepFrames(1);
    }
    // The map follows the finger (dragged left, the camera moves right), stretching at the edge.
    EXPECT_GT(cam.transform()->position().x, 1.0f);
    // The finger is lifted at the position of its last move, so the release itself adds no
    // distance.
    Input::InjectTouch(0, TouchPhase::Ended, start - Vector2(1200, 0));
    StepFrames(1);
    // Released well outside its range, as a hard fling would leave it.
    Vector3 outside = cam.transform()->position();
    // Placing the camera 2 past the upper bound makes the return independent of how far the drag
    // got. In rangeX, x is the lower bound and y the upper.
    outside.x = cam.rangeX.y + 2;
    cam.transform()->SetPosition(outside);
    // Two seconds let the spring settle; the checks then allow 0.01 on either side.
    StepSeconds(2.0);
    EXPECT_LE(cam.transform()->position().x, cam.rangeX.y + 0.01f);
    EXPECT_GE(cam.transform()->position().x, cam.rangeX.x - 0.01f);
    Shot("activity_basevirav_day");

    // A pending choice of three shows the perk list with the bonus and no pick button until a pick.
    activity.perksAvailable = 3;
    base.ShowPerkSelection();
    EXPECT_TRUE(base.bonusPerk->activeSelf());
    EXPECT_FALSE(base.PickPerkButton->gameObject()->activeSelf());
    EXPECT_FALSE(base.mapCanvas->gameObject()->activeSelf());
    Shot("activity_basevirav_perks");
    ASSERT_FALSE(base.perkList->content.empty());
    base.perkList->PerkSelected(base.perkList->content[0].get());
    EXPECT_TRUE(base.PickPerkButton->gameObject()->activeSelf());
    // Closing the screen takes the selected perk and uses up the pending choice. One taken perk in
    // total also confirms that the earlier null pick took none.
    base.ClosePerkScreen();
    EXPECT_EQ(activity.perksAvailable, 0);
    EXPECT_EQ(activity.perks->takenPerks().size(), 1u);
    EXPECT_TRUE(base.mapCanvas->gameObject()->activeSelf());
}

} // namespace
} // namespace Grimward::Testing
