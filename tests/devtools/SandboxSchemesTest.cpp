// The combat sandbox's panel and its two alternative control schemes, on the real hero.
#include "tests/combat/HeroTestRig.h"

#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/ui/VirtualJoystick.h"
#include "game/content/PlaceholderSprites.h"
#include "game/devtools/ArcheroInput.h"
#include "game/devtools/CombatSandboxOptions.h"
#include "game/devtools/VaingloryInput.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Grimward;

namespace {

// The fixture puts the stick scheme and the tap-to-move scheme on the rig's hero beside its own
// touch input, and wires them, a stick, a camera and six camera rigs to the panel. Both added
// schemes start disabled; a test picks one through options->SetControls, or enables it directly,
// then feeds it with Drag and Release or with Tap.
class SandboxSchemes : public HeroTesting::HeroRig {
protected:
    void SetUp() override {
        HeroRig::SetUp();
        GameObject* hudGo = GameObject::Create("Canvas");
        auto* canvasRt = hudGo->AddComponent<RectTransform>();
        hudGo->AddComponent<Canvas>();
        GameObject* area = GameObject::Create("Joystick", canvasRt);
        auto* areaRt = area->AddComponent<RectTransform>();
        areaRt->SetAnchors({0, 0}, {1, 1});
        areaRt->SetSizeDelta({0, 0});
        GameObject* bgGo = GameObject::Create("Background", areaRt);
        auto* bgRt = bgGo->AddComponent<RectTransform>();
        // With both anchors in one corner the size delta is the absolute size, 300 by 300. Drag
        // reads the resulting world rectangle instead of these numbers, so the layout can change
        // without touching the tests.
        bgRt->SetAnchors({0, 0}, {0, 0});
        bgRt->SetSizeDelta({300, 300});
        bgRt->SetAnchoredPosition({300, 300});
        auto* bg = bgGo->AddComponent<Image>();
        GameObject* knobGo = GameObject::Create("Knob", bgRt);
        knobGo->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
        stick = area->AddComponent<VirtualJoystick>();
        stick->ImgBg = bg;
        stick->ImgJoystick = knobGo->AddComponent<Image>();

        GameObject* cameraGo = GameObject::Create("Main Camera");
        cameraGo->tag = "MainCamera";
        camera = cameraGo->AddComponent<Camera>();
        cameraGo->transform()->SetPosition(Vector3(0, 20, 0));
        cameraGo->transform()->SetRotation(Quaternion::Euler(90, 0, 0)); // straight down, +z up the screen

        GameObject* heroGo = hero->gameObject();
        touch = heroGo->GetComponent<TouchInput>();
        archero = heroGo->AddComponent<ArcheroInput>();
        archero->joystick = stick;
        // Disabled before the first frame is stepped, so neither added scheme drives the hero
        // until a test chooses it.
        archero->SetEnabled(false);
        vg = heroGo->AddComponent<VaingloryInput>();
        vg->SetEnabled(false);
        GameObject* markGo = GameObject::Create("Mark");
        mark = markGo->AddComponent<ParticleSystem>();
        // Off, so that a playing marker in a test can only be the result of a tap.
        mark->main.playOnAwake = false;
        vg->targetPositionMark = mark;

        GameObject* panel = GameObject::Create("Panel");
        options = panel->AddComponent<CombatSandboxOptions>();
        options->touchInput = touch;
        options->joyscticInput = archero;
        options->vgInput = vg;
        options->joystick = area;
        options->changeWeaponButton = GameObject::Create("ChangeWeaponButton");
        options->changeWeaponGroup = GameObject::Create("ChangeWeaponGroup");
        // Indexes 0 to 5, hidden at first. The camera test relies on six rigs: its id 5 is the
        // last valid one and its id 9 matches none.
        for (int i = 0; i < 6; ++i) {
            GameObject* rig = GameObject::Create("Rig" + std::to_string(i));
            rig->SetActive(false);
            options->cameras.emplace_back(rig);
        }
        // Read before any added scheme runs, because a running one holds this speed at zero. The
        // tests compare the restored speed with this value.
        baseSpeed = hero->rootMotion->baseSpeed;
        StepFrames(1);
    }

