/*
 * Checks two random generators: the static Random with its one shared state, and SystemRandom
 * objects that each hold their own. Fixed seeds make the draws repeatable, and loops over many
 * draws check bounds and that small ranges are fully covered. The two differ at their edges, for
 * example in whether a fraction may reach 1, so their bounds are tested separately.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

TEST(Random, SeedMakesSequencesRepeat) {
    Random::InitState(1234);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::NextUInt());
    Random::InitState(1234);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), first[std::size_t(i)]);

    // Saving the state in mid-sequence and restoring it repeats the next draw without going back
    // to the seed.
    const auto saved = Random::state();
    const float a = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), a);
}

TEST(Random, RangesHonourTheirEnds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Integer ranges leave out the upper end, so 2 to 6 can give 2, 3, 4 or 5; the float range
        // below may reach both ends.
        const int v = Random::Range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen.insert(v);
        const float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    // With equal ends the half-open range would be empty, so the shared value is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(5, 2); // reversed: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
    // The width of this range, 2^32 - 1, does not fit in a signed int, so the calculation must be
    // done in a wider or unsigned type.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, GeometricSamples) {
    Random::InitState(99);
    for (int i = 0; i < 500; ++i) {
        // The small margins allow for float rounding on values that lie at the edge of the unit
        // shape.
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
        const Quaternion q = Random::rotation();
        // The dot product of a quaternion with itself is its squared length, so 1 means a proper
        // rotation.
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f);
    }
}

TEST(SystemRandom, SameSeedSameSequenceAndBounds) {
    SystemRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Next();
        EXPECT_EQ(x, b.Next());
        // The compound assignment does not short-circuit, so c advances on each pass and stays in
        // step with a and b.
        differs |= x != c.Next();
        ASSERT_GE(x, 0);
        ASSERT_LT(x, INT32_MAX);
    }
    EXPECT_TRUE(differs);

    SystemRandom r(5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Next(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        // Unlike Random::value, which may return 1, this fraction stays below 1.
        ASSERT_LT(d, 1.0);
        const int big = r.Next(INT32_MIN, INT32_MAX);
        ASSERT_LT(big, INT32_MAX);
    }
    // The numbers -3 to 2 make six; 3 itself is excluded.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(r.Next(4, 4), 4);
    EXPECT_EQ(r.Next(0), 0);
    // A zero or negative upper bound gives 0 rather than an error.
    EXPECT_EQ(r.Next(-5), 0);
    // Extreme seeds must not overflow.
    SystemRandom lo(INT32_MIN), hi(INT32_MAX);
    EXPECT_GE(lo.Next(), 0);
    EXPECT_GE(hi.Next(), 0);
}
