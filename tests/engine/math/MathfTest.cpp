/*
 * Checks the scalar helpers and the noise functions, mostly through tables of inputs and expected
 * results. The tables concentrate on ties, wrap-around points, equal ends and values an int cannot
 * hold. Damping and noise have no handy exact answers, so those tests step or sample many times
 * and check bounds, direction and smoothness.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"

#include <gtest/gtest.h>
#include <limits>

using engine::Mathf;

TEST(Mathf, RoundHalfToEven) {
    struct Case {
        float value;
        int rounded;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The values 2.4999 and 2.5001
    // show that the rule applies to exact ties and nothing near them.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {7.0f, 7},  {0.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        // Rounding -0.5 may give negative zero; it compares equal to 0, so the table needs no
        // special case.
        EXPECT_EQ(Mathf::Round(c.value), float(c.rounded)) << c.value;
    }
}

// A NaN or a value beyond int (a 0/0 fade, a runaway timer) must give a defined integer, not UB.
TEST(Mathf, ToIntConversionsSaturateAndReadNaNAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int hi = std::numeric_limits<int>::max(), lo = std::numeric_limits<int>::min();
    struct Case {
        // A function pointer lets one table drive all three conversions.
        int (*convert)(float);
        float value;
        int want;
    };
    // 2147483520 is the largest float below 2^31, so it must convert exactly, while 3e9 must stop
    // at the int limit.
    const Case cases[] = {
        {Mathf::RoundToInt, nan, 0},
        {Mathf::FloorToInt, nan, 0},
        {Mathf::CeilToInt, nan, 0},
        {Mathf::RoundToInt, 3e9f, hi},
        {Mathf::RoundToInt, -3e9f, lo},
        {Mathf::FloorToInt, Mathf::Infinity, hi},
        {Mathf::CeilToInt, Mathf::NegativeInfinity, lo},
        {Mathf::FloorToInt, -2.5f, -3},
        {Mathf::CeilToInt, 2.1f, 3},
        {Mathf::RoundToInt, 2147483520.0f, 2147483520},
    };
    for (const auto& c : cases) EXPECT_EQ(c.convert(c.value), c.want) << c.value;
}

TEST(Mathf, WrappingAndAngles) {
    struct Case {
        float got, want;
    };
    // PingPong(7, 3) repeats after 6, so it equals PingPong(1, 3). DeltaAngle takes the short way
    // and gives +180 for a half turn. LerpAngle adds half of 20 to 350 and does not wrap the 360
    // back to 0. InverseLerp with equal ends returns 0 instead of dividing by zero. SmoothStep at
    // 0.25 is 3/16 - 2/64 = 0.15625.
    const Case cases[] = {
        {Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {Mathf::PingPong(4.0f, 3.0f), 2.0f},
        {Mathf::PingPong(7.0f, 3.0f), 1.0f},
        {Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {Mathf::DeltaAngle(0.0f, 540.0f), 180.0f},
        {Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
        {Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f},
        {Mathf::InverseLerp(2.0f, 2.0f, 9.0f), 0.0f},
        {Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f},
        {Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f},
        {Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f},
        {Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f},
        {Mathf::MoveTowards(0.0f, 5.0f, 2.0f), 2.0f},
        {Mathf::MoveTowards(4.0f, 5.0f, 2.0f), 5.0f},
        {Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {Mathf::Clamp01(-2.0f), 0.0f},
        {Mathf::Sign(0.0f), 1.0f},
        {Mathf::Sign(-3.0f), -1.0f},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(cases[i].got, cases[i].want, 1e-4f) << "case " << i;
    // 1e-7 is about one float step at 1.0, so this is rounding noise, while 0.001 is a real
    // difference.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(Mathf::Max(0, 2.5f), 2.5f); // mixed arguments compute in float
    EXPECT_FLOAT_EQ(Mathf::Min(3.5f, 1), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
    EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
    // 40 is 8 away from 32 but 24 away from 64.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(40), 32);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    float velocity = 0.0f, value = 0.0f;
    float previous = value;
    for (int i = 0; i < 300; ++i) {
        // The velocity is updated by the call and must be kept between steps. 300 steps of 1/30
        // make 10 seconds, far longer than the 0.3 smoothing time.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 30.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // Speed cap: at most maxSpeed * dt per step (plus the spring's carry).
    velocity = 0.0f;
    // The cap allows about 5 × 0.1 = 0.5 in this step, although the target is 1000 away.
    value = Mathf::SmoothDamp(0.0f, 1000.0f, velocity, 0.1f, 5.0f, 0.1f);
    EXPECT_LT(value, 1.0f);
}

TEST(Perlin, StaysInUnitRangeAndIsSmooth) {
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            // The x range crosses zero, so negative coordinates are covered, and the fractional
            // strides land at varied places between whole numbers.
            const float x = i * 0.173f - 17.0f, y = j * 0.291f + 3.0f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            // The bounds start inverted so that the first sample replaces both. The later checks
            // on them reject noise that stays in range but hardly varies.
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            // A shift of 0.001 may change the value by less than 0.01, which would expose jumps at
            // cell borders.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f);
        }
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    for (int i = 0; i < 100; ++i) {
        const float f = engine::Perlin::Fractal01(i * 0.37f, i * 0.11f, 4);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
}
