// The beat buttons: windows and early presses, holds that carry over, the two aim kinds and the
// plain aiming circle, each on the scene's own templates over a standing enemy.
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/devtools/RhythmAimSinButton.h"
#include "game/devtools/RhythmHoldButton.h"
#include "game/devtools/RhythmScene.h"
#include "game/devtools/RhythmSimplestAiming.h"
#include "game/devtools/RhythmTapButton.h"

#include "tests/support/TestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Grimward;

namespace {

// An enemy that never attacks and offers no actions: it only gives the buttons something to follow
// and hit.
class Standing : public Enemy {
public:
    bool BasicAttack() override { return false; }
    void CancelAttack() override {}
    ActionMap GetActions() override { return {}; }
};

// Each test gets an empty scene with a parent for the buttons and one enemy. The Damageable sits
// on the enemy's own object, so health shows whether a button's hit has landed.
class RhythmButtonsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::UnloadAll();
        SceneManager::CreateScene("RhythmButtons");
        m_parent = GameObject::Create("Beats")->AddComponent<RectTransform>();
        GameObject* go = GameObject::Create("Enemy");
        health = go->AddComponent<Damageable>();
        health->faction = Faction::Enemy;
        health->Init(1);
        enemy = go->AddComponent<Standing>();
        enemy->damageable = health;
    }

    // The cast is unchecked, so T must be the type the build function really creates. Init follows
    // at once, because it hands over the enemy, the number of taps and the beat in seconds.
    template <class T> T* Make(RhythmButton* (*build)(Transform*), int taps, float rate) {
        auto* button = static_cast<T*>(build(m_parent));
        button->Init(enemy, taps, rate);
        return button;
    }
    static bool Shown(const Component* c) { return c && c->gameObject()->activeSelf(); }
    static float Side(const Image* image) { return RectTransform::Of(image->transform())->sizeDelta().x; }

    RectTransform* m_parent = nullptr;
    Damageable* health = nullptr;
    Enemy* enemy = nullptr;
};

} // namespace

TEST(RhythmButton, ApproachCircleSide) {
    struct Case {
        float seconds, base, grow, side;
    };
    // Full size is base * (1 + grow), 70 * 3.2 = 224, held for any time above 1 s; at or below 0
    // the base is left. The shrink is not linear: at half a second three quarters of the growth
    // remain, 70 + 154 * 0.75 = 185.5, where a straight line would give 147.
    const Case cases[] = {
        {1, 70, 2.2f, 224},       {3, 70, 2.2f, 224},     {0, 70, 2.2f, 70},   {-0.5f, 70, 2.2f, 70},
        {0.5f, 70, 2.2f, 185.5f}, {1, 156, 1.3f, 358.8f}, {0, 156, 1.3f, 156},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RhythmButton::ApproachSide(c.seconds, c.base, c.grow), c.side, 1e-3) << c.seconds;
}

TEST_F(RhythmButtonsTest, TapCirclesCloseABeatApartAndAnEarlyPressPushesThemBack) {
    auto* tap = Make<RhythmTapButton>(BuildRhythmTapButton, 3, 0.5f);
    ASSERT_EQ(tap->m_secondsToTap.size(), 3u);
    // The first circle closes after 1 s whatever the rate, and each later one a beat of 0.5 s
    // after the one before.
    EXPECT_FLOAT_EQ(tap->m_secondsToTap[0], 1.0f);
    EXPECT_FLOAT_EQ(tap->m_secondsToTap[1], 1.5f);
    EXPECT_FLOAT_EQ(tap->m_secondsToTap[2], 2.0f);
    EXPECT_FALSE(Shown(tap->approachCircleProto.get()));
    EXPECT_FALSE(Shown(tap->miss.get()));

    tap->Advance(0.8f); // 0.2 s before the first circle closes
    EXPECT_FALSE(tap->OnTap());
    // The early press adds 0.4 s to all the circles, not just the first: 0.2, 0.7 and 1.2 become
    // 0.6, 1.1 and 1.6, so the beat between them is kept.
    EXPECT_NEAR(tap->m_secondsToTap[0], 0.6f, 1e-5);
    EXPECT_NEAR(tap->m_secondsToTap[1], 1.1f, 1e-5);
    EXPECT_NEAR(tap->m_secondsToTap[2], 1.6f, 1e-5);
    EXPECT_EQ(tap->m_tapCount, 0);
    EXPECT_TRUE(Shown(tap->miss.get()));
    // The miss text waits real time: a stopped game clock does not keep it up.
    Time::timeScale = 0;
    // Still up after 0.3 s and gone after 0.45 s of real time.
    StepSeconds(0.3);
    EXPECT_TRUE(Shown(tap->miss.get()));
    StepSeconds(0.15);
    EXPECT_FALSE(Shown(tap->miss.get()));
    // The time scale is global, and the countdowns need it running again.
    Time::timeScale = 1;

    // The stopped clock also held the countdown at 0.6 s, which is why 0.55 leaves 0.05. That is
    // close enough to count, while 0.2 was not.
    tap->Advance(0.55f); // 0.05 s before
    EXPECT_TRUE(tap->OnTap());
    EXPECT_EQ(tap->m_tapCount, 1);
    EXPECT_FALSE(Shown(tap->m_approachCircles[0].get()));
    // One of three taps is done; the enemy is hit only by the last.
    EXPECT_FALSE(health->dead);
}

