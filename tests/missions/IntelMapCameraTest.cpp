// The operations map's camera through the real root: a drag slides the sites' layout under the
// finger within its margins, and the camera rests while the assignment popup is open.
#include "tests/arsenal/ui/RootFixture.h"

#include "engine/input/Input.h"
#include "game/missions/activities/IntelDailyActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/missions/ui/IntellOperationsScreen.h"

namespace Grimward::Testing {
namespace {

class IntelMapCameraTest : public RootTest {
protected:
    static void DragBy(Vector2 from, Vector2 step, int frames) {
        Input::TouchDown(0, from);
        StepFrames(1);
        Vector2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            Input::TouchMove(0, at);
            StepFrames(1);
        }
        Input::TouchUp(0, at);
        StepFrames(1);
    }
};

TEST_F(IntelMapCameraTest, DragSlidesTheMapAndThePopupStopsIt) {
    IntellOperationsScreen& screen = *UI::IntelOperations;
    screen.Show();
    StepSeconds(0.6);
    ASSERT_TRUE(screen.isCurrent());
    ASSERT_TRUE(screen.cam && screen.mapLayout);
    EXPECT_EQ(screen.mapLayout->anchoredPosition(), Vector2(0, 0));

    // Right and up: the layout follows the finger.
    DragBy(Vector2(900, 500), Vector2(20, 10), 8);
    const Vector2 moved = screen.mapLayout->anchoredPosition();
    EXPECT_GT(moved.x, 50);
    EXPECT_GT(moved.y, 20);

    // Far past the margin, the layout springs back within it once let go.
    DragBy(Vector2(200, 500), Vector2(120, 0), 12);
    StepSeconds(2);
    EXPECT_LE(screen.mapLayout->anchoredPosition().x, 380.5f);
    EXPECT_GT(screen.mapLayout->anchoredPosition().x, 300);

    WeaponManager::AddWeapon(ItemType::w_pistol01);
    screen.ShowPopup(GameState::Activities->intel->missions[0]);
    EXPECT_FALSE(screen.cam->isActiveAndEnabled());
    const Vector2 rest = screen.mapLayout->anchoredPosition();
    DragBy(Vector2(900, 500), Vector2(-30, 0), 6);
    EXPECT_EQ(screen.mapLayout->anchoredPosition(), rest);
    screen.ClosePopup();
    EXPECT_TRUE(screen.cam->isActiveAndEnabled());
    Shot("activity_intel_map_dragged");
}

} // namespace
} // namespace Grimward::Testing
