/*
 * Gathers stateless float and int helpers as static members, so callers reach them through one
 * name and overloads choose the type. The short ones are inline wrappers over the standard library
 * or single expressions built on Clamp, while the longer ones are only declared. Damping keeps its
 * state in a velocity the caller owns, so each damped value needs its own variable.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

// Scalar helpers with the game engine's conventions: angles in degrees where named so, Round and
// RoundToInt round half to even, Sign(0) == 1.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // Multiply degrees by this before calling Sin, Cos or Tan, which take radians.
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not the gap between 1 and the next float, so adding it to
    // ordinary values changes nothing.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    // If either argument is NaN the comparison is false and b is returned, so the order of the
    // arguments matters then.
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Min(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Max(std::initializer_list<float> values);
    static int Max(std::initializer_list<int> values);
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    // Change of base: Log(8, 2) is ln 8 / ln 2, about 3.
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Round(float f);
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    // Goes through Round, so ties go to the even neighbour, as in 2.5 to 2, where a cast of f +
    // 0.5 would give 3.
    static int RoundToInt(float f) { return ToInt(Round(f)); }
    // Never returns 0, so the result can be used as a direction factor without a special case.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Clamp(float value, float min, float max) {
        // NaN fails both comparisons and passes through unchanged. The lower bound is tested
        // first, so it wins for a value below both when min exceeds max.
        return value < min ? min : (value > max ? max : value);
    }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // Mixed int/float arguments compute in float, as the game's arithmetic expects.
    template <class A, class B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             !std::is_same_v<A, B>) static float Min(A a, B b) {
        // A call such as Min(2, 2.5f) would otherwise be ambiguous between the float and int
        // overloads. Requiring different types sends the inner call to the plain float version, so
        // there is no recursion.
        return Min(float(a), float(b));
    }
    template <class A, class B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             !std::is_same_v<A, B>) static float Max(A a, B b) {
        return Max(float(a), float(b));
    }
    template <class V, class L, class H>
    requires(std::is_arithmetic_v<V>&& std::is_arithmetic_v<L>&& std::is_arithmetic_v<H> &&
             !(std::is_same_v<V, L> && std::is_same_v<L, H>)) static float Clamp(V value, L min, H max) {
        // Chosen as soon as one of the three types differs. Integers beyond 2 to the 24th can lose
        // precision in the conversion to float.
        return Clamp(float(value), float(min), float(max));
    }

    // Clamping t keeps the result between a and b; LerpUnclamped continues past them, so 0 to 10
    // with t = 1.5 gives 15.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float LerpAngle(float a, float b, float t);
    // The inverse of Lerp: 15 between 10 and 20 gives 0.5. Values outside the range give 0 or 1,
    // and an empty range gives 0.
    static float InverseLerp(float a, float b, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    static float Gamma(float value, float absmax, float gamma);
    static bool Approximately(float a, float b);

    // Critically damped spring towards target; currentVelocity carries state between calls. The overloads
    // without deltaTime use Time::deltaTime.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // The default of Infinity makes the distance limit infinite too, so the speed is not capped.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float DeltaAngle(float current, float target);

    // Subtracting 1 flips the lowest set bit and those below it, so the AND is zero only with a
    // single bit set: 8 & 7 is 0, but 6 & 5 is 4. The first test rules out 0 and negatives.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);

    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

    // 2D gradient noise in 0..1.
    static float PerlinNoise(float x, float y);

private:
    // A whole float as int: NaN reads 0, values beyond int saturate (a plain cast is undefined there).
    static int ToInt(float whole) {
        if (std::isnan(whole)) return 0;
        // The largest int has no exact float and rounds up to this bound, so the comparison
        // includes equality.
        if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
        // The smallest int is exact as a float and still fits, so only values below it saturate.
        if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
        return int(whole);
    }
};

} // namespace engine
