// The beat engine: which kind it makes, one button an enemy and never a second, the search range,
// and the touches it forwards to its newest button.
#include "game/devtools/RhythmEngine.h"
#include "game/combat/battle/Damage.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/devtools/Enemies.h"
#include "game/devtools/RhythmAimSinButton.h"
#include "game/devtools/RhythmHoldButton.h"
#include "game/devtools/RhythmScene.h"
#include "game/devtools/RhythmTapButton.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "tests/support/TestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Grimward;

namespace {

// Puts a RhythmEngine on a bare stage with enemies that stand still, and checks which button it
// makes, for whom and when. SetUp gives the engine its enemy list, a hidden template and a factory
// for the four kinds of button. A test then spawns enemies into that list and steps frames, so the
// engine picks a target and puts a button under the shared Beats rectangle. Touches go in through
// Input and show up as state on the current button. The checks read the engine's fields and count
// the live children of Beats.
class Standing : public Enemy {
public:
    // With these three overrides doing nothing, an enemy starts no attack and offers no actions,
    // so its state changes only when a test changes it.
    bool BasicAttack() override { return false; }
    void CancelAttack() override {}
    ActionMap GetActions() override { return {}; }
};

class RhythmEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The touch points below are pixels of this size: the title bar is hit at y 1060, 20
        // pixels under the top edge.
        Screen::SetResolution(1920, 1080);
        Canvas::Install();
        SceneManager::UnloadAll();
        SceneManager::CreateScene("RhythmEngine");
        // Camera at (0, 9, -11) looking down the +z floor, with an event system and a canvas.
        PrototypeStage stage = BuildPrototypeStage("RHYTHM", "");
        // Templates and made buttons share this parent, which is why Buttons() has to tell them
        // apart.
        beats = UIKit::Rect("Beats", stage.canvas, UIKit::Fill());
        GameObject* go = GameObject::Create("Rhythm");
        list = go->AddComponent<Enemies>();
        engine = go->AddComponent<RhythmEngine>();
        // Spawn fills this same list, so a spawned enemy is a candidate on the engine's next look.
        engine->enemies = list;
        // These casts are unchecked: a builder must return exactly the kind its field holds.
        engine->rhythmButtonProto = static_cast<RhythmTapButton*>(BuildRhythmTapButton(beats));
        engine->rhythmHoldButtonProto = static_cast<RhythmHoldButton*>(BuildRhythmHoldButton(beats));
        engine->rhythmAimButtonProto = static_cast<RhythmAimButton*>(BuildRhythmAimButton(beats));
        engine->rhythmAimSinButtonProto = static_cast<RhythmAimSinButton*>(BuildRhythmAimSinButton(beats));
        engine->rhythmButtonFactory = BuildRhythmTapButton;
        engine->rhythmHoldButtonFactory = BuildRhythmHoldButton;
        engine->rhythmAimButtonFactory = BuildRhythmAimButton;
        engine->rhythmAimSinButtonFactory = BuildRhythmAimSinButton;
    }
    void TearDown() override {
        // A finger still down after a failed assertion must not carry over into the next test.
        Input::Reset();
        EngineTest::TearDown();
    }

    Enemy* Spawn(const Vector3& at) {
        GameObject* go = GameObject::Create("Enemy");
        // Placed before it joins the list, so the engine never measures an enemy at the origin.
        go->transform()->SetPosition(at);
        auto* health = go->AddComponent<Damageable>();
        health->Init(1);
        auto* e = go->AddComponent<Standing>();
        // The health component is linked by hand; the tests deal damage through this field.
        e->damageable = health;
        list->enemies.emplace_back(e);
        return e;
    }
    // Live buttons the engine made (templates excluded).
    int Buttons() const {
        int n = 0;
        // Templates are inactive, so activeSelf leaves them out, and a destroyed button is no
        // longer among the children.
        for (Transform* child : beats->children())
            if (child->gameObject()->activeSelf() && child->GetComponent<RhythmButton>()) ++n;
        return n;
    }
    void Tap(const Vector2& at) {
        // Down and up fall in different frames so that both are seen as separate events; the last
        // frame lets the button's reaction take effect before the caller checks it.
        Input::TouchDown(0, at);
        StepFrames(1);
        Input::TouchUp(0, at);
        StepFrames(1);
        StepFrames(1);
    }

    RectTransform* beats = nullptr;
    Enemies* list = nullptr;
    RhythmEngine* engine = nullptr;
};

} // namespace

