// Every control scheme on the real hero: what each input asks of the hero, through the engine's
// input (touches, keys, and the mouse acting as a finger on the drawn joystick and buttons).
#include "tests/combat/HeroTestRig.h"

#include "game/combat/input/AltController.h"
#include "game/combat/ui/ControlScheme.h"
#include "game/combat/ui/JoystickInput.h"
#include "game/combat/input/KeyboardInput.h"
#include "game/combat/ui/MovableButton.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/input/TouchInputAutoRun.h"
#include "game/combat/input/TouchInputDodje.h"
#include "game/combat/input/TouchInputVertical.h"
#include "game/combat/input/TouchRotation.h"
#include "game/combat/input/VirtualButtonsInput.h"
#include "game/combat/ui/VirtualJoystick.h"
#include "game/combat/camera/CameraStates.h"
#include "game/combat/ui/Hud.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>
#include <vector>

using namespace HeroTesting;

namespace {

// A touch, key or mouse event, injected before the frame it belongs to.
struct InputStep {
    // The kind decides which of the other fields count: touches use the finger, phase and
    // position; keys use the key and down; the mouse uses the position and down.
    enum class Kind { Touch, Key, Mouse } kind = Kind::Touch;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    KeyCode key = KeyCode::None;
    bool down = false;
};

InputStep Finger(int finger, TouchPhase phase, Vector2 position) {
    return {InputStep::Kind::Touch, finger, phase, position};
}
InputStep Key(KeyCode key, bool down) {
    InputStep e;
    e.kind = InputStep::Kind::Key;
    e.key = key;
    e.down = down;
    return e;
}
// A mouse step carries both the position and the button, so a drag repeats `down = true` at each
// new point.
InputStep Mouse(Vector2 position, bool down) {
    InputStep e;
    e.kind = InputStep::Kind::Mouse;
    e.position = position;
    e.down = down;
    return e;
}

// Frames of events, then a number of quiet frames; "" waits no state.
struct Script {
    // The outer list has one entry per frame, the inner one that frame's events. An empty inner
    // list is a frame in which the fingers stay as they are, which is how the scripts hold for a
    // time.
    std::vector<std::vector<InputStep>> frames;
    // Extra frames after the last event, for a slide or dodge that the animator enters a little
    // later. They are watched like the others.
    int quietFrames = 0;
};

Script Frames(std::vector<std::vector<InputStep>> f, int quiet = 0) {
    return Script{std::move(f), quiet};
}

// The hero with a HUD and an event system, on a 320 dpi screen (the 20-point drag is 40 pixels).
class ControlSchemeTest : public HeroRig {
protected:
    void BeforeHero() override {
        // Makes the drag threshold 40 pixels, so the 50-pixel swipes below count as swipes on any
        // test machine.
        Screen::dpi = 320.0f;
        Canvas::Install();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void SetUp() override {
        HeroRig::SetUp();
        // The HUD goes to the battle before it is initialised with the hero, and one frame runs
        // before a test looks for its elements.
        hud = BuildHud(nullptr);
        battle->SetHud(hud);
        hud->Init(hero, map, false);
        StepFrames(1);
    }
    void TearDown() override {
        // Fresh switches this static flag on. Left on, the mouse would act as a finger in tests
        // that do not expect it.
        Input::simulateTouchWithMouse = false;
        HeroRig::TearDown();
    }

public:
    // Takes fractions of the screen, with y growing upwards, so the positions do not depend on the
    // resolution: At(0.25f, 0.3f) is in the left half, below the middle.
    static Vector2 At(float fx, float fy) {
        return {fx * static_cast<float>(Screen::width), fy * static_cast<float>(Screen::height)};
    }
    // The screen centre of a HUD element found by path under the HUD.
    Vector2 Centre(const char* path) const {
        Transform* t = hud->transform()->Find(path);
        EXPECT_TRUE(t) << path;
        // The failure is already recorded above. Returning the origin avoids using the null
        // pointer and lets the remaining cases run.
        if (!t) return {};
        const Rect r = static_cast<RectTransform*>(t)->worldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

protected:
    // Clean slate: the hero standing still mid-path, nothing held, no stale input.
    void Fresh(ControlSchemeKind kind) {
        // Lift what the last case left down, with no touch scheme on, so the event system sees every
        // finger go up and no scheme acts on it.
        ControlScheme::Use(hero, ControlSchemeKind::Keyboard, hud);
        for (const engine::Touch& t : Input::touches()) Input::TouchUp(t.fingerId, t.position);
        // The lifts need a frame to be delivered. The reset comes after it, because wiping the
        // touches first would leave the event system with fingers it never saw go up.
        StepFrames(1);
        Input::Reset();
        Input::simulateTouchWithMouse = true;
        hero->transform()->SetPosition(Vector3(1, 0, 20));
        // The scheme under test is switched on only now, when the old fingers are gone, so it
        // cannot react to them.
        ControlScheme::Use(hero, kind, hud);
        // A scheme that was switched off may have left a run or a shot held, and the hero would
        // carry it into the next case.
        hero->RunPressed(false);
        hero->ShootPressed(false);
        StepFrames(1);
        // A slide or dodge from the last case must be over before the script starts, or Play would
        // report it as entered by this one. Like any gtest assert in a helper, it returns from
        // this function only.
        ASSERT_TRUE(StepUntilIn("Idle"));
    }

    // Runs the script and reports whether `state` (if any) was entered on the way, and whether
    // "Shoot" was set in any frame after the first event.
    struct Outcome {
        bool sawState = false;
        bool everShot = false;
    };
    Outcome Play(const Script& s, const std::string& state) {
        Outcome out;
        // Looks once after each frame, so a short state or a moment's fire is caught even if it is
        // over by the end of the script.
        auto look = [&] {
            if (!state.empty() && State() == state) out.sawState = true;
            if (animator->GetBool("Shoot")) out.everShot = true;
        };
        for (const auto& frame : s.frames) {
            for (const InputStep& e : frame) {
                switch (e.kind) {
                case InputStep::Kind::Touch:
                    Input::InjectTouch(e.finger, e.phase, e.position);
                    break;
                case InputStep::Kind::Key:
                    Input::InjectKey(e.key, e.down);
                    break;
                case InputStep::Kind::Mouse:
                    // The position is set before the button, so a press lands at the new point and
                    // not where the pointer was last.
                    Input::InjectMousePosition(e.position);
                    Input::InjectMouseButton(0, e.down);
                    break;
                }
            }
            // The events of a frame are all in before it runs, so two fingers in one inner list
            // land together.
            StepFrames(1);
            look();
        }
        for (int i = 0; i < s.quietFrames; ++i) {
            StepFrames(1);
            look();
        }
        return out;
    }

    Hud* hud = nullptr;
};

struct Case {
    const char* what;
    ControlSchemeKind scheme;
    // A function and not a ready script, because Centre reads the HUD's layout. It is called after
    // Fresh, when the scheme's own controls are in place.
    std::function<Script(ControlSchemeTest&)> script;
    // Read once, after the quiet frames, so a tap that fired for a moment expects `shoot` to be
    // false here.
    bool run, shoot;        // held at the end
    const char* state = ""; // entered on the way ("!Slide": never entered)
    bool everShot = false;  // "Shoot" seen set on the way (taps that fire a moment)
};

} // namespace

TEST_F(ControlSchemeTest, EachSchemeInputReachesTheHero) {
    using K = ControlSchemeKind;
    const Vector2 left = At(0.25f, 0.3f), right = At(0.75f, 0.3f);
    // Both are 50 pixels from the landing point, past the 40-pixel drag threshold.
    const Vector2 up50 = left + Vector2(0, 50), down50 = left + Vector2(0, -50);
    const Case cases[] = {
        // The auto-run scheme: the left finger holds the hero, its lift runs; the right one fires.
        {"autorun: a left finger holds the hero", K::TouchAutoRun,
         [&](auto&) {
             // The key gets the hero running first; otherwise the finger would have nothing to
             // hold back and the case would pass by itself.
             return Frames({{Key(KeyCode::W, true)}, {Finger(0, TouchPhase::Began, left)}});
         },
         false, false},
        {"autorun: lifting the left finger runs", K::TouchAutoRun,
         [&](auto&) {
             return Frames({{Finger(0, TouchPhase::Began, left)}, {Finger(0, TouchPhase::Ended, left)}});
         },
         true, false},
        {"autorun: a cancelled left finger runs too and does not swipe", K::TouchAutoRun,
         [&](auto&) {
             // The finger has moved far enough for a slide when the cancel comes. The run must
             // resume as after a lift, and the 20 quiet frames give a wrong slide time to show.
             return Frames({{Finger(0, TouchPhase::Began, left)},
                            {Finger(0, TouchPhase::Moved, up50)},
                            {Finger(0, TouchPhase::Canceled, up50)}},
                           20);
         },
         true, false, "!Slide"},
        {"autorun: a right finger fires while held", K::TouchAutoRun,
         [&](auto&) { return Frames({{Finger(1, TouchPhase::Began, right)}}); }, false, true},
        {"autorun: a cancelled fire finger stops the fire", K::TouchAutoRun,
         [&](auto&) {
             return Frames({{Finger(1, TouchPhase::Began, right)}, {Finger(1, TouchPhase::Canceled, right)}});
         },
         false, false},
        {"autorun: a second right finger is ignored, its lift keeps the fire", K::TouchAutoRun,
         [&](auto&) {
             // The fire belongs to finger 1. A scheme that reacted to any lift on the right side
             // would stop shooting when finger 2 goes up.
             return Frames({{Finger(1, TouchPhase::Began, right)},
                            {Finger(2, TouchPhase::Began, right + Vector2(60, 0))},
                            {Finger(2, TouchPhase::Ended, right + Vector2(60, 0))}});
         },
         false, true},
        {"autorun: a left swipe up resumes running and slides at the lift", K::TouchAutoRun,
         [&](auto&) {
             return Frames({{Finger(0, TouchPhase::Began, left)},
                            {Finger(0, TouchPhase::Moved, up50)},
                            {Finger(0, TouchPhase::Ended, up50)}},
                           20);
         },
         false, false, "Slide"},
        {"autorun: a finger landing on a HUD control starts nothing", K::TouchAutoRun,
         [&](ControlSchemeTest& t) {
             return Frames({{Finger(0, TouchPhase::Began, t.Centre("WeaponPanel"))}});
         },
         false, false},
        {"autorun: a HUD finger is skipped alone, the next finger of the frame fires", K::TouchAutoRun,
         [&](ControlSchemeTest& t) {
             // Both fingers land in the same frame, with the HUD one first. Giving up on the frame
             // at the first finger would lose the shot.
             return Frames({{Finger(0, TouchPhase::Began, t.Centre("WeaponPanel")),
                             Finger(1, TouchPhase::Began, right)}});
         },
         false, true},
        // The dodge-only scheme: nothing on landing, the lift runs, swipes dodge or slide.
        {"dodge: a right finger never fires", K::TouchDodje,
         [&](auto&) { return Frames({{Finger(1, TouchPhase::Began, right)}}); }, false, false},
        {"dodge: a left finger does not stop the run, its lift runs", K::TouchDodje,
         [&](auto&) {
             return Frames({{Finger(0, TouchPhase::Began, left)}, {Finger(0, TouchPhase::Ended, left)}});
         },
         true, false},
        {"dodge: a left swipe down dodges", K::TouchDodje,
         [&](auto&) {
             // The same movement ends with the hero running, since in this scheme the lift starts
             // the run, swipe or not.
             return Frames({{Finger(0, TouchPhase::Began, left)},
                            {Finger(0, TouchPhase::Moved, down50)},
                            {Finger(0, TouchPhase::Ended, down50)}},
                           20);
         },
         true, false, "Dodge"},
        // One finger anywhere, tap time 0.3 s.
        {"vertical: a 0.2 s tap fires a moment", K::TouchVertical,
         [&](auto&) {
             // The lift comes 6 frames after the landing, 0.2 s at 30 fps and under the 0.3 s tap
             // time. The 3 quiet frames let the short burst end, so Shoot is false at the end but
             // was seen set on the way.
             Script s;
             s.frames.push_back({Finger(0, TouchPhase::Began, right)});
             for (int i = 0; i < 5; ++i) s.frames.push_back({});
             s.frames.push_back({Finger(0, TouchPhase::Ended, right)});
             s.quietFrames = 3;
             return s;
         },
         false, false, "", true},
        {"vertical: a 0.5 s still hold runs", K::TouchVertical,
         [&](auto&) {
             // Fifteen empty frames are half a second, past the tap time, so the finger counts as
             // a hold.
             Script s;
             s.frames.push_back({Finger(0, TouchPhase::Began, left)});
             for (int i = 0; i < 15; ++i) s.frames.push_back({});
             return s;
         },
         true, false},
        {"vertical: the hold stops at the lift", K::TouchVertical,
         [&](auto&) {
             // The same hold as in the case above, with a lift added. In this scheme the run lasts
             // as long as the finger, unlike in the auto-run one.
             Script s;
             s.frames.push_back({Finger(0, TouchPhase::Began, left)});
             for (int i = 0; i < 15; ++i) s.frames.push_back({});
             s.frames.push_back({Finger(0, TouchPhase::Ended, left)});
             return s;
         },
         false, false},
        {"vertical: a cancelled tap does not fire", K::TouchVertical,
         [&](auto&) {
             return Frames({{Finger(0, TouchPhase::Began, right)}, {Finger(0, TouchPhase::Canceled, right)}},
                           3);
         },
         false, false},
        {"vertical: a finger on a HUD control is skipped, the next one of the frame is tracked",
         K::TouchVertical,
         [&](ControlSchemeTest& t) {
             // The finger on the panel must not take the place of the tracked one. The second
             // finger then has to go through the full hold to start the run.
             Script s;
             s.frames.push_back(
                 {Finger(0, TouchPhase::Began, t.Centre("WeaponPanel")), Finger(1, TouchPhase::Began, left)});
             for (int i = 0; i < 15; ++i) s.frames.push_back({});
             return s;
         },
         true, false},
        {"vertical: a drag up slides", K::TouchVertical,
         [&](auto&) {
             // There is no lift in this script: the slide starts from the drag itself.
             return Frames({{Finger(0, TouchPhase::Began, left)}, {Finger(0, TouchPhase::Moved, up50)}}, 20);
         },
         false, false, "Slide"},
        // The keyboard.
        {"keyboard: W runs while held", K::Keyboard, [&](auto&) { return Frames({{Key(KeyCode::W, true)}}); },
         true, false},
        {"keyboard: W released stops", K::Keyboard,
         [&](auto&) {
             return Frames({{Key(KeyCode::W, true)}, {Key(KeyCode::W, false)}});
         },
         false, false},
        {"keyboard: right Shift fires while held", K::Keyboard,
         [&](auto&) { return Frames({{Key(KeyCode::RightShift, true)}}); }, false, true},
        {"keyboard: right Shift released stops the fire", K::Keyboard,
         [&](auto&) {
             return Frames({{Key(KeyCode::RightShift, true)}, {Key(KeyCode::RightShift, false)}});
         },
         false, false},
        {"keyboard: Q slides", K::Keyboard, [&](auto&) { return Frames({{Key(KeyCode::Q, true)}}, 20); },
         false, false, "Slide"},
        {"keyboard: Space dodges back", K::Keyboard,
         [&](auto&) { return Frames({{Key(KeyCode::Space, true)}}, 20); }, false, false, "Dodge"},
        {"keyboard: the keys work beside the touch scheme", K::Touch,
         [&](auto&) { return Frames({{Key(KeyCode::W, true)}}); }, true, false},
        // The drawn buttons, pressed with the mouse acting as finger 0.
        {"buttons: RUN runs while held", K::Buttons,
         [&](ControlSchemeTest& t) { return Frames({{Mouse(t.Centre("ButtonsControls/RunButton"), true)}}); },
         true, false},
        {"buttons: RUN released stops", K::Buttons,
         [&](ControlSchemeTest& t) {
             const Vector2 p = t.Centre("ButtonsControls/RunButton");
             return Frames({{Mouse(p, true)}, {Mouse(p, false)}});
         },
         false, false},
        {"buttons: FIRE fires while held", K::Buttons,
         [&](ControlSchemeTest& t) {
             return Frames({{Mouse(t.Centre("ButtonsControls/FireButton"), true)}});
         },
         false, true},
        {"buttons: STOP stops a run", K::Buttons,
         [&](ControlSchemeTest& t) {
             // W is pressed to start the run and is not released, so STOP has to win over a key
             // that is still down.
             const Vector2 p = t.Centre("ButtonsControls/StopButton");
             return Frames({{Key(KeyCode::W, true)}, {Mouse(p, true)}, {Mouse(p, false)}});
         },
         false, false},
        {"buttons: SLIDE slides", K::Buttons,
         [&](ControlSchemeTest& t) {
             const Vector2 p = t.Centre("ButtonsControls/SlideButton");
             return Frames({{Mouse(p, true)}, {Mouse(p, false)}}, 20);
         },
         false, false, "Slide"},
        {"buttons: a touch off the buttons does nothing", K::Buttons,
         [&](auto&) { return Frames({{Finger(0, TouchPhase::Began, At(0.5f, 0.4f))}}); }, false, false},
    };
    for (const Case& c : cases) {
        Fresh(c.scheme);
        // The script is built here, after Fresh. A leading '!' is skipped, so Play looks for the
        // bare state name and the check below turns the result round.
        const Outcome out = Play(c.script(*this), c.state + (*c.state == '!' ? 1 : 0));
        EXPECT_EQ(animator->GetBool("Run"), c.run) << c.what;
        EXPECT_EQ(animator->GetBool("Shoot"), c.shoot) << c.what;
        if (*c.state == '!') {
            EXPECT_FALSE(out.sawState) << c.what << " entered " << c.state + 1;
        } else if (*c.state) {
            EXPECT_TRUE(out.sawState) << c.what << " never entered " << c.state;
        }
        // False means "not checked" and not "must not shoot", since the cases that hold the fire
        // also see Shoot set.
        if (c.everShot) {
            EXPECT_TRUE(out.everShot) << c.what;
        }
    }
}

TEST_F(ControlSchemeTest, TheJoystickFollowsTheMouseAndSteersTheHero) {
    using K = ControlSchemeKind;
    // The joystick scheme is switched on before the stick is looked up and its events are hooked.
    Fresh(K::Joystick);
    auto* stick = hud->transform()->Find("JoystickControls")->gameObject()->GetComponent<VirtualJoystick>();
    ASSERT_TRUE(stick);
    int released = 0, clicked = 0;
    stick->onJoysticReleased.Add([&] { ++released; });
    stick->onJoysticClicked.Add([&] { ++clicked; });

    struct Drag {
        const char* what;
        // The four pushes that count are 120 pixels long; the short one is about 42 pixels along
        // the diagonal.
        Vector2 offset; // from the landing point, in pixels (the background is 300 wide)
        bool run, shoot;
        const char* state;
    };
    const Drag drags[] = {
        {"up runs", {0, 120}, true, false, ""},
        {"down fires", {0, -120}, false, true, ""},
        {"left slides", {-120, 0}, false, false, "Slide"},
        {"right dodges", {120, 0}, false, false, "Dodge"},
        {"a short push inside the dead zone does nothing", {30, 30}, false, false, ""},
    };
    const Vector2 land = At(0.3f, 0.45f);
    for (const Drag& d : drags) {
        Fresh(K::Joystick);
        // Zeroed after Fresh, so a release caused by the clean-up is not counted for this drag.
        released = clicked = 0;
        Script s;
        s.frames = {
            {Mouse(land, true)}, {Mouse(land + d.offset * 0.5f, true)}, {Mouse(land + d.offset, true)}};
        // Run and Shoot are read straight after the push. Only the slide and the dodge need time
        // to be entered.
        s.quietFrames = *d.state ? 20 : 0;
        const Outcome out = Play(s, d.state);
        EXPECT_TRUE(stick->pressed()) << d.what;
        if (!*d.state) {
            EXPECT_EQ(animator->GetBool("Run"), d.run) << d.what;
            EXPECT_EQ(animator->GetBool("Shoot"), d.shoot) << d.what;
        } else {
            EXPECT_TRUE(out.sawState) << d.what;
        }
        // The button goes up where the pointer already is, followed by one quiet frame for the
        // hero to let go.
        Play({{{Mouse(land + d.offset, false)}}, 1}, "");
        EXPECT_FALSE(stick->pressed()) << d.what;
        EXPECT_FALSE(animator->GetBool("Run")) << d.what << ": the released stick lets go";
        EXPECT_FALSE(animator->GetBool("Shoot")) << d.what;
        EXPECT_EQ(released, 1) << d.what;
        EXPECT_EQ(clicked, 0) << d.what << ": a drag is no click";
    }

    // A press without a drag is a click, and the background came to the finger and went back.
    Fresh(K::Joystick);
    released = clicked = 0;
    RectTransform* bg = stick->ImgBg->rectTransform();
    // Remembered before the press, because the background moves under the finger and must return
    // to exactly this place.
    const Vector2 rest = bg->anchoredPosition();
    Play({{{Mouse(land, true)}}, 0}, "");
    const Rect r = bg->worldRect();
    // Within a pixel: the world rectangle is worked out from the layout, so it need not match the
    // press point exactly.
    EXPECT_NEAR(r.x + r.width / 2, land.x, 1.0f);
    EXPECT_NEAR(r.y + r.height / 2, land.y, 1.0f);
    Play({{{Mouse(land, false)}}, 1}, "");
    EXPECT_EQ(released, 1);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(bg->anchoredPosition().x, rest.x);
    EXPECT_EQ(bg->anchoredPosition().y, rest.y);
}

TEST(VirtualJoystickTest, DirectionsNeedADominantAxisPastTheDeadZone) {
    struct Case {
        Vector3 input;
        bool up, down, left, right;
    };
    // In these vectors x is sideways and z is up and down. The first case has length 0.42, past
    // the dead zone, so it is the equal axes that rule it out. The third has a longer z but only
    // length 0.22.
    const Case cases[] = {
        {{0.3f, 0, 0.3f}, false, false, false, false}, // long enough, but no axis dominates
        {{0.45f, 0, 0.1f}, false, false, false, true},
        {{0.1f, 0, 0.2f}, false, false, false, false}, // inside the dead zone
        {{0, 0, 0.9f}, true, false, false, false},
        {{-0.2f, 0, -0.8f}, false, true, false, false},
        {{-0.7f, 0, 0.3f}, false, false, true, false},
    };
    for (const Case& c : cases) {
        const float offset = c.input.magnitude();
        // The direction functions are given only the vector, so the test adds the dead zone of 0.4
        // itself.
        auto test = [&](bool raw) { return raw && offset > 0.4f; };
        EXPECT_EQ(test(VirtualJoystick::IsUp(c.input)), c.up) << c.input.x << "," << c.input.z;
        EXPECT_EQ(test(VirtualJoystick::IsDown(c.input)), c.down) << c.input.x << "," << c.input.z;
        EXPECT_EQ(test(VirtualJoystick::IsLeft(c.input)), c.left) << c.input.x << "," << c.input.z;
        EXPECT_EQ(test(VirtualJoystick::IsRight(c.input)), c.right) << c.input.x << "," << c.input.z;
    }
}

TEST_F(ControlSchemeTest, SwitchingAwayAndBackLeavesTheDefaultSchemeWorking) {
    using K = ControlSchemeKind;
    const Vector2 left = At(0.25f, 0.3f);
    // Each scheme is entered from the default and left again. Whatever one of them disabled or
    // showed must be undone before the next turn of the loop.
    for (K other : {K::TouchAutoRun, K::TouchDodje, K::TouchVertical, K::Joystick, K::Buttons, K::Keyboard}) {
        Fresh(other);
        EXPECT_EQ(ControlScheme::Current(hero), other) << ControlScheme::Name(other);
        EXPECT_FALSE(hero->gameObject()->GetComponent<TouchInput>()->enabled()) << ControlScheme::Name(other);
        Fresh(K::Touch);
        EXPECT_EQ(ControlScheme::Current(hero), K::Touch);
        // In the default scheme a landing on the left is enough to run, so one frame shows whether
        // its component is working again.
        Play({{{Finger(0, TouchPhase::Began, left)}}, 0}, "");
        EXPECT_TRUE(animator->GetBool("Run")) << "runs again after " << ControlScheme::Name(other);
        // A panel that does not exist counts as hidden too, so Find may return null here.
        EXPECT_FALSE(hud->transform()->Find("JoystickControls") &&
                     hud->transform()->Find("JoystickControls")->gameObject()->activeSelf())
            << "the stick is hidden again";
        EXPECT_FALSE(hud->transform()->Find("ButtonsControls") &&
                     hud->transform()->Find("ButtonsControls")->gameObject()->activeSelf())
            << "the buttons are hidden again";
    }
    // Every scheme's name has to lead back to the same scheme, and a name that belongs to none
    // gives an empty result.
    for (K kind : ControlScheme::kAll) EXPECT_EQ(ControlScheme::Parse(ControlScheme::Name(kind)), kind);
    EXPECT_FALSE(ControlScheme::Parse("gamepad"));
}

TEST_F(ControlSchemeTest, TheScreenShapePicksTheTouchSchemeOnTheHero) {
    struct Case {
        int width, height;
        bool portraitScheme;
    };
    // The screen size is static. It is kept here and put back at the end, so later tests see the
    // size they started with.
    const int w = Screen::width, h = Screen::height;
    auto* orientation = GameObject::Create("Orientation")->AddComponent<Orientation>();
    orientation->hero = hero;
    // The square screen is the edge case: only a height greater than the width selects the
    // portrait scheme.
    for (const Case c : {Case{720, 1280, true}, Case{1280, 720, false}, Case{600, 600, false}}) {
        Screen::width = c.width;
        Screen::height = c.height;
        orientation->SetOrientation();
        EXPECT_EQ(hero->gameObject()->GetComponent<TouchInputVertical>()->enabled(), c.portraitScheme)
            << c.width << "x" << c.height;
        // Exactly one of the two components may be on, or one finger would be handled twice.
        EXPECT_EQ(hero->gameObject()->GetComponent<TouchInput>()->enabled(), !c.portraitScheme)
            << c.width << "x" << c.height;
        EXPECT_EQ(hero->disableBurstFire, c.portraitScheme);
    }
    Screen::width = w;
    Screen::height = h;
}

// These parts work on their own object, so they need the engine but not the hero rig.
class ControlPartsTest : public EngineTest {};

TEST_F(ControlPartsTest, TouchRotationDragTurnsTheObjectAndTheReleaseCoastsToAStop) {
    GameObject* go = GameObject::Create("Viewer");
    auto* rotation = go->AddComponent<TouchRotation>();
    // Limits far outside the test's movement, so the spring back does not disturb the drag and the
    // coast.
    rotation->xMinLimit = -1000;
    rotation->xMaxLimit = 1000;
    constexpr float dt = 1.0f / 30.0f;
    engine::Touch finger;
    finger.phase = TouchPhase::Moved;
    finger.deltaPosition = Vector2(10, 0);
    // The touches and the time step are passed straight in, so no frame has to run and the numbers
    // come out the same each time.
    for (int i = 0; i < 10; ++i) rotation->Step({finger}, dt);
    // 10 pixels a frame at speed 2: 0.8 degrees a frame about the world up.
    EXPECT_NEAR(rotation->x, 8.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::AngleAxis(8, Vector3::up)), 0,
                0.01f);

