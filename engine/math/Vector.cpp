/*
 * Formats, measures, clamps, steps and smooths 2D, 3D and 4D vectors. Both SmoothDamp families run
 * one template, and their shorter overloads supply Time::deltaTime as the step. The 3D
 * RotateTowards turns through SlerpUnclamped and changes length separately, falling back to
 * MoveTowards when a vector is too short to have a direction.
 */
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdio>

namespace engine {

namespace {
// Surplus arguments are harmless: printf functions evaluate and ignore values the format does not
// use, so the 2D and 3D callers can leave c and d out.
std::string Format(const char* fmt, float a, float b, float c = 0, float d = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, double(a), double(b), double(c), double(d));
    return buf;
}

// The critically damped spring of Mathf::SmoothDamp, for any vector type.
template <class V>
V SmoothDampVector(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e to the power -x: at x = 1 it gives 0.3683 against 0.3679. With smoothTime 0.5
    // and deltaTime 0.25, going from 0 to 10 at rest yields output 2.63 and velocity 14.7.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the distance is what enforces maxSpeed. The target is then pulled in to match,
    // which is why the real one is kept in originalTo.
    V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    const V originalTo = target;
    target = current - change;
    const V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    V output = target + (change + temp) * exp;
    // A positive dot product means the step went past the real target; it then lands there and
    // stops, so the motion does not swing back.
    if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = V();
    }
    return output;
}
} // namespace

std::string Vector2::ToString() const {
    return Format("(%.2f, %.2f)", x, y);
}
std::string Vector3::ToString() const {
    return Format("(%.2f, %.2f, %.2f)", x, y, z);
}
std::string Vector4::ToString() const {
    return Format("(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float dist = d.magnitude();
    // Returning target itself makes arrival exact, and the zero test prevents 0 / 0 when the step
    // is negative. From (0, 0) to (3, 4) with a step of 2, dist is 5 and the result is (1.2, 1.6).
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length vector has no direction; the angle is reported as 0.
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the z part of the cross product: counterclockwise is positive, so right
    // to up is +90. Exactly opposite vectors give a zero there and count as +180.
    const float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime);
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float ma = a.magnitude(), mb = b.magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
    const Vector3 na = a / ma, nb = b / mb;
    const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // Removing the part along na leaves the direction in which to turn, at right angles to na.
    Vector3 rel = nb - na * dot;
    if (rel.sqrMagnitude() < 1e-12f) {
        // Parallel vectors need no turn, so only the length is blended.
        if (dot > 0.0f) return LerpUnclamped(a, b, t);
        // Opposite directions: turn about any perpendicular axis.
        rel = Cross(na, std::fabs(na.x) < 0.9f ? Vector3::right : Vector3::up);
    }
    rel.Normalize();
    // Length is blended apart from direction: (1, 0, 0) to (0, 3, 0) at t = 0.5 turns 45 degrees
    // with length 2, giving (1.414, 1.414, 0).
    const float m = ma + (mb - ma) * t;
    return (na * std::cos(theta) + rel * std::sin(theta)) * m;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float mc = current.magnitude(), mt = target.magnitude();
    if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    const float angle = Angle(current, target) * Mathf::Deg2Rad;
    // Converts the allowed turn into a fraction of the whole angle. For 1.571 radians apart and a
    // limit of 0.785, t is 0.5; aligned vectors skip the division.
    const float t = angle > 0.0f ? std::min(1.0f, maxRadiansDelta / angle) : 1.0f;
    const Vector3 dir = SlerpUnclamped(current / mc, target / mt, t).normalized();
    return dir * Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    // Dividing by the squared length means onNormal need not be a unit vector. A near-zero one
    // projects to zero, so ProjectOnPlane then returns v unchanged.
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return Vector3();
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // axis only decides the sign; the size is still the angle between from and to, not the angle
    // seen around axis.
    const float sign = Dot(axis, Cross(from, to)) >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime);
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 d = target - current;
    const float dist = d.magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

} // namespace engine