TEST_F(RhythmEngineTest, TheAimTypeChoosesTheKindOfTheNextButtonOnly) {
    struct Case {
        int aimType;
        const char* kind;
    };
    // 0, 1 and 2 each have their own kind; whatever else is passed, below or above that range,
    // ends as sine, so -1 and 7 behave like 3.
    const Case cases[] = {{0, "tap"}, {1, "hold"}, {2, "aim"}, {3, "sine"}, {-1, "sine"}, {7, "sine"}};
    // A fixed seed makes the random choices the same on each run.
    Random::InitState(3);
    RhythmButton* first = nullptr;
    for (const auto& c : cases) {
        // Set before the enemy appears, because the kind is settled when the button is made.
        engine->SetAimType(c.aimType);
        Enemy* e = Spawn({0, 0, 4});
        StepFrames(2);
        ASSERT_EQ(engine->currentEnemy.get(), e) << c.aimType;
        RhythmButton* b = engine->m_currentButton.get();
        ASSERT_NE(b, nullptr) << c.aimType;
        EXPECT_EQ(b->transform()->GetSiblingIndex(), 0) << "drawn beneath the others";
        // The first cast that fits wins. Should one kind derive from another, the derived one must
        // be tried first or it would be reported as its base.
        const std::string kind = dynamic_cast<RhythmAimSinButton*>(b) ? "sine"
                                 : dynamic_cast<RhythmAimButton*>(b)  ? "aim"
                                 : dynamic_cast<RhythmHoldButton*>(b) ? "hold"
                                 : dynamic_cast<RhythmTapButton*>(b)  ? "tap"
                                                                      : "?";
        EXPECT_EQ(kind, c.kind) << c.aimType;
        if (auto* hold = dynamic_cast<RhythmHoldButton*>(b)) {
            // 0.5 is exact in a float and can be compared directly; 0.6 is not, so it gets a
            // tolerance.
            EXPECT_TRUE(hold->m_totalHoldTime == 0.5f || std::abs(hold->m_totalHoldTime - 0.6f) < 1e-5f);
        } else if (auto* tap = dynamic_cast<RhythmTapButton*>(b)) {
            EXPECT_GE(tap->m_maxTapCount, 1);
            EXPECT_LE(tap->m_maxTapCount, 3);
            // Beats lie half a second apart: three beats span 0.5 * 2 = 1 second and a single beat
            // spans 0. The difference holds however far the countdown has run, since both ends
            // move together.
            EXPECT_FLOAT_EQ(tap->m_secondsToTap.back() - tap->m_secondsToTap.front(),
                            0.5f * (tap->m_maxTapCount - 1));
        } else if (auto* aim = dynamic_cast<RhythmAimButton*>(b)) {
            EXPECT_GE(aim->m_maxTapCount, 1);
            EXPECT_LE(aim->m_maxTapCount, 3);
        }
        if (!first) first = b;
        // The engine stays with its enemy until that enemy is gone, so this frees it for the next
        // case.
        Object::Destroy(e->gameObject());
        StepFrames(1);
    }
    EXPECT_NE(dynamic_cast<RhythmTapButton*>(first), nullptr) << "an earlier button keeps its kind";
    // The templates must still be hidden after serving as the source of the buttons.
    EXPECT_FALSE(engine->rhythmButtonProto->gameObject()->activeSelf());
    EXPECT_FALSE(engine->rhythmAimSinButtonProto->gameObject()->activeSelf());
}

