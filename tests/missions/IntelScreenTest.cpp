// The operations map through the real root: marker labels and taps by status, the assignment popup.
#include "tests/arsenal/ui/RootFixture.h"

#include "engine/core/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/missions/activities/IntelDailyActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/ui/IntellOperationsScreen.h"
#include "game/ui/ShortMessagePopup.h"

namespace Grimward::Testing {
namespace {

class IntelScreenTest : public RootTest {};

// Follows one mission from its label through weapon choice, waiting and claim. The label is
// redrawn by frames, so a frame is stepped after each change before the text is read.
TEST_F(IntelScreenTest, MarkersPopupAndClaim) {
    IntelDailyActivity& intel = *GameState::Activities->intel;
    auto a = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto b = WeaponManager::AddWeapon(ItemType::w_pistol01);
    auto c = WeaponManager::AddWeapon(ItemType::w_smg01);
    // Drawn missions last one or two hours; a fixed hour, set before the screen opens, makes the
    // label texts and the later clock step exact.
    intel.missions[0]->duration = TimeSpan::FromHours(1);
    IntellOperationsScreen& screen = *UI::IntelOperations;
    screen.Show();
    StepSeconds(0.6);
    ASSERT_TRUE(screen.isCurrent());
    IntelOperationMapPoint& point = *screen.MapPoints[0];
    EXPECT_EQ(point.duration->text, "Duration 1 hours");

    point.OnTap();
    ASSERT_TRUE(screen.missionPopup->activeSelf());
    ASSERT_EQ(screen.content.size(), 3u);
    // Starting with no weapon chosen shows a message and leaves the popup open, so the selection
    // below can go on.
    screen.StartMission();
    EXPECT_EQ(UI::ShortMessage->label->text, IntellOperationsScreen::kChooseWeaponsMessage);
    for (const auto& toggle : screen.content) toggle->SetIsOn(true);
    // The third stays available and unassigned.
    EXPECT_EQ(screen.selectedWeapons().size(), 2u);
    // The mission takes two weapons, so the third toggle must still sit under the group of
    // available ones.
    EXPECT_EQ(screen.content[2]->transform()->parent(), screen.toggleGroup->transform());
    Shot("activity_intel_popup");
    screen.StartMission();
    EXPECT_FALSE(screen.missionPopup->activeSelf());
    EXPECT_TRUE(screen.content.empty());
    // Only the two assigned weapons count as used; the refused third stays free for another
    // mission.
    EXPECT_TRUE(intel.WeaponUsed(a) && intel.WeaponUsed(b) && !intel.WeaponUsed(c));

    StepFrames(1);
    EXPECT_EQ(point.duration->text, "<color=yellow>Time left 1h 0min</color>");
    point.OnTap();
    EXPECT_EQ(UI::ShortMessage->label->text, IntelOperationMapPoint::kInProgressMessage);
    Clock::Advance(TimeSpan::FromHours(1));
    StepFrames(1);
    EXPECT_EQ(point.duration->text, "<color=lime>CLAIM REWARD</color>");
    Shot("activity_intel_map");
    const int before = Inventory().AmountOf(intel.missions[0]->reward.itemType);
    // Two taps with no frame between them must pay one reward: the second finds the mission
    // already claimed.
    point.OnTap();
    point.OnTap();
    EXPECT_EQ(Inventory().AmountOf(intel.missions[0]->reward.itemType),
              before + intel.missions[0]->reward.amount);
    StepFrames(1);
    EXPECT_EQ(point.duration->text, "Completed");

    // A used weapon is shown but cannot be switched on.
    screen.MapPoints[1]->OnTap();
    // Two of the three weapons still belong to the first mission even after its claim, so one
    // toggle is left that can be switched on.
    int interactable = 0;
    for (const auto& toggle : screen.content) interactable += toggle->interactable();
    EXPECT_EQ(interactable, 1);
    screen.ClosePopup();
}

// An arsenal longer than the popup's row: the row scrolls under a finger, and the last weapon can be
// brought into view and picked with a tap.
TEST_F(IntelScreenTest, EveryAvailableWeaponCanBeScrolledToAndPicked) {
    for (int i = 0; i < 16; ++i) WeaponManager::AddWeapon(i % 2 ? ItemType::w_assault01 : ItemType::w_smg01);
    IntellOperationsScreen& screen = *UI::IntelOperations;
    screen.Show();
    StepSeconds(0.6);
    Tap(*screen.MapPoints[0]);
    StepFrames(2);
    ASSERT_TRUE(screen.missionPopup->activeSelf());
    ASSERT_GE(screen.content.size(), 16u);
    ASSERT_TRUE(screen.availableScroll);
    // Builds a world rectangle from two opposite corners, so that toggles and the scroll view can
    // be compared in the same space.
    auto box = [](const Component& c) {
        const auto corners = dynamic_cast<RectTransform*>(c.transform())->GetWorldCorners();
        return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    };
    // World corners are read straight after this, so the layout has to be brought up to date
    // first.
    Canvas::ForceUpdateCanvases();
    const Rect view = box(*screen.availableScroll);
    Toggle& last = *screen.content.back();
    // The 40 units leave room for padding before the first weapon.
    EXPECT_LE(box(*screen.content.front()).xMin(), view.xMin() + 40) << "the row starts at its first weapon";
    EXPECT_GT(box(last).center().x, view.xMax()) << "the last weapon waits past the row's end";
    // Each drag moves the finger 800 units to the left. The limit of 12 keeps a row that does not
    // scroll from looping forever.
    for (int drags = 0; drags < 12 && box(last).center().x > view.xMax(); ++drags) {
        Drag(view.center() + Vector2(400, 0), view.center() - Vector2(400, 0));
        StepSeconds(0.3);
        Canvas::ForceUpdateCanvases();
    }
    // The loop can also end by running out of drags, so the position is checked again before the
    // tap.
    ASSERT_LT(box(last).center().x, view.xMax()) << "dragged into view";
    Tap(last);
    StepFrames(1);
    ASSERT_EQ(screen.selectedWeapons().size(), 1u);
    // Compares the weapon object itself, since many weapons in the row share a type and a match by
    // type would prove little.
    EXPECT_EQ(screen.selectedWeapons()[0].get(), screen.ToggleWeapon(&last));
    screen.ClosePopup();
}

} // namespace
} // namespace Grimward::Testing
