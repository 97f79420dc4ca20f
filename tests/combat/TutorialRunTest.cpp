// The guided battle's three scene pieces: the running hint, the looping timer and the one-shot trigger.
#include "tests/support/TestEnv.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/battle/TutorialRun.h"
#include "game/combat/ui/TutorialTimer.h"
#include "game/combat/battle/TutorialTrigger.h"
#include "game/combat/ui/CombatTimer.h"

#include <string>
#include <vector>

using namespace engine;
using namespace Grimward;

namespace {

// One touch event; overInterface picks the side of the screen it lands on, over the button or
// clear of it.
struct Finger {
    int id;
    TouchPhase phase;
    bool overInterface;
};

class TutorialRunTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An interface button over the left half of the screen.
        GameObject* canvasGo = GameObject::Create("Canvas");
        // The canvas with its raycaster, the event system and the button's image together let a
        // touch be found to be over the interface.
        canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* button = GameObject::Create("Button", canvasGo->transform());
        auto* rt = button->AddComponent<RectTransform>();
        // Anchors from the corner to half the width and full height, with no extra size, make the
        // button cover exactly the left half.
        rt->SetAnchors({0, 0}, {0.5f, 1});
        rt->SetSizeDelta({0, 0});
        button->AddComponent<Image>();

        GameObject* panel = GameObject::Create("Hint");
        hint = panel->AddComponent<TutorialRun>();
        hint->runPressed = Group("RunPressed", panel);
        hint->runHighlight = Group("RunHighlight", panel);
        hint->runNotPressed = Group("RunNotPressed", panel);
        hint->notRunHighlight = Group("NotRunHighlight", panel);
        // The dimmed look the hint starts from, set before the first frame so that the component
        // starts up with it.
        hint->runNotPressed->alpha = 0.5f;
        StepFrames(1);
    }
    // Input and the time scale are global; without this the half speed of the fade test would
    // carry over into later tests.
    void TearDown() override {
        Input::Reset();
        Time::timeScale = 1;
        EngineTest::TearDown();
    }
    static CanvasGroup* Group(const char* name, GameObject* parent) {
        return GameObject::Create(name, parent->transform())->AddComponent<CanvasGroup>();
    }
    // A quarter of the width lies over the button, three quarters lies beside it.
    static Vector2 Where(bool overInterface) {
        const float w = float(Screen::width), h = float(Screen::height);
        return overInterface ? Vector2(w * 0.25f, h * 0.5f) : Vector2(w * 0.75f, h * 0.5f);
    }
    void Frame(const std::vector<Finger>& fingers) {
        // Injected in list order, which matters to the case where a lift and a new touch share a
        // frame and the first one wins.
        for (const Finger& f : fingers) Input::InjectTouch(f.id, f.phase, Where(f.overInterface));
        StepFrames(1);
    }

    TutorialRun* hint = nullptr;
};

TEST_F(TutorialRunTest, TouchesSwapTheEmphasisAndFlash) {
    using P = TouchPhase;
    struct Case {
        const char* what;
        std::vector<std::vector<Finger>> frames;
        // Expected alphas after the last frame: the two looks, then their two flashes.
        float pressed, notPressed, runFlash, notRunFlash;
    };
    // A flash starts at 1 in the frame of its touch and loses one step in the next. A fade of 15
    // frames makes that about 0.93.
    const float afterOneFrame = 1 - TutorialRun::kFadeRate * float(kFrameDelta);
    const Case cases[] = {
        {"nothing touched", {}, 1, 0.5f, 0, 0},
        {"a finger down", {{{0, P::Began, false}}}, 0.5f, 1, 1, 0},
        {"a finger down over the interface changes nothing", {{{0, P::Began, true}}}, 1, 0.5f, 0, 0},
        {"a second finger elsewhere in the same frame does",
         {{{0, P::Began, true}, {1, P::Began, false}}},
         0.5f,
         1,
         1,
         0},
        {"a held finger only lets the flash fade",
         {{{0, P::Began, false}}, {{0, P::Moved, false}}},
         0.5f,
         1,
         afterOneFrame,
         0},
        {"a lift stops the running flash at once and flashes the other",
         {{{0, P::Began, false}}, {{0, P::Ended, false}}},
         1,
         0.5f,
         0,
         1},
        {"a cancelled finger is lifted too",
         {{{0, P::Began, false}}, {{0, P::Canceled, false}}},
         1,
         0.5f,
         0,
         1},
        {"a lift over the interface changes nothing",
         {{{0, P::Began, false}}, {{0, P::Ended, true}}},
         0.5f,
         1,
         afterOneFrame,
         0},
        {"only the first acting finger counts",
         {{{0, P::Began, false}}, {{0, P::Ended, false}, {1, P::Began, false}}},
         1,
         0.5f,
         0,
         1},
    };
    for (const Case& c : cases) {
        Input::Reset();
        StepFrames(1);
        // Back to the scene's look between cases: a lift shows it, then the flash is left to fade out.
        Frame({{9, TouchPhase::Began, false}});
        // The lift starts a flash of its own, and 30 frames are about twice what it needs to fade.
        Frame({{9, TouchPhase::Ended, false}});
        StepFrames(30);
        // Compared exactly: the look is put back rather than computed, and a finished fade must
        // rest on 0 itself.
        ASSERT_EQ(hint->runNotPressed->alpha, 0.5f) << c.what;
        ASSERT_EQ(hint->notRunHighlight->alpha, 0) << c.what;
        for (const auto& frame : c.frames) Frame(frame);
        EXPECT_FLOAT_EQ(hint->runPressed->alpha, c.pressed) << c.what;
        EXPECT_FLOAT_EQ(hint->runNotPressed->alpha, c.notPressed) << c.what;
        // The fade is a running sum of float steps, so a small tolerance is allowed.
        EXPECT_NEAR(hint->runHighlight->alpha, c.runFlash, 1e-5) << c.what;
        EXPECT_NEAR(hint->notRunHighlight->alpha, c.notRunFlash, 1e-5) << c.what;
    }
}

