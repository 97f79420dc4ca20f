/*
 * Supplies a float 2D vector for geometry and an integer one for grid cells. The float type
 * compares with a tolerance and the integer type exactly. Small operations are inline here, and
 * compound operators and Lerp build on the plain ones. Vector2Int converts implicitly to Vector2,
 * so grid coordinates can be passed where float vectors are expected, but not the other way round.
 */
#pragma once
#include "engine/math/Mathf.h"

#include <cmath>
#include <string>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Declared here and defined below the struct, since constants of the type need it to be
    // complete.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    // No range check: an index other than 0 selects y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float m = magnitude();
        // Vectors no longer than 0.00001 become zero instead of being scaled up from noise, so the
        // result is not guaranteed to have length 1.
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_) { x = x_, y = y_; }
    std::string ToString() const;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // t outside 0..1 extrapolates along the line. At t = 1 rounding can leave the result
        // slightly off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // fmin and fmax prefer a number over NaN, so a NaN component in one input is replaced by the
    // other's.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Turns v by 90 degrees counterclockwise: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // normal must have unit length. For (1, -1) and normal (0, 1) the dot product is -1, so
        // the result is (1, 1).
        return direction - 2.0f * Dot(direction, normal) * normal;
    }
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to);
    static float SignedAngle(Vector2 from, Vector2 to);
    // currentVelocity is state the caller keeps between calls and passes back unchanged; a fresh
    // motion starts with it at zero.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity);

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies component by component; use Dot for the scalar product.
    friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Equal within a small tolerance, as game code compares positions.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
    // Vectors less than about 0.00001 apart count as equal. Such equality does not chain: a == b
    // and b == c do not ensure a == c.
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Integer grid coordinates.
struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // Floats hold whole numbers exactly only up to 16777216, so larger coordinates may be rounded.
    operator Vector2() const { return {float(x), float(y)}; }
    friend Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend bool operator==(Vector2Int a, Vector2Int b) = default;
};

} // namespace engine
