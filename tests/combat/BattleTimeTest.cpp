// Battle time control: the near-freeze of popups and the bullet-time dip.
#include "game/combat/battle/TimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestEnv.h"

namespace Grimward {
namespace {

class BattleTimeTest : public EngineTest {
protected:
    void TearDown() override {
        // The time scale is static, so a test that stops halfway must not leave the next one
        // slowed.
        Time::timeScale = 1;
        EngineTest::TearDown();
    }
};

TEST_F(BattleTimeTest, PauseNearFreezesAndPlayRestores) {
    TimeManager::Pause();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
    // Changed in between to show that Play sets 1 outright, whatever the scale was.
    Time::timeScale = 0.3f;
    TimeManager::Play();
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(BattleTimeTest, BulletTimeStepsDownFourFramesHoldsThenEndsAtOne) {
    auto* manager = GameObject::Create("Time")->AddComponent<TimeManager>();
    EXPECT_EQ(TimeManager::ME, manager);
    manager->BulletTime();
    // Each step takes off 0.17, from 1 down to 0.32. The first value is read before any frame is
    // stepped, so BulletTime applies the first step itself.
    const float expected[] = {0.83f, 0.66f, 0.49f, 0.32f};
    for (float e : expected) {
        EXPECT_NEAR(Time::timeScale, e, 1e-5f);
        StepFrames(1);
    }
    // Still held after the four frames and 0.3 s; 0.2 s later it is over.
    StepSeconds(0.3);
    EXPECT_NEAR(Time::timeScale, 0.32f, 1e-5f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(BattleTimeTest, TimedPauseWaitsInRealTime) {
    auto* manager = GameObject::Create("Time")->AddComponent<TimeManager>();
    // At scale 0 the game clock stands still, so a 0.5 s wait counted in game time would never
    // end. The checks at 0.4 and 0.6 s bracket it.
    manager->Pause(0, 0.5f);
    StepSeconds(0.4);
    EXPECT_EQ(Time::timeScale, 0);
    StepSeconds(0.2);
    EXPECT_EQ(Time::timeScale, 1);
}

} // namespace
} // namespace Grimward