    // The stick pressed at its centre and dragged by `input` (x right, z up, in half-sizes).
    void Drag(Vector3 input) {
        PointerEventData data;
        const Rect r = stick->ImgBg->rectTransform()->worldRect();
        data.position = Vector2(r.x + r.width / 2, r.y + r.height / 2);
        // Pressed only when not held already, so a second Drag moves the held stick on instead of
        // starting a new press.
        if (!stick->pressed()) stick->OnPointerDown(data);
        // The offset is in half-sizes: on a rectangle 300 wide, input.x of 0.3 puts the pointer 45
        // to the right of the centre.
        data.position += Vector2(input.x * r.width / 2, input.z * r.height / 2);
        stick->OnDrag(data);
    }
    // With dragged false a press comes first and no OnDrag follows it, which makes a tap.
    // Otherwise only the lift is sent, so an earlier Drag must have pressed the stick.
    void Release(bool dragged = true) {
        PointerEventData data;
        if (!dragged) stick->OnPointerDown(data);
        stick->OnPointerUp(data);
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }
    // Sets phase and position only; the other fields keep their defaults, so successive touches of
    // a gesture look like the same finger.
    static Touch T(TouchPhase phase, Vector2 position) {
        Touch t;
        t.phase = phase;
        t.position = position;
        return t;
    }
    // Two calls, because one call takes the touches of one moment. The position does not change
    // between them, so the drag threshold is not reached, and no frame passes in between.
    void Tap(Vector2 at) {
        vg->HandleTouches({T(TouchPhase::Began, at)});
        vg->HandleTouches({T(TouchPhase::Ended, at)});
    }
    // Adds a box for the tap to hit. It is centred one unit up and two high, so it reaches from
    // the ground to y = 2, and the tests aim at its middle, y = 1.
    Enemy* Target(Vector3 at) {
        Enemy* enemy = AddEnemy(at);
        auto* box = enemy->gameObject()->AddComponent<BoxCollider>();
        box->size = Vector3(1.5f, 2, 1.5f);
        box->center = Vector3(0, 1, 0);
        return enemy;
    }
    // Reads the hero's pressed flag instead of counting bullets, so the checks do not depend on
    // the weapon's rate of fire.
    bool Shooting() const { return hero->m_shootPressed; }
    // A million points of damage, meant to exceed any health in one hit. Callers check the effect
    // of the death straight after, with no frame between.
    void Kill(Enemy* enemy) { enemy->damageable->TakeDamage(Damage(1e6f)); }

    VirtualJoystick* stick = nullptr;
    Camera* camera = nullptr;
    TouchInput* touch = nullptr;
    ArcheroInput* archero = nullptr;
    VaingloryInput* vg = nullptr;
    ParticleSystem* mark = nullptr;
    CombatSandboxOptions* options = nullptr;
    float baseSpeed = 0;
};

} // namespace