    // Makes sure the finger left the object with real speed; the decay check would mean little
    // near 0.
    const float speed = rotation->m_Velocity.x;
    ASSERT_GT(speed, 5.0f);
    for (int i = 0; i < 30; ++i) rotation->Step({}, dt);
    EXPECT_NEAR(rotation->m_Velocity.x, speed * 0.135f, speed * 0.01f)
        << "0.135 of the speed left after a second";
    float last = rotation->x;
    // Ten seconds are ample: at 0.135 a second, a speed of 5 is down to about 0.09 after two,
    // under the 0.5 where the coast is cut to zero.
    for (int i = 0; i < 30 * 10; ++i) rotation->Step({}, dt);
    EXPECT_EQ(rotation->m_Velocity.x, 0.0f) << "stopped under 0.5 degrees a second";
    last = rotation->x;
    rotation->Step({}, dt);
    // Exact equality, as a stopped object must not creep on by rounding.
    EXPECT_EQ(rotation->x, last);

    // Past a limit it springs back to it with no finger down.
    rotation->y = 9;
    // Two seconds without a finger. The value starts above yMaxLimit and has to settle on it.
    for (int i = 0; i < 60; ++i) rotation->Step({}, dt);
    EXPECT_NEAR(rotation->y, rotation->yMaxLimit, 0.01f);
}

TEST_F(ControlPartsTest, MovableButtonClicksOnlyWhenThePointerLiftsWhereItWentDown) {
    auto* button = GameObject::Create("Button")->AddComponent<MovableButton>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    struct Case {
        Vector2 lift;
        bool clicks;
    };
    // Taken from the button itself, so the cases stay on the two sides of the limit if the
    // threshold changes.
    const float threshold = float(button->pixelDragThreshold());
    // One pixel less than the threshold is still a click; the threshold itself is already a drag.
    // The last case lifts 60 pixels higher, so vertical movement counts as well.
    for (const Case c : {Case{{100, 100}, true}, Case{{100 + threshold - 1, 100}, true},
                         Case{{100 + threshold, 100}, false}, Case{{100, 160}, false}}) {
        clicks = 0;
        PointerEventData down, up;
        down.position = Vector2(100, 100);
        up.position = c.lift;
        button->OnPointerDown(down);
        button->OnPointerUp(up);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.lift.x << "," << c.lift.y;
    }
    // Down and up at the same point would be a click on an enabled button, so only the disabled
    // state can explain the zero.
    button->SetEnabled(false);
    clicks = 0;
    PointerEventData p;
    button->OnPointerDown(p);
    button->OnPointerUp(p);
    EXPECT_EQ(clicks, 0) << "a disabled button does not click";
}

TEST_F(ControlSchemeTest, TheDragAreaTurnsTheHeroByTheHorizontalMovement) {
    auto* area = GameObject::Create("DragArea")->AddComponent<AltController>();
    area->hero = hero;
    // Starting from no rotation, the angle measured at the end is the turn made by this one drag.
    hero->transform()->SetRotation(Quaternion::identity);
    PointerEventData drag;
    // The 40 pixels of vertical movement are there to show up as a tilt or a larger angle if they
    // were used.
    drag.delta = Vector2(300, 40);
    area->OnDrag(drag);
    // 300 pixels × one 30 fps frame: 10 degrees about the vertical; the vertical movement is ignored.
    EXPECT_NEAR(Quaternion::Angle(hero->transform()->rotation(), Quaternion::AngleAxis(10, Vector3::up)), 0,
                0.01f);
}