TEST_F(RhythmEngineTest, OneButtonAnEnemyAndANewOneOnlyOnceItsEnemyIsGone) {
    // From the camera at (0, 9, -11) the spawn points are about 16.6 and 19.3 away, so both are
    // within the reach of 20 and the nearer one must win.
    Enemy* near = Spawn({0, 0, 3});
    Enemy* farther = Spawn({1, 0, 6});
    StepFrames(2);
    EXPECT_EQ(engine->currentEnemy.get(), near);
    EXPECT_EQ(Buttons(), 1);
    // Abandoned: the enemy still stands, and gets no second button.
    Object::Destroy(engine->m_currentButton->gameObject());
    // Several frames, to give the engine repeated chances to make a second button.
    StepFrames(5);
    EXPECT_EQ(Buttons(), 0);
    EXPECT_EQ(engine->currentEnemy.get(), near);

    // A killed enemy holds the engine until its body goes.
    near->damageable->TakeDamage(Damage(1000));
    StepFrames(3);
    EXPECT_EQ(Buttons(), 0);
    Object::Destroy(near->gameObject());
    StepFrames(2);
    EXPECT_EQ(engine->currentEnemy.get(), farther);
    EXPECT_EQ(Buttons(), 1);
    // The mark of the destroyed enemy is kept: one for the near enemy and one for the farther.
    EXPECT_EQ(engine->m_markedEnemies.size(), 2u);
}

TEST_F(RhythmEngineTest, EnemiesOutOfReachOrHiddenGetNoButton) {
    // Only colliders on layer 8 can block the view; the mask is a set of bits, here 256.
    list->layerMask = 1 << 8;
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = 8;
    wall->transform()->SetPosition({0, 1, 2});
    // The box spans y -1 to 3 around z 2. The line from the camera to the enemy at z 6 passes z 2
    // at a height of about 2.1, so it runs into the wall.
    wall->AddComponent<BoxCollider>()->size = Vector3(4, 4, 0.5f);
    Spawn({0, 0, 6});  // behind the wall
    Spawn({0, 0, 30}); // 20 or more from the camera
    StepFrames(3);
    EXPECT_EQ(engine->currentEnemy.get(), nullptr);
    EXPECT_EQ(Buttons(), 0);
    // Layer 0 is bit 1, which the mask 256 lacks, so the wall stays in place but no longer hides
    // anything. The enemy at z 30 is about 42 away and still out of reach.
    wall->layer = 0;
    StepFrames(3);
    EXPECT_NE(engine->currentEnemy.get(), nullptr);
}

TEST_F(RhythmEngineTest, TouchesOffTheInterfaceReachTheNewestButton) {
    // Type 1 makes a hold button, whose m_hold tells a press from a release.
    engine->SetAimType(1);
    Spawn({0, 0, 4});
    StepFrames(2);
    auto* hold = dynamic_cast<RhythmHoldButton*>(engine->m_currentButton.get());
    ASSERT_NE(hold, nullptr);
    const Vector2 floor(200, 540), topBar(960, 1060);

    Tap(topBar); // lands on the title bar: not forwarded
    EXPECT_FALSE(hold->miss->gameObject()->activeSelf());
    Tap(floor); // forwarded, and early
    EXPECT_TRUE(hold->miss->gameObject()->activeSelf());

    // Lets the countdown reach the beat. A press before that would only be another early one, like
    // the tap above.
    StepSeconds(1.5);
    ASSERT_LE(hold->m_secondsToTap, 0.1f);
    Input::TouchDown(0, floor);
    StepFrames(1);
    EXPECT_TRUE(hold->m_hold);
    // No new touch event comes in these frames, so the hold must go on from the finger's state
    // alone.
    StepFrames(3);
    EXPECT_TRUE(hold->m_hold) << "a resting finger keeps holding";
    Input::TouchUp(0, floor);
    StepFrames(1);
    EXPECT_FALSE(hold->m_hold);
    // The time gathered while the finger was down is still there after the release.
    EXPECT_GT(hold->m_holdTime, 0);
}