TEST_F(RhythmButtonsTest, AClosedTapCircleWaitsAndTheLaterOnesStandStill) {
    auto* tap = Make<RhythmTapButton>(BuildRhythmTapButton, 2, 0.5f);
    StepSeconds(3);
    const float first = tap->m_secondsToTap[0], second = tap->m_secondsToTap[1];
    EXPECT_LE(first, 0);
    EXPECT_GT(first, -0.05f) << "no countdown below the frame that closed it";
    // Both circles stopped in the same frame, so their distance is still one beat although 3 s
    // have passed.
    EXPECT_NEAR(second, 0.5f + first, 1e-4);
    EXPECT_TRUE(tap->ready());
    StepSeconds(2);
    EXPECT_FLOAT_EQ(tap->m_secondsToTap[1], second);

    EXPECT_TRUE(tap->OnTap()); // however late
    EXPECT_FALSE(tap->ready());
    StepSeconds(0.4);
    // The tap lets the second circle run on from where it stood, about 0.5 s, so after 0.4 s a
    // little is left.
    EXPECT_GT(tap->m_secondsToTap[1], 0);
    StepSeconds(0.2); // closed once the rest of its beat has run, and waiting again
    EXPECT_LE(tap->m_secondsToTap[1], 0);
    EXPECT_GT(tap->m_secondsToTap[1], -0.04f);
}