TEST_F(SandboxSchemes, SetControlsLeavesExactlyOneSchemeAndItsControls) {
    struct Case {
        int id;
        bool touch, joystickScheme, tapToMove, autofire, fireOnRelease, stick, button, group;
    };
    // Ids 1 and 2 share the stick scheme and differ in fireOnRelease; 3 and 4 share tap-to-move
    // and differ in autofire. Ids 5 and -1 belong to no scheme and must leave everything off, the
    // weapon controls included.
    const Case cases[] = {
        {0, true, false, false, false, false, false, true, false},
        {1, false, true, false, false, false, true, true, false},
        {2, false, true, false, false, true, true, true, false},
        {3, false, false, true, false, false, false, false, true},
        {4, false, false, true, true, false, false, false, true},
        {5, false, false, false, false, false, false, false, false},
        {-1, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Starting from 4 makes the resets visible: case 3 must clear autofire again, and case 0
        // must swap the weapon group back for the button.
        options->SetControls(4); // whatever ran before is reset
        options->SetControls(c.id);
        EXPECT_EQ(touch->enabled(), c.touch) << c.id;
        EXPECT_EQ(archero->enabled(), c.joystickScheme) << c.id;
        EXPECT_EQ(vg->enabled(), c.tapToMove) << c.id;
        EXPECT_EQ(vg->autofire, c.autofire) << c.id;
        EXPECT_EQ(archero->m_fireOnRelease, c.fireOnRelease) << c.id;
        EXPECT_EQ(options->joystick->activeSelf(), c.stick) << c.id;
        EXPECT_EQ(options->changeWeaponButton->activeSelf(), c.button) << c.id;
        EXPECT_EQ(options->changeWeaponGroup->activeSelf(), c.group) << c.id;
    }
}

TEST_F(SandboxSchemes, SwitchingFromAutofireToPlainTapToMove) {
    AddEnemy(Vector3(0, 0, 8));
    options->SetControls(4);
    StepFrames(2);
    EXPECT_TRUE(Shooting()) << "autofire with no finger down and an enemy targeted";
    options->SetControls(3);
    // Cleared by hand, so that a pressed flag three frames later could only have been set by the
    // scheme itself.
    hero->ShootPressed(false);
    StepFrames(3);
    EXPECT_TRUE(vg->enabled());
    EXPECT_FALSE(vg->autofire);
    EXPECT_FALSE(Shooting()) << "without autofire nothing fires on its own";
}

TEST_F(SandboxSchemes, FireOnTapThenFireOnRelease) {
    AddEnemy(Vector3(0, 0, 8));
    options->SetControls(1);
    StepFrames(1);
    Release(false); // a tap: pressed and let go without a drag
    EXPECT_TRUE(Shooting()) << "a tap fires";

    options->SetControls(2);
    // The tap above left the flag set; without clearing it the check for a held stick would see
    // the old press.
    hero->ShootPressed(false);
    Drag(Vector3(0, 0, 0.8f));
    StepFrames(2);
    EXPECT_FALSE(Shooting()) << "held: no fire";
    // The stick is still held from Drag, so this presses it once more and lifts it. The fire then
    // comes from the next frame's update, hence the step before the check.
    Release(false);
    StepFrames(1);
    EXPECT_TRUE(Shooting()) << "let go while an enemy is targeted: fire";
    hero->ShootPressed(false);
    Release(false); // another tap: no longer subscribed
    // Checked before any frame runs: a handler still listening for taps would have fired inside
    // Release, while the per-frame check has not had its turn yet. One step later that check sets
    // the flag again.
    EXPECT_FALSE(Shooting()) << "a tap no longer fires by itself";
    StepFrames(1);
    EXPECT_TRUE(Shooting()) << "the released stick keeps the fire on";
}

TEST_F(SandboxSchemes, FireOnReleaseWantsALivingTarget) {
    archero->SetEnabled(true);
    // Switched on directly, without the panel. The stick is never touched in this test and counts
    // as released, so the target alone decides: none, then a living one, then a dead one.
    archero->FireOnRelease(true);
    StepFrames(2);
    EXPECT_FALSE(Shooting()) << "nothing to shoot at";
    Enemy* enemy = AddEnemy(Vector3(0, 0, 8));
    StepFrames(2);
    EXPECT_TRUE(Shooting());
    Kill(enemy);
    StepFrames(2);
    EXPECT_FALSE(Shooting()) << "a dead enemy is no target";
}

TEST_F(SandboxSchemes, FireOnReleaseChosenBeforeTheSchemeFirstRuns) {
    // The scene's own choice is off; the panel's pick before the first frame must stand.
    options->SetControls(2);
    AddEnemy(Vector3(0, 0, 8));
    StepFrames(2);
    // Checked after two frames, so that the scheme's own start-up has run and could have
    // overwritten the choice.
    EXPECT_TRUE(archero->m_fireOnRelease);
    EXPECT_TRUE(Shooting());
}

TEST_F(SandboxSchemes, SetCameraShowsOneRigAndSetsTheStickSpace) {
    struct Case {
        int id;
        std::optional<JoystickSpace> space; // none: unchanged
    };
    // Id 5 has a rig but leaves the stick space alone; id 9 has neither, so every rig must be
    // hidden.
    const Case cases[] = {{0, JoystickSpace::Self}, {1, JoystickSpace::Back}, {2, JoystickSpace::Back},
                          {3, JoystickSpace::Side}, {4, JoystickSpace::Side}, {5, std::nullopt},
                          {9, std::nullopt}};
    for (const Case& c : cases) {
        // Two starting values are needed: from Self alone, id 0 would pass even if SetCamera never
        // wrote the space, and from Side alone, ids 3 and 4 would.
        for (JoystickSpace before : {JoystickSpace::Self, JoystickSpace::Side}) {
            archero->joystickSpace = before;
            options->SetCamera(c.id);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(options->cameras[size_t(i)]->activeSelf(), i == c.id) << c.id << " rig " << i;
            // A case without a space expects the value set just before the call.
            EXPECT_EQ(archero->joystickSpace, c.space.value_or(before)) << c.id;
        }
    }
}

TEST_F(SandboxSchemes, StickDirectionInEachSpace) {
    GameObject* probe = GameObject::Create("Probe");
    // A quarter turn sets the probe's axes apart from the world's, so a Self direction cannot pass
    // for a Back one.
    probe->transform()->SetRotation(Quaternion::Euler(0, 90, 0)); // facing +x, its right is -z
    struct Case {
        JoystickSpace space;
        Vector3 input, expected;
    };
    // Self follows the probe, Back the world axes, and Side is turned a quarter from Back: stick
    // up gives -x, stick right gives +z. The 0.3 input comes out with length 1, so the deflection
    // is dropped, and a zero input stays zero instead of being normalised.
    const Case cases[] = {
        {JoystickSpace::Self, {0, 0, 1}, {1, 0, 0}},    {JoystickSpace::Self, {1, 0, 0}, {0, 0, -1}},
        {JoystickSpace::Back, {0, 0, 0.3f}, {0, 0, 1}}, {JoystickSpace::Back, {-1, 0, 0}, {-1, 0, 0}},
        {JoystickSpace::Side, {0, 0, 1}, {-1, 0, 0}},   {JoystickSpace::Side, {1, 0, 0}, {0, 0, 1}},
        {JoystickSpace::Side, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 d = ArcheroInput::Direction(c.space, c.input, *probe->transform());
        EXPECT_NEAR(d.x, c.expected.x, 1e-4f) << int(c.space);
        EXPECT_NEAR(d.y, c.expected.y, 1e-4f) << int(c.space);
        EXPECT_NEAR(d.z, c.expected.z, 1e-4f) << int(c.space);
    }
}

TEST_F(SandboxSchemes, TheStickMovesTheHeroAtAFixedSpeedWhateverTheDeflection) {
    options->SetControls(1);
    archero->joystickSpace = JoystickSpace::Back;
    for (float deflection : {0.3f, 1.0f}) {
        Drag(Vector3(deflection, 0, 0)); // to the world's right
        // Two frames pass before the measurement starts, which keeps the start of the movement out
        // of it.
        StepFrames(2);
        const Vector3 from = Position();
        const float t0 = Time::time;
        StepFrames(30);
        const float moved = Position().x - from.x;
        // Both deflections are held to the same distance, speed times the game time that really
        // passed. The tolerance leaves room for a step applied a frame late.
        EXPECT_NEAR(moved, archero->speed * (Time::time - t0), 0.35f) << deflection;
        EXPECT_NEAR(Position().z, from.z, 0.3f) << deflection;
        EXPECT_TRUE(hero->runPressed());
        EXPECT_EQ(hero->rootMotion->baseSpeed, 0.0f) << "the animations do not move the hero";
        // Lets go, so that the next Drag begins with a fresh press.
        Release();
    }
    StepFrames(1); // the last frame's step is still applied
    const Vector3 rest = Position();
    StepFrames(10);
    EXPECT_NEAR(Vector3::Distance(rest, Position()), 0, 0.05f) << "a centred stick stands";
    EXPECT_FALSE(hero->runPressed());
}

TEST_F(SandboxSchemes, SwitchingAwayRestoresTheRootMotionSpeed) {
    for (int scheme : {1, 2, 3, 4}) {
        options->SetControls(scheme);
        StepFrames(2);
        // The stick schemes hold the speed at zero as soon as they run, with no input. For the
        // tap-to-move schemes a walk is started first.
        if (scheme >= 3) Tap(ScreenOf(Vector3(4, 0, 4)));
        StepFrames(2);
        EXPECT_EQ(hero->rootMotion->baseSpeed, 0.0f) << scheme;
        options->SetControls(0);
        StepFrames(60); // a walk under way finishes first
        EXPECT_EQ(hero->rootMotion->baseSpeed, baseSpeed) << scheme;
    }
}

TEST_F(SandboxSchemes, AStickTakenDuringAWalkStillGivesTheSpeedBack) {
    options->SetControls(3);
    StepFrames(1);
    Tap(ScreenOf(Vector3(0, 0, 12)));
    StepFrames(3);
    // The walk must be under way here, or the switch below would not make the two schemes overlap.
    ASSERT_TRUE(vg->m_run);
    options->SetControls(1); // the walk goes on under the stick scheme
    // Long enough for the walk to end while the stick scheme is on. Its end must not give the
    // speed back yet. The stick scheme also started with the speed already at zero, so restoring
    // the value it found would leave the hero at zero for good.
    StepFrames(90);
    EXPECT_FALSE(vg->m_run);
    EXPECT_EQ(hero->rootMotion->baseSpeed, 0.0f) << "the stick holds it";
    options->SetControls(0);
    StepFrames(1);
    EXPECT_EQ(hero->rootMotion->baseSpeed, baseSpeed);
}

TEST_F(SandboxSchemes, TapWalksThereAndADragPastTheThresholdSwipes) {
    options->SetControls(3);
    StepFrames(1);
    const float threshold = vg->m_pixelDragThreshold;
    // The threshold scales with pixel density: it equals the default at 160 dpi and is twice that
    // at 320.
    EXPECT_FLOAT_EQ(threshold, VaingloryInput::kDefaultDragThreshold * Screen::dpi / 160.0f);

    // A drag shorter than the threshold, then the release: a tap.
    const Vector2 at = ScreenOf(Vector3(3, 0, 5));
    vg->HandleTouches({T(TouchPhase::Began, at)});
    vg->HandleTouches({T(TouchPhase::Moved, at + Vector2(threshold * 0.8f, 0))});
    vg->HandleTouches({T(TouchPhase::Ended, at + Vector2(threshold * 0.8f, 0))});
    EXPECT_TRUE(vg->m_run);
    EXPECT_TRUE(hero->runPressed());
    EXPECT_NEAR(mark->transform()->position().y, VaingloryInput::kMarkHeight, 1e-4f);
    EXPECT_TRUE(mark->isPlaying());
    // Taken from the marker and not from the tapped point, because the finger moved 0.8 of the
    // threshold before it was lifted.
    const Vector3 target = mark->transform()->position();
    // Stops as soon as the walk ends; the 120 frames only keep a walk that never ends from hanging
    // the test.
    for (int i = 0; i < 120 && vg->m_run; ++i) StepFrames(1);
    EXPECT_FALSE(vg->m_run);
    EXPECT_FALSE(hero->runPressed());
    EXPECT_NEAR(Position().x, target.x, 0.3f);
    EXPECT_NEAR(Position().z, target.z, 0.3f);

    // Past the threshold: a swipe, and the later release neither walks nor fires.
    const Vector2 from = ScreenOf(Position() + Vector3(0, 0, 2));
    vg->HandleTouches({T(TouchPhase::Began, from)});
    vg->HandleTouches({T(TouchPhase::Moved, from + Vector2(0, threshold * 6))});
    // The swipe gives up the touch while the finger is still down, and that is why the Ended below
    // finds nothing to act on.
    EXPECT_FALSE(vg->m_trackTouch);
    vg->HandleTouches({T(TouchPhase::Ended, from + Vector2(0, threshold * 6))});
    EXPECT_FALSE(vg->m_run);
    // The slide may begin some frames after the swipe, so the state is awaited for up to 20
    // frames.
    EXPECT_TRUE(StepUntilIn("Slide", 20)) << "the swipe slides";
}

TEST_F(SandboxSchemes, ANewTapDuringAWalkTurnsItTowardsTheNewPoint) {
    options->SetControls(3);
    StepFrames(1);
    Tap(ScreenOf(Vector3(0, 0, 20)));
    // Ten frames cover only a small part of the 20 units, so the second tap arrives in mid-walk.
    StepFrames(10);
    ASSERT_TRUE(vg->m_run);
    // Straight to the side of where the hero is now. If the first walk went on as well, z would
    // keep growing and the last check would fail.
    const Vector3 second(6, 0, Position().z);
    Tap(ScreenOf(second));
    EXPECT_NEAR(mark->transform()->position().x, second.x, 0.2f) << "the marker moves";
    EXPECT_NEAR(mark->transform()->position().z, second.z, 0.2f);
    for (int i = 0; i < 150 && vg->m_run; ++i) StepFrames(1);
    EXPECT_NEAR(Position().x, second.x, 0.3f);
    EXPECT_NEAR(Position().z, second.z, 0.3f) << "the first walk was stopped";
}

TEST_F(SandboxSchemes, TapAnEnemyFiresUntilItDies) {
    options->SetControls(3);
    StepFrames(1);
    // Six units apart with boxes 1.5 wide, so a tap on one cannot touch the other.
    Enemy* first = Target(Vector3(-3, 0, 10));
    Enemy* second = Target(Vector3(3, 0, 10));
    Tap(ScreenOf(Vector3(-3, 1, 10)));
    EXPECT_EQ(vg->m_currentEnemy.get(), first);
    EXPECT_TRUE(Shooting());
    EXPECT_FALSE(vg->m_run) << "a tap on an enemy does not walk";

    // The second enemy takes over: the first one's death no longer stops the fire.
    Tap(ScreenOf(Vector3(3, 1, 10)));
    EXPECT_EQ(vg->m_currentEnemy.get(), second);
    // Switching targets must also drop the link to the first enemy's death, otherwise this kill
    // would stop the fire aimed at the second.
    Kill(first);
    EXPECT_TRUE(Shooting());
    Kill(second);
    // No frame is stepped after the kill, so the fire has to stop within the death itself and not
    // at a later update.
    EXPECT_FALSE(Shooting());
    EXPECT_EQ(vg->m_currentEnemy.get(), nullptr);
}

TEST_F(SandboxSchemes, AutofireStopsForAnyFinger) {
    options->SetControls(4);
    AddEnemy(Vector3(0, 0, 8));
    StepFrames(2);
    // An empty list stands for no finger on the screen.
    vg->HandleTouches({});
    EXPECT_TRUE(Shooting());
    // Five pixels inside two opposite corners, to show that the place of the finger does not
    // matter.
    for (Vector2 at : {Vector2(5, 5), Vector2(float(Screen::width) - 5, float(Screen::height) - 5)}) {
        // A resting finger is enough; the fire must not wait for a new touch to begin.
        vg->HandleTouches({T(TouchPhase::Stationary, at)});
        EXPECT_FALSE(Shooting()) << at.x;
        vg->HandleTouches({});
        EXPECT_TRUE(Shooting());
    }
}
