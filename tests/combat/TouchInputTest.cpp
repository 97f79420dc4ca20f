/*
 * Feeds injected touches to the hero's touch input and reads the outcome from the animator: the
 * Run and Shoot bools and the state entered after a swipe. Touches injected before a frame step
 * are handled together in that frame, so the grouping of touches into frames is part of what a
 * case describes. The last test needs no hero: it calls the finger tracking helper directly and
 * advances the input frames by hand.
 */
#include "tests/combat/HeroTestRig.h"

#include "game/combat/input/InputHelper.h"
#include "game/combat/input/TouchInput.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

#include <optional>
#include <vector>

using namespace HeroTesting;

namespace {

// A 320 dots-per-inch screen: the default 20-point threshold is 40 pixels.
class TouchInputTest : public HeroRig {
protected:
    void BeforeHero() override { Screen::dpi = 320.0f; }

    // Takes fractions of the screen, so the cases hold at other resolutions; y grows upwards, 0.8
    // being in the upper part.
    static Vector2 At(float fx, float fy) {
        return {fx * static_cast<float>(Screen::width), fy * static_cast<float>(Screen::height)};
    }
    TouchInput* touch() const { return hero->gameObject()->GetComponent<TouchInput>(); }
};

struct Step {
    int finger;
    TouchPhase phase;
    Vector2 position;
};

TEST_F(TouchInputTest, ZonesAndReleases) {
    // The halving is done in whole pixels before the cast: a width of 1081 would give 540, not
    // 540.5.
    const float midX = static_cast<float>(Screen::width / 2);
    const float midY = static_cast<float>(Screen::height / 2);
    struct Case {
        const char* what;
        std::vector<std::vector<Step>> frames; // touches injected before each frame
        bool run, shoot;
    };
    const Vector2 left = At(0.25f, 0.25f), right = At(0.75f, 0.25f), up = At(0.25f, 0.8f);
    // A case lists its frames, then the Run and Shoot values expected after the last one. In the
    // final case finger 1 is still down at the end, yet it does not take over the fire when finger
    // 0 lifts.
    const Case cases[] = {
        {"left half runs", {{{0, TouchPhase::Began, left}}}, true, false},
        {"right half fires", {{{0, TouchPhase::Began, right}}}, false, true},
        {"the exact middle is the left half", {{{0, TouchPhase::Began, Vector2(midX, 10)}}}, true, false},
        {"half the height is the lower part",
         {{{0, TouchPhase::Began, Vector2(midX + 50, midY)}}},
         false,
         true},
        {"the upper part starts nothing", {{{0, TouchPhase::Began, up}}}, false, false},
        {"an upper touch does not hide the others of its frame",
         {{{0, TouchPhase::Began, up}, {1, TouchPhase::Began, left}, {2, TouchPhase::Began, right}}},
         true,
         true},
        {"lifting releases",
         {{{0, TouchPhase::Began, left}, {1, TouchPhase::Began, right}},
          {{0, TouchPhase::Ended, left}, {1, TouchPhase::Ended, right}}},
         false,
         false},
        {"a cancelled touch releases too",
         {{{0, TouchPhase::Began, left}, {1, TouchPhase::Began, right}},
          {{0, TouchPhase::Canceled, left}, {1, TouchPhase::Canceled, right}}},
         false,
         false},
        {"a second fire finger is ignored and the first one's lift stops fire",
         {{{0, TouchPhase::Began, right}},
          {{1, TouchPhase::Began, At(0.8f, 0.3f)}},
          {{0, TouchPhase::Ended, right}}},
         false,
         false},
    };
    for (const auto& c : cases) {
        // Some cases end with fingers still down, so the injected touches, the component's own
        // tracking and the hero's two pressed states are all cleared, and a frame is stepped,
        // before the next case.
        Input::Reset();
        touch()->Reset();
        hero->RunPressed(false);
        hero->ShootPressed(false);
        StepFrames(1);
        for (const auto& frame : c.frames) {
            for (const Step& s : frame) Input::InjectTouch(s.finger, s.phase, s.position);
            StepFrames(1);
        }
        EXPECT_EQ(animator->GetBool("Run"), c.run) << c.what;
        EXPECT_EQ(animator->GetBool("Shoot"), c.shoot) << c.what;
    }
}

TEST_F(TouchInputTest, ALiftedRunFingerSwipesPastTheThreshold) {
    struct Case {
        const char* what;
        Vector2 drag;
        const char* state; // entered after the lift
    };
    // With the threshold at 40 pixels, a drag of 30 falls short and one of 50 passes; the
    // direction then chooses between slide and dodge.
    const Case cases[] = {
        {"30 pixels only stops running", Vector2(0, 30), "Idle"},
        {"50 pixels up slides", Vector2(0, 50), "Slide"},
        {"50 pixels down dodges", Vector2(0, -50), "Dodge"},
        {"50 pixels sideways dodges", Vector2(50, 0), "Dodge"},
    };
    for (const auto& c : cases) {
        Input::Reset();
        // Each case starts from the same spot, and waits for Idle so that the slide or dodge of
        // the case before is over.
        hero->transform()->SetPosition(Vector3(1, 0, 20));
        ASSERT_TRUE(StepUntilIn("Idle")) << c.what;
        const Vector2 from = At(0.2f, 0.3f);
        Input::TouchDown(0, from);
        // Touch, drag and lift get a frame each, so the finger is already tracked as the run
        // finger before it moves.
        StepFrames(1);
        ASSERT_TRUE(animator->GetBool("Run")) << c.what;
        Input::TouchMove(0, from + c.drag);
        StepFrames(1);
        Input::TouchUp(0, from + c.drag);
        StepFrames(1);
        // Lifting ends the run whether or not the drag counts as a swipe.
        EXPECT_FALSE(animator->GetBool("Run")) << c.what;
        EXPECT_FALSE(touch()->m_trackRun) << c.what;
        EXPECT_TRUE(StepUntilIn(c.state, 20)) << c.what << " in " << State();
    }
}

TEST(InputHelperTest, TrackTouchFollowsOneFingerUntilItLiftsOrVanishes) {
    // There is no fixture here to clean up, so the test resets the global input itself, before and
    // after.
    engine::Input::Reset();
    bool tracking = false;
    int finger = -1;
    std::optional<Touch> touch;
    EXPECT_FALSE(InputHelper::TrackTouch(tracking, finger, touch, false));
    EXPECT_FALSE(touch.has_value());

    engine::Input::TouchDown(3, Vector2(100, 100));
    // Makes the injected touches current without stepping the engine.
    engine::Input::BeginFrame();
    EXPECT_TRUE(InputHelper::TrackTouch(tracking, finger, touch, false));
    EXPECT_EQ(finger, 3);

    engine::Input::TouchDown(4, Vector2(200, 100)); // a second finger does not steal the tracking
    engine::Input::TouchMove(3, Vector2(120, 100));
    engine::Input::BeginFrame();
    EXPECT_TRUE(InputHelper::TrackTouch(tracking, finger, touch, false));
    EXPECT_EQ(touch->fingerId, 3);

    engine::Input::TouchCancel(3);
    engine::Input::BeginFrame();
    // A cancelled finger ends the tracking, and finger 4, still down, is not picked up in the same
    // call.
    EXPECT_FALSE(InputHelper::TrackTouch(tracking, finger, touch, false));
    EXPECT_FALSE(tracking);
    engine::Input::Reset();
}

} // namespace
