#pragma once
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// The engine's global uniform generator (xorshift128). Seed it with InitState for reproducible runs.
// Main-thread only.
class Random {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static State state();
    static void SetState(State s);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max) ; returns min when max == min. With max < min the result lies in (max, min].
    static int Range(int min, int max);

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static Quaternion rotationUniform();
    static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0,
                          float saturationMax = 1, float valueMin = 0, float valueMax = 1);

    // Raw 32-bit output.
    static std::uint32_t NextUInt();
};

// A seedable integer generator with the classic subtractive algorithm, so that a given seed always
// yields the same sequence. The default constructor seeds from the clock.
class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(int seed);

    // Uniform in [0, 2147483647).
    int Next();
    // Uniform in [0, maxValue); 0 when maxValue <= 0.
    int Next(int maxValue);
    // Uniform in [minValue, maxValue); minValue when maxValue <= minValue.
    int Next(int minValue, int maxValue);
    // Uniform in [0, 1).
    double NextDouble();

private:
    int InternalSample();
    double Sample();
    double SampleForLargeRange();

    int m_seedArray[56];
    int m_inext = 0;
    int m_inextp = 21;
};

} // namespace engine
