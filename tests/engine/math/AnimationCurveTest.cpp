/*
 * Pins down how an AnimationCurve is evaluated and edited, comparing results with values worked
 * out by hand. Curves come from the factory functions, from a key list or from AddKey, and are
 * then sampled with Evaluate. Key edits are judged by the index they return and by the keys left
 * afterwards.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, EvaluatesHermiteAndClampsEnds) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    struct Case {
        float t, v;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 1}, Case{1, 2}, Case{2, 4}, Case{3, 4}})
        EXPECT_NEAR(linear.Evaluate(c.t), c.v, 1e-5f) << c.t;

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    // A cubic with flat ends follows 3t² - 2t³: 0.028 at t = 0.1 and 0.972 at t = 0.9. It crosses
    // the straight line at the middle, so the 0.5 check alone could not tell it from Linear.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);

    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(1, 7)}).Evaluate(-5), 7.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.3f), 3.0f);
}

TEST(AnimationCurve, AddKeySmoothsWithoutOvershoot) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(2, 1), 1);
    EXPECT_EQ(c.AddKey(1, 0.8f), 1); // inserted in time order
    EXPECT_EQ(c.AddKey(1, 5), -1);   // time taken
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c[1].value, 0.8f);
    EXPECT_GT(c[1].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(c[1].inTangent, c[1].outTangent);
    // Monotone keys give a monotone curve that passes through each key.
    float prev = -1;
    for (int i = 0; i <= 200; ++i) {
        const float v = c.Evaluate(i * 0.01f);
        ASSERT_GE(v, prev - 1e-5f);
        ASSERT_LE(v, 1.0f + 1e-5f);
        prev = v;
    }
    EXPECT_NEAR(c.Evaluate(1), 0.8f, 1e-5f);

    // A peak key gets a flat tangent.
    AnimationCurve peak;
    peak.AddKey(0, 0);
    peak.AddKey(1, 1);
    peak.AddKey(2, 0);
    EXPECT_FLOAT_EQ(peak[1].outTangent, 0.0f);
    EXPECT_LE(peak.Evaluate(0.9f), 1.0f);
}

TEST(AnimationCurve, WrapModesAndKeyEditing) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.postWrapMode = WrapMode::Loop;
    // With keys from 0 to 1, time 1.25 loops to 0.25, while PingPong runs back from the end to 2 -
    // 1.25 = 0.75.
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5f);
    c.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
    c.preWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);

    AnimationCurve k({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
    // The moved key leaves times 1, 2, 3 behind, so it now sits at index 2 and the old second key
    // becomes index 0.
    EXPECT_EQ(k.MoveKey(0, Keyframe(3, 5)), 2);
    EXPECT_FLOAT_EQ(k[2].value, 5);
    EXPECT_EQ(k.MoveKey(0, Keyframe(2, 9)), 0); // collides: unchanged
    EXPECT_FLOAT_EQ(k[0].time, 1);
    k.RemoveKey(0);
    EXPECT_EQ(k.length(), 2);
    // An index past the end must leave the keys alone.
    k.RemoveKey(10);
    EXPECT_EQ(k.length(), 2);
}