TEST_F(RhythmButtonsTest, TheLastTapHitsTheEnemyAndRemovesTheButtonAtOnce) {
    auto* tap = Make<RhythmTapButton>(BuildRhythmTapButton, 1, 0.5f);
    // Reads null once the button is destroyed, which the plain pointer cannot show.
    Ref<RhythmTapButton> ref(tap);
    tap->Advance(1);
    EXPECT_TRUE(tap->OnTap());
    EXPECT_TRUE(health->dead);
    StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(RhythmButtonsTest, ASuccessWithTheEnemyGoneHitsNothingAndStillRemovesTheButton) {
    auto* tap = Make<RhythmTapButton>(BuildRhythmTapButton, 1, 0.5f);
    Ref<RhythmTapButton> ref(tap);
    // The enemy's Damageable goes with its object, so health must not be read from here on.
    Object::Destroy(enemy->gameObject());
    StepFrames(1);
    const Vector3 where = tap->transform()->position();
    const float left = tap->m_secondsToTap[0];
    StepFrames(40); // no following, no countdown without the enemy
    EXPECT_FLOAT_EQ(tap->m_secondsToTap[0], left);
    EXPECT_EQ(tap->transform()->position(), where);
    // Advance called by hand still counts down without an enemy; only the button's own frame
    // update stands still.
    tap->Advance(1);
    EXPECT_TRUE(tap->OnTap());
    StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(RhythmButtonsTest, HoldsCarryOverUntilTheBarFills) {
    auto* hold = Make<RhythmHoldButton>(BuildRhythmHoldButton, 6, 0.1f);
    Ref<RhythmHoldButton> ref(hold);
    // Six beats of 0.1 s make the hold time that fills the bar.
    EXPECT_FLOAT_EQ(hold->m_totalHoldTime, 0.6f);
    EXPECT_FLOAT_EQ(hold->progressBar->fillAmount, 0);

    StepSeconds(0.7); // 0.3 s left: early
    EXPECT_FALSE(hold->OnTap());
    // The early press pushes the circle back by 0.4 s, as with the tap circles; the tolerance
    // allows for about one frame.
    EXPECT_NEAR(hold->m_secondsToTap, 0.3f + 0.4f, 0.04f);
    EXPECT_TRUE(Shown(hold->miss.get()));
    StepSeconds(0.7);
    ASSERT_LE(hold->m_secondsToTap, 0.1f);

    EXPECT_TRUE(hold->OnTap());
    EXPECT_FALSE(Shown(hold->miss.get()));
    StepSeconds(0.3);
    hold->OnRelease();
    StepFrames(1);
    const float afterFirst = hold->m_holdTime;
    EXPECT_NEAR(afterFirst, 0.3f, 0.04f);
    StepSeconds(1); // released: nothing adds up
    EXPECT_FLOAT_EQ(hold->m_holdTime, afterFirst);
    EXPECT_FALSE(hold->completed);

    // The circle has closed already, so a new press goes on with the hold at once: 0.3 + 0.34 s
    // passes the 0.6 s needed.
    EXPECT_TRUE(hold->OnTap());
    StepSeconds(0.34);
    EXPECT_TRUE(hold->completed);
    EXPECT_TRUE(health->dead) << "the hit comes when the bar fills";
    EXPECT_FLOAT_EQ(hold->progressBar->fillAmount, 1);
    EXPECT_FALSE(hold->OnTap()) << "a completed button takes no press";
    StepSeconds(1);
    EXPECT_TRUE(ref) << "still held: the button stays";
    hold->OnRelease();
    StepSeconds(0.1);
    EXPECT_TRUE(ref);
    StepSeconds(0.2);
    EXPECT_FALSE(ref) << "removed 0.2 s after the release";
}

TEST_F(RhythmButtonsTest, ASecondPressWhileHeldDoesNotCountTheHoldTwice) {
    auto* hold = Make<RhythmHoldButton>(BuildRhythmHoldButton, 6, 0.1f);
    StepSeconds(1);
    // A finger on the button and the forwarded floor touch: two presses, one hold.
    EXPECT_TRUE(hold->OnTap());
    EXPECT_TRUE(hold->OnTap());
    StepSeconds(0.3);
    // Counted twice, 0.3 s would come to 0.6 s, which is exactly a full bar, so the button would
    // complete.
    EXPECT_NEAR(hold->m_holdTime, 0.3f, 0.05f);
    EXPECT_FALSE(hold->completed);
}

TEST_F(RhythmButtonsTest, TheSimplestCircleMeasuresByPressingAndNeverRemovesItself) {
    // The first countdown is drawn at random; a fixed seed makes the run repeatable.
    Random::InitState(7);
    auto* simplest = Make<SimplestAiming>(BuildRhythmSimplestAiming, 2, 0.5f);
    Ref<SimplestAiming> ref(simplest);
    EXPECT_GE(simplest->m_secondsToTap, 0.5f);
    EXPECT_LE(simplest->m_secondsToTap, 1.5f);
    StepFrames(1);
    EXPECT_LE(simplest->m_secondsToTap, 1.0f) << "a draw above 1 s runs from 1 s";

    simplest->m_secondsToTap = 0.8f;
    // Asking for the accuracy is itself the press: an early one returns 0, shows the miss and
    // moves the countdown, so each call changes the state. Here 0.8 + 0.4 = 1.2 is cut to 1.
    EXPECT_FLOAT_EQ(simplest->GetAimingAccuracy(), 0);
    EXPECT_FLOAT_EQ(simplest->m_secondsToTap, 1.0f) << "pushed back by 0.4 s, never above 1 s";
    EXPECT_TRUE(Shown(simplest->miss.get()));
    simplest->m_secondsToTap = 0.3f;
    EXPECT_FLOAT_EQ(simplest->GetAimingAccuracy(), 0);
    // Here 0.3 + 0.4 stays under the limit, so the whole push shows.
    EXPECT_FLOAT_EQ(simplest->m_secondsToTap, 0.7f);

    StepSeconds(1);
    EXPECT_TRUE(simplest->aimed());
    EXPECT_EQ(simplest->approachCircle->color, Color(1, 1, 1, 1));
    // Once the circle has closed the press scores 1 and starts a hold, which lasts until
    // OnRelease.
    EXPECT_FLOAT_EQ(simplest->GetAimingAccuracy(), 1);
    EXPECT_TRUE(simplest->m_hold);
    simplest->OnRelease();
    EXPECT_FALSE(simplest->m_hold);
    StepSeconds(2);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(health->dead);
}

TEST_F(RhythmButtonsTest, AnAimPressCountsOnlyInsideTheRadius) {
    auto* aim = Make<RhythmAimButton>(BuildRhythmAimButton, 2, 0.5f);
    Ref<RhythmAimButton> ref(aim);
    auto* crosshair = RectTransform::Of(aim->crosshair->transform());
    struct Case {
        Vector3 at;
        bool counts;
    };
    // The distance from the centre decides, not the single axes: 34 misses, while (24, -24) is
    // 33.94 away and counts.
    const Case cases[] = {{{34, 0, 0}, false}, {{24, -24, 0}, true}, {{0, 40, 0}, false}, {{0, 0, 0}, true}};
    int counted = 0;
    for (const auto& c : cases) {
        // No frame runs inside the loop, so the crosshair stays where it is put and does not
        // wander off before the press.
        crosshair->SetLocalPosition(c.at);
        EXPECT_EQ(aim->OnTap(), c.counts) << c.at.x << "," << c.at.y;
        EXPECT_EQ(Shown(aim->miss.get()), !c.counts);
        counted += c.counts;
    }
    EXPECT_EQ(counted, 2);
    EXPECT_TRUE(health->dead);
    crosshair->SetLocalPosition(Vector3::zero);
    // Dead centre, yet refused: both counts are used up, and the button is only waiting to be
    // removed.
    EXPECT_FALSE(aim->OnTap()) << "presses after the last count count nothing";
    StepSeconds(0.1);
    EXPECT_TRUE(ref);
    StepSeconds(0.15);
    EXPECT_FALSE(ref);
}

TEST_F(RhythmButtonsTest, TheAimCrosshairWandersAndColoursByLastFramesPlace) {
    auto* aim = Make<RhythmAimButton>(BuildRhythmAimButton, 3, 0.5f);
    auto* crosshair = RectTransform::Of(aim->crosshair->transform());
    float farthest = 0;
    for (int i = 0; i < 120; ++i) {
        // Taken before the step, because the colour is chosen from the old place before the
        // crosshair moves; reading it afterwards would fail on frames that cross the radius.
        const bool wasOn = crosshair->localPosition().magnitude() < RhythmAimButton::kAimRadius;
        StepFrames(1);
        EXPECT_EQ(aim->crosshair->color, wasOn ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1)) << i;
        EXPECT_EQ(aim->aim->color, aim->crosshair->color);
        farthest = std::max(farthest, crosshair->localPosition().magnitude());
    }
    EXPECT_GT(farthest, RhythmAimButton::kAimRadius);
    // About 176.8, the length of (125, 125): neither axis swings further than 125 from the centre.
    EXPECT_LE(farthest, 250 * std::sqrt(0.5f));
}

TEST_F(RhythmButtonsTest, TheSineSwingDiesAwaySoEveryPressCountsLater) {
    auto* sine = Make<RhythmAimSinButton>(BuildRhythmAimSinButton, 3, 0.5f);
    auto* crosshair = RectTransform::Of(sine->crosshair->transform());
    // At first only the centre crossings are on target.
    int on = 0, off = 0;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        (sine->GetAimingAccuracy() == 1 ? on : off)++;
        // The distance follows |cos| of the aiming time, scaled by an amplitude that shrinks: 0 at
        // a crossing, the whole amplitude at the turning points.
        EXPECT_NEAR(crosshair->localPosition().magnitude(),
                    std::fabs(std::cos(sine->m_aimingTime)) * sine->amplitude(), 1e-3);
    }
    EXPECT_GT(on, 0);
    // With a wide swing most frames fall outside the radius.
    EXPECT_GT(off, on);
    StepSeconds(3.4);
    // Now even the turning points lie inside the radius, so the moment of the press no longer
    // matters.
    ASSERT_LT(sine->amplitude(), RhythmAimButton::kAimRadius);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(sine->GetAimingAccuracy(), 1);
        EXPECT_TRUE(sine->OnTap()) << i;
        // Spreads the presses over different points of the swing. None follow the last, since the
        // hit lands with that press.
        if (i < 2) StepFrames(7);
    }
    EXPECT_TRUE(health->dead);
}

TEST_F(RhythmButtonsTest, TheSineSwingIsGoneFiveSecondsOn) {
    auto* sine = Make<RhythmAimSinButton>(BuildRhythmAimSinButton, 1, 0.5f);
    // Just past the five seconds, to allow for frame rounding; the amplitude must then be exactly
    // 0.
    StepSeconds(5.05);
    EXPECT_FLOAT_EQ(sine->amplitude(), 0);
    EXPECT_NEAR(RectTransform::Of(sine->crosshair->transform())->localPosition().magnitude(), 0, 1e-4);
    // The crosshair stays upright while its swing line turns.
    const float parentZ = sine->crosshairParent->localEulerAngles().z;
    // The two angles cancel: a parent at 30 degrees needs its child at 330, and 30 + 330 + 360
    // leaves 0 after the division by 360.
    EXPECT_NEAR(std::fmod(parentZ + sine->crosshair->transform()->localEulerAngles().z + 360, 360), 0, 0.05f);
}
