/*
 * Feeds raw touches into the input layer to find out when a tap-outside watcher fires, then checks
 * that a toggle helper switches two lists of objects. A touch counts only on the frame it begins,
 * so tests press, step, read the fired counter, and lift the fingers with Release before using the
 * same ids again.
 */
#include "WidgetsFixture.h"

#include "game/ui/TapOutsideUI.h"
#include "game/ui/ToggleHelper.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Selectable.h"

namespace Grimward {
namespace {

class TapOutsideTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The watcher sits on a bare object without a rectangle; touches are judged by its
        // TouchArea, given in fractions of the screen.
        tap = GameObject::Create("TapOutside")->AddComponent<TapOutsideUI>();
        tap->OnOutsideUITap.Add([this] { ++fired; });
        // A button in the top-left corner of the screen.
        RectTransform* rt = MakeRect("Button", nullptr, Vector2(200, 200));
        // Anchor and pivot share the top-left corner, so the button hangs inwards from it. On a
        // 1920 by 1080 screen the point (0.02, 0.98) is about 38 pixels in and 22 down, well
        // within 200 by 200.
        rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
        rt->SetPivot(Vector2(0, 1));
        rt->SetAnchoredPosition(Vector2(0, 0));
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<Button>();
        StepFrames(1);
    }

    // Fractions start at the bottom-left corner, so ny near 1 is the top of the screen.
    static Vector2 At(float nx, float ny) {
        return Vector2(nx * float(Screen::width), ny * float(Screen::height));
    }

    void Release(std::initializer_list<int> fingers) {
        for (int f : fingers) Input::TouchUp(f, Vector2(0, 0));
        // Stepped so that the lift is processed before the same finger goes down again.
        StepFrames(2);
    }

    TapOutsideUI* tap = nullptr;
    int fired = 0;
};

TEST_F(TapOutsideTest, FiresOnlyForNewTouchesInsideTheArea) {
    struct Case {
        Rect area;
        Vector2 point; // normalised
        bool fires;
    };
    // The area is half-open: x = 0.5 belongs to the area that starts at 0.5 and not to the one
    // that ends there, so two areas side by side do not both fire for one touch.
    const Case cases[] = {
        {Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), true},
        {Rect(0, 0, 0.5f, 1), Vector2(0.25f, 0.5f), true},
        {Rect(0, 0, 0.5f, 1), Vector2(0.75f, 0.5f), false},
        {Rect(0.5f, 0, 0.5f, 1), Vector2(0.5f, 0.5f), true}, // left edge included
        {Rect(0, 0, 0.5f, 1), Vector2(0.5f, 0.5f), false},   // right edge excluded
        {Rect(0, 0.5f, 1, 0.5f), Vector2(0.5f, 0.5f), true}, // bottom edge included
        {Rect(0, 0, 1, 0.5f), Vector2(0.5f, 0.5f), false},   // top edge excluded
        {Rect(0, 0, 1, 1), Vector2(0.02f, 0.98f), false},    // over the button
    };
    for (const auto& c : cases) {
        fired = 0;
        tap->TouchArea = c.area;
        Input::TouchDown(0, At(c.point.x, c.point.y));
        StepFrames(3); // held: only the frame it began counts
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.area.x << "," << c.area.width << " at " << c.point.x;
        Release({0});
    }
}

TEST_F(TapOutsideTest, OnceOnlyFiresForTheFirstQualifyingTouchForEver) {
    tap->onlyOnce = true;
    // Both fingers qualify on the same frame; without onlyOnce they would fire twice, as the next
    // test shows.
    Input::TouchDown(0, At(0.5f, 0.5f));
    Input::TouchDown(1, At(0.6f, 0.5f));
    StepFrames(1);
    EXPECT_EQ(fired, 1);
    Release({0, 1});
    Input::TouchDown(0, At(0.5f, 0.5f));
    StepFrames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TapOutsideTest, TwoNewFingersFireTwice) {
    Input::TouchDown(0, At(0.5f, 0.5f));
    Input::TouchDown(1, At(0.6f, 0.5f));
    StepFrames(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(TapOutsideTest, ScanStopsAtATouchOverTheInterfaceOrAnOlderTouch) {
    // Touches are scanned in order and the scan ends at the first one over the interface, so
    // finger 1 does not fire although it would on its own.
    Input::TouchDown(0, At(0.02f, 0.98f)); // on the button
    Input::TouchDown(1, At(0.5f, 0.5f));
    StepFrames(1);
    EXPECT_EQ(fired, 0);
    Release({0, 1});

    Input::TouchDown(0, At(0.7f, 0.5f));
    StepFrames(1);
    EXPECT_EQ(fired, 1);
    Input::TouchDown(1, At(0.5f, 0.5f)); // finger 0 is still down from an earlier frame
    StepFrames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(WidgetsTest, ToggleHelperAppliesTheStateAtStartAndFollowsChanges) {
    GameObject* on = GameObject::Create("On");
    GameObject* off = GameObject::Create("Off");
    // Both objects start opposite to what the toggle asks for, so each has to be switched for the
    // test to pass.
    on->SetActive(false);
    Toggle* toggle = nullptr;
    {
        BuildScope scope;
        RectTransform* rt = MakeRect("Toggle", nullptr);
        toggle = rt->gameObject()->AddComponent<Toggle>();
        // No change event is sent, so the first switch can come only from the helper reading the
        // state when it starts.
        toggle->SetIsOnWithoutNotify(true);
        auto* helper = rt->gameObject()->AddComponent<ToggleHelper>();
        helper->toggleOn = {on};
        helper->toggleOff = {off};
    }
    StepFrames(1);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // No frame is stepped after this: the helper reacts within the change event itself.
    toggle->SetIsOn(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

} // namespace
} // namespace Grimward
