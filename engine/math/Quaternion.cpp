/*
 * Converts rotations between quaternions, axis and angle, Euler angles and direction vectors, and
 * interpolates between them. Euler and the half-turn case of FromToRotation go through AngleAxis,
 * while LookRotation builds three perpendicular axes and reads the quaternion from that matrix.
 * RotateTowards measures with Angle and steps with SlerpUnclamped, which hands nearly equal inputs
 * to LerpUnclamped. Degenerate directions give identity instead of NaN.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

float NormalizeAngle(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and the next line lifts it to 330.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float; this brings it
    // back to 0 and keeps the result below 360.
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

} // namespace

// Applies the same matrix that Matrix4x4::Rotate writes out, so the two must stay in step. It also
// needs a unit q.
Vector3 operator*(Quaternion q, Vector3 v) {
    const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(Dot(*this, *this));
    if (m < Mathf::Epsilon) return identity;
    return {x / m, y / m, z / m, w / m};
}

std::string Quaternion::ToString() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", double(x), double(y), double(z), double(w));
    return buf;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const float m = axis.magnitude();
    if (m < 1e-6f) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    // Dividing by the axis length here lets callers pass an axis of another length. For 90 degrees
    // about (0, 2, 0), s = 0.7071 / 2, so y and w both come out as 0.7071.
    const float s = std::sin(half) / m;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = w < 0.0f ? Quaternion(-x, -y, -z, -w) : normalized();
    angle = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    // With almost no rotation the axis is undefined and the division would blow up, so an
    // arbitrary unit axis is returned.
    axis = s < 1e-6f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Rotation about z first, then x, then y.
    return AngleAxis(ey, Vector3::up) * AngleAxis(ex, Vector3::right) * AngleAxis(ez, Vector3::forward);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Rows of the rotation matrix that matter for the y-x-z decomposition.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    // For this order m12 is minus the sine of the x angle. Rounding can push it just past 1, where
    // asin returns NaN.
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    const float ax = std::asin(sx);
    float ay, az;
    // The limit is reached about 0.26 degrees short of straight up or down, where m02, m22, m10
    // and m11 all approach zero and atan2 would return noise.
    if (std::fabs(sx) < 0.99999f) {
        const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the z turn into y.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        ay = std::atan2(-m20, m00);
        az = 0.0f;
    }
    return {NormalizeAngle(ax * Mathf::Rad2Deg), NormalizeAngle(ay * Mathf::Rad2Deg),
            NormalizeAngle(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity;
    // upwards is only a hint: r is made perpendicular to it and f, then u is derived from f and r,
    // so the axes stay at right angles even when the hint is tilted.
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking along the up vector: any right vector will do.
        r = Vector3::Cross(std::fabs(f.z) < 0.9f ? Vector3::forward : Vector3::right, f);
        if (std::fabs(f.z) >= 0.9f) r = -r;
    }
    r.Normalize();
    const Vector3 u = Vector3::Cross(f, r);
    // Matrix columns are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches pick a component that is well away from zero to divide by. Here s is 4w:
    // identity has trace 3, so s = 4 and w = 1. A half turn about x has trace -1 and goes to the
    // next branch, where s = 4x = 4.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 a = fromDirection.normalized(), b = toDirection.normalized();
    if (a.sqrMagnitude() < 1e-12f || b.sqrMagnitude() < 1e-12f) return identity;
    const float d = Vector3::Dot(a, b);
    // For opposite directions the cross product and 1 + d both vanish, leaving nothing to
    // normalise, so a half turn about some perpendicular axis is used. right serves unless a lies
    // along it.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis.normalized());
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the dot product halves the angle without trigonometry. From +x to +y gives (0,
    // 0, 1, 1), normalised to a quarter turn about z.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations closer than about 0.16 degrees report exactly 0, which RotateTowards uses as its
    // arrival test.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sinTheta nears zero for close inputs, so the weights below would lose precision or divide by
    // zero.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(std::min(d, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Snaps to the target and avoids dividing by zero. Otherwise 90 degrees apart with a step of
    // 30 gives t = 1/3, and a negative step turns away from the target.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

} // namespace engine