TEST_F(TutorialRunTest, FlashFadesInHalfASecondOfGameTime) {
    Frame({{0, TouchPhase::Began, false}});
    EXPECT_EQ(hint->highlighted(), hint->runHighlight.get());
    // Frames until the flash is over; a frame more than the exact count is rounding of the sums.
    auto framesToFade = [this](CanvasGroup* flash) {
        int frames = 0;
        // The cap of 100 frames ends the loop with a failed count, should a flash never reach 0.
        while (flash->alpha != 0 && frames < 100) {
            EXPECT_GT(flash->alpha, 0) << "never below 0";
            StepFrames(1);
            ++frames;
        }
        return frames;
    };
    const int normal = framesToFade(hint->runHighlight.get());
    // Half a second at 30 frames a second is 15 frames.
    EXPECT_TRUE(normal == 15 || normal == 16) << normal;
    EXPECT_EQ(hint->highlighted(), nullptr);

    // At half speed the same flash lasts twice as long.
    Time::timeScale = 0.5f;
    // Finger 0 is still down from the start of the test. The time scale is changed before the
    // lift, so the whole second flash runs at half speed: 1/60 s of game time a frame, hence 30
    // frames.
    Frame({{0, TouchPhase::Ended, false}});
    const int slow = framesToFade(hint->notRunHighlight.get());
    EXPECT_TRUE(slow == 30 || slow == 31) << slow;
}

class TutorialTimerTest : public EngineTest {
protected:
    // Both components sit on one object, and the start value is written before any frame runs, so
    // the first countdown begins from it.
    TutorialTimer* MakeTimer(float start) {
        GameObject* go = GameObject::Create("Timer");
        timer = go->AddComponent<CombatTimer>();
        timer->seconds = GameObject::Create("Seconds", go->transform())->AddComponent<Text>();
        auto* loop = go->AddComponent<TutorialTimer>();
        loop->t = start;
        return loop;
    }
    CombatTimer* timer = nullptr;
};

TEST_F(TutorialTimerTest, CountsDownRestsAndStartsAgainFromFour) {
    struct Case {
        const char* what;
        float start;
        int frames; // of 1/30 s after the first
        const char* shown;
    };
    // The text shows the whole seconds left. From 4, 31 frames leave 2.97, shown as "2."; after
    // 179 frames, 5.97 s, it still rests at zero; after 183, 6.1 s, the new round stands at 3.9.
    // From 10 the first round takes 12 s, so 393 frames, 13.1 s, leave 2.9 of the second.
    const Case cases[] = {
        {"the first frame already counts", 4, 0, "3."},
        {"a second later", 4, 30, "2."},
        {"rests at zero", 4, 135, "0."},
        {"still at zero just before the restart", 4, 178, "0."},
        {"from four again after six seconds", 4, 182, "3."},
        {"a scene's start value of 10 runs the first countdown", 10, 60, "7."},
        {"and every later one from four", 10, 30 * 12 + 2 + 30, "2."},
        {"never shown above 100", 250, 1, "100."},
    };
    for (const Case& c : cases) {
        TutorialTimer* loop = MakeTimer(c.start);
        StepFrames(1 + c.frames);
        EXPECT_EQ(timer->seconds->text, c.shown) << c.what << " (t = " << loop->t << ")";
        // Removed at once, so that no earlier timer keeps running beside the one of the next case.
        GameObject::DestroyImmediate(loop->gameObject());
    }
}

class TutorialTriggerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("TutorialTrigger");
        // The box spans z 9.5 to 10.5 and heights 0 to 2, across the walkers' path along x = 0.
        go->transform()->SetPosition(Vector3(0, 1, 10));
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(30, 2, 1);
        trigger = go->AddComponent<TutorialTrigger>();
        trigger->OnEnter.Add([this] { ++entered; });
    }
    // A body that walks along +z through the trigger; its collider sits on a child, as a hero's does.
    GameObject* Walker(Faction faction, bool hero) {
        GameObject* go = GameObject::Create(hero ? "Hero" : "Enemy");
        go->AddComponent<Damageable>()->faction = faction;
        // Kinematic, as Walk places the body itself.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* body = GameObject::Create("Body", go->transform());
        body->AddComponent<CapsuleCollider>()->center = Vector3(0, 1, 0);
        if (hero) go->AddComponent<Hero>();
        return go;
    }
    void Walk(GameObject* walker) {
        // Steps of half a unit cannot jump over a trigger one unit deep, and a frame after each
        // step gives the physics a chance to notice the overlap.
        for (float z = 0; z <= 20; z += 0.5f) {
            walker->transform()->SetPosition(Vector3(0, 0, z));
            StepFrames(1);
        }
    }
    // A Ref rather than a plain pointer: it tests false once the trigger is destroyed, which is
    // how the test sees that it is gone.
    Ref<TutorialTrigger> trigger;
    int entered = 0;
};

TEST_F(TutorialTriggerTest, FiresOnceForTheHeroAndIsGone) {
    Walk(Walker(Faction::Enemy, false));
    EXPECT_EQ(entered, 0) << "an enemy walking through does nothing";
    // The trigger must have outlived the enemy's walk, or the hero's would prove nothing.
    ASSERT_TRUE(trigger);

    GameObject* hero = Walker(Faction::Hero, true);
    Walk(hero);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(trigger) << "the trigger removed itself";

    Walk(hero); // back and through again: nothing is left to fire
    EXPECT_EQ(entered, 1);
}

} // namespace
