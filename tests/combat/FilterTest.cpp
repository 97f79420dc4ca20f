/*
 * Runs the camera's value filters at a fixed step of 1/30 second and checks the deltas they
 * return, then checks one component that follows a parent transform. A filter is given the current
 * value, a drag delta and whether the drag is held, and hands back the change to apply; where a
 * spring has to settle, the test adds that change to its own value and feeds it in again. Velocity
 * builds up over calls, so the order and number of calls matter in these tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/combat/camera/PointConstrain.h"
#include "game/combat/camera/ValueFilters.h"
#include "tests/support/TestEnv.h"

using namespace Grimward;
using namespace engine;

namespace {

constexpr float kDt = 1.0f / 30.0f;

// Filters read the unscaled frame time; a fixed step makes the responses exact.
class FilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame time is a static that outlives the test, so the old value is kept here and put
        // back in TearDown.
        m_saved = Time::unscaledDeltaTime;
        Time::unscaledDeltaTime = kDt;
    }
    void TearDown() override { Time::unscaledDeltaTime = m_saved; }

private:
    float m_saved = 0;
};

} // namespace

TEST_F(FilterTest, RubberFactorAndOverStretch) {
    struct Case {
        float v, o, factorAtScale1;
    };
    // Overstretch is signed and measured from the nearer limit: 3 is 2 past the top, -2 is 2 below
    // the bottom. The factors fit 1 / (1 + |o| / scale), so 2 gives 1/3, 1 gives 1/2 and 0 leaves
    // the drag whole.
    const Case cases[] = {{-2, -2, 1.0f / 3}, {0.5f, 0, 1}, {3, 2, 1.0f / 3}, {1, 0, 1}, {2, 1, 0.5f}};
    for (const auto& c : cases) {
        const float o = FilterMath::OverStretch(c.v, 0, 1);
        EXPECT_FLOAT_EQ(o, c.o) << c.v;
        EXPECT_FLOAT_EQ(FilterMath::RubberFactor(o, 1), c.factorAtScale1) << c.v;
    }
}

TEST_F(FilterTest, UnboundedFloatFilterPassesDragsAndCoasts) {
    FloatFilter f;
    for (int i = 0; i < 30; ++i) EXPECT_FLOAT_EQ(f.FilterValueDelta(0, 0.5f, true), 0.5f);
    const float v0 = f.velocity();
    EXPECT_GT(v0, 10); // tracks 15 units a second
    // One second of coasting leaves 0.135 of the velocity.
    float coasted = 0;
    for (int i = 0; i < 30; ++i) coasted += f.FilterValueDelta(0, 0, false);
    EXPECT_NEAR(f.velocity(), v0 * 0.135f, v0 * 0.002f);
    EXPECT_GT(coasted, 0);
    // The cap of 600 frames keeps a velocity that never reaches zero from hanging the test.
    for (int i = 0; i < 600 && f.velocity() != 0; ++i) f.FilterValueDelta(0, 0, false);
    EXPECT_EQ(f.velocity(), 0); // floored once under 0.01
    EXPECT_EQ(f.FilterValueDelta(0, 0, false), 0);
}

TEST_F(FilterTest, DragAtStretchScaleIsHalved) {
    FloatFilter f;
    f.minValue = 0;
    f.maxValue = 1;
    f.stretchScale = 0.1f;
    // 1.1 is 0.1 past the maximum, exactly one stretchScale, so the factor is 1/2 and a drag of
    // 0.2 moves 0.1. The lower limit mirrors this.
    EXPECT_FLOAT_EQ(f.FilterValueDelta(1.1f, 0.2f, true), 0.1f);
    EXPECT_FLOAT_EQ(f.FilterValueDelta(-0.1f, -0.2f, true), -0.1f);
    EXPECT_FLOAT_EQ(f.FilterValueDelta(0.5f, 0.2f, true), 0.2f);
}

TEST_F(FilterTest, ReleasedOutsideLimitSpringsBackWithoutOvershoot) {
    FloatFilter f;
    f.minValue = 0;
    f.maxValue = 1;
    float value = 1.5f;
    int frames = 0;
    // If the value never settles, frames ends at 300 and the check after the loop fails.
    for (; frames < 300 && value - 1 > 1e-3f; ++frames) {
        value += f.FilterValueDelta(value, 0, false);
        ASSERT_GE(value, 1 - 1e-4f) << "overshoot at frame " << frames;
    }
    EXPECT_LT(frames, 30); // about a second for an elasticity of 0.1 s
}

TEST_F(FilterTest, InertialFloatTracksAndDecays) {
    InertialFloat f;
    f.UpdateValue(10); // the first call only starts the drag
    EXPECT_EQ(f.velocity(), 0);
    for (int i = 1; i <= 30; ++i) f.UpdateValue(10 + float(i));
    EXPECT_GT(f.velocity(), 20);
    // GetInertia returns the coasting step and also advances the decay, so calling it in the loop
    // condition is what runs the velocity down.
    int frames = 0;
    while (f.GetInertia() != 0 && frames < 1000) ++frames;
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(f.velocity(), 0);
    EXPECT_EQ(f.GetInertia(), 0);
}

TEST_F(FilterTest, RubberLimitsInertialSpringsOutsideAndCoastsInside) {
    RubberLimitsInertialFloat f(0, 10);
    for (int i = 0; i < 10; ++i) f.ValueChangingDelta(5, 1);
    // Inside the limits: coasting in the drag's direction.
    EXPECT_GT(f.PostChangesDelta(5), 0);
    // Outside: the spring takes over (carrying the drag's speed) and the coasting velocity is dropped.
    float value = 12;
    value += f.PostChangesDelta(value);
    EXPECT_EQ(f.inertialFilter.velocity(), 0);
    for (int i = 0; i < 90; ++i) value += f.PostChangesDelta(value);
    EXPECT_NEAR(value, 10, 0.01f);
}

class PointConstrainTest : public EngineTest {};

TEST_F(PointConstrainTest, KeepsOwnHeightWhenYIsOff) {
    SceneManager::CreateScene("PointConstrain");
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(3, 7, -2));
    GameObject* follower = GameObject::Create("Follower");
    follower->transform()->SetPosition(Vector3(0, 1.5f, 0));
    auto* pin = follower->AddComponent<PointConstrain>();
    pin->parent = parent->transform();
    // With y off the parent's height of 7 is not taken over; x and z still snap to it.
    pin->y = false;
    pin->UpdatePosition();
    const Vector3 p = follower->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 1.5f);
    EXPECT_FLOAT_EQ(p.z, -2);
}
