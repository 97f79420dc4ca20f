/*
 * Holds two independent generators. Random draws from one xorshift state shared by the whole
 * program, and its floats, ranges, points, rotations and colours all come from NextUInt.
 * SystemRandom keeps a 55-entry subtractive table per instance and takes its numbers from
 * InternalSample. In both, a draw advances the state, so a repeatable sequence needs the same seed
 * and the same order of calls.
 */
#include "engine/core/Random.h"
#include "engine/core/Clock.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

Random::State g_state = {0x75BCD15u, 0x9C0F3E0Bu, 0x3F8BA32Au, 0x19E8B9A4u};
bool g_seeded = false;

void EnsureSeeded() {
    if (g_seeded) return;
    g_seeded = true;
    // The mask keeps the low 31 bits, so the seed is not negative.
    Random::InitState(int(Clock::UtcNow().Ticks() & 0x7FFFFFFF));
}

} // namespace

void Random::InitState(int seed) {
    g_seeded = true;
    // Spread the seed over the four words the way MT19937 initialises its table.
    g_state.s0 = std::uint32_t(seed);
    // The added 1 keeps the state from being all zero: seed 0 gives s1 = 1.
    g_state.s1 = g_state.s0 * 1812433253u + 1u;
    g_state.s2 = g_state.s1 * 1812433253u + 1u;
    g_state.s3 = g_state.s2 * 1812433253u + 1u;
}

Random::State Random::state() {
    EnsureSeeded();
    return g_state;
}

void Random::SetState(State s) {
    g_seeded = true;
    g_state = s;
    // An all-zero xorshift state would only ever yield zero.
    if (s.s0 == 0 && s.s1 == 0 && s.s2 == 0 && s.s3 == 0) InitState(0);
}

std::uint32_t Random::NextUInt() {
    EnsureSeeded();
    // The oldest word is mixed into t before the shift below overwrites it; the new word lands in
    // s3.
    std::uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

float Random::value() {
    // 23 bits fit a float exactly, and dividing by the largest such value, 8388607, makes both 0
    // and 1 possible.
    return float(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // With reversed bounds min is still included and max excluded: Range(5, 2) gives 3 + (0 to 2),
    // so 3 to 5.
    if (max < min) return max + 1 + int(NextUInt() % std::uint32_t(std::int64_t(min) - max));
    // The width is taken in 64 bits because max - min can exceed an int.
    return int(std::int64_t(min) + std::int64_t(NextUInt() % std::uint32_t(std::int64_t(max) - min)));
}

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the square of the radius, so the root spreads points evenly: 0.25 gives
    // radius 0.5, which encloses a quarter of the disc.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so a uniform z gives uniform points.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius, hence the cube root: 0.125 gives 0.5.
    return onUnitSphere() * std::cbrt(value());
}

Quaternion Random::rotation() {
    return rotationUniform();
}

Quaternion Random::rotationUniform() {
    // Shoemake's uniform sampling of unit quaternions.
    const float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
    const float h = Mathf::Lerp(hueMin, hueMax, value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, value());
    const float v = Mathf::Lerp(valueMin, valueMax, value());
    return Color::HSVToRGB(h, s, v, true);
}

// --- SystemRandom -------------------------------------------------------------------------------

namespace {
constexpr int kMBig = INT_MAX;
constexpr int kMSeed = 161803398;
} // namespace

// Instances created within the same 10000 ticks get the same seed and so the same sequence.
SystemRandom::SystemRandom() : SystemRandom(int(Clock::UtcNow().Ticks() / 10000 & 0x7FFFFFFF)) {}

SystemRandom::SystemRandom(int seed) {
    // std::abs(INT_MIN) would overflow. Seeds n and -n give the same sequence.
    const int subtraction = (seed == INT_MIN) ? INT_MAX : std::abs(seed);
    int mj = kMSeed - subtraction;
    m_seedArray[0] = 0;
    m_seedArray[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so this visits slots 1 to 54 once each, starting 21, 42, 8.
        const int ii = (21 * i) % 55;
        m_seedArray[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += kMBig;
        mj = m_seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Wrapping arithmetic, as the algorithm expects.
            m_seedArray[i] =
                int(std::uint32_t(m_seedArray[i]) - std::uint32_t(m_seedArray[1 + (i + 30) % 55]));
            if (m_seedArray[i] < 0) m_seedArray[i] += kMBig;
        }
    }
    m_inext = 0;
    m_inextp = 21;
}

int SystemRandom::InternalSample() {
    int locINext = m_inext + 1;
    int locINextp = m_inextp + 1;
    // Wraps to 1, as slot 0 is not part of the cycle.
    if (locINext >= 56) locINext = 1;
    if (locINextp >= 56) locINextp = 1;
    int retVal = m_seedArray[locINext] - m_seedArray[locINextp];
    // Together with the next line this keeps the result below INT_MAX, so Sample stays below 1.
    if (retVal == kMBig) retVal--;
    if (retVal < 0) retVal += kMBig;
    m_seedArray[locINext] = retVal;
    m_inext = locINext;
    m_inextp = locINextp;
    return retVal;
}

double SystemRandom::Sample() {
    return InternalSample() * (1.0 / kMBig);
}

double SystemRandom::SampleForLargeRange() {
    int result = InternalSample();
    // A second draw picks the sign. Shifting by INT_MAX - 1 gives 0 to 2 * INT_MAX - 2, and the
    // division brings that into [0, 1).
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    d += (INT_MAX - 1);
    d /= 2.0 * unsigned(INT_MAX) - 1;
    return d;
}

int SystemRandom::Next() {
    return InternalSample();
}

int SystemRandom::Next(int maxValue) {
    if (maxValue <= 0) return 0;
    return int(Sample() * maxValue);
}

int SystemRandom::Next(int minValue, int maxValue) {
    if (maxValue <= minValue) return minValue;
    const long long range = (long long)maxValue - minValue;
    // One sample has about 31 bits, so wider spans, such as -2000000000 to 2000000000, take the
    // two-draw path. maxValue itself is excluded.
    if (range <= INT_MAX) return int(Sample() * double(range)) + minValue;
    return int((long long)(SampleForLargeRange() * double(range)) + minValue);
}

double SystemRandom::NextDouble() {
    return Sample();
}

} // namespace engine
