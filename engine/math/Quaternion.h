/*
 * Stores a rotation as four floats and composes, compares and blends such rotations. The Clamp01
 * wrappers Slerp and Lerp forward to their Unclamped versions, which accept t outside 0..1. Most
 * of the maths assumes unit length, yet the four-float constructor does not enforce it, so values
 * filled in by hand need Normalize first.
 */
#pragma once
#include "engine/math/Vector3.h"

#include <cmath>
#include <string>

namespace engine {

// Unit quaternion rotation. Euler angles are in degrees, applied z, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // w = 1 with the rest zero makes a default quaternion the identity rotation.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    Vector3 eulerAngles() const;
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    void ToAngleAxis(float& angle, Vector3& axis) const;
    std::string ToString() const;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    // This is the conjugate, which equals the inverse only for a unit quaternion.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // For unit inputs this is the cosine of half the angle between the rotations, with a sign that
    // depends on which of q and -q is held. Angle and operator== therefore take its absolute
    // value.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Normalize(Quaternion q) { return q.normalized(); }

    // Order matters: a * b applied to a vector turns it by b first, then by a.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Multiplies on the right, so b acts before the rotation already held.
    Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    friend Vector3 operator*(Quaternion q, Vector3 v);
    // Same rotation (q and -q included), within float tolerance.
    friend bool operator==(Quaternion a, Quaternion b) { return std::fabs(Dot(a, b)) > 0.999999f; }
    // Rotations within roughly 0.16 degrees count as equal, so very small turns cannot be detected
    // this way.
    friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace engine
