/*
 * Builds, combines, inverts and applies 4x4 transforms. GLM does the inverse, transpose,
 * determinant and projection maths, with values crossing over through ToGlm and FromGlm; the rest
 * is written out on the members. TRS starts from Rotate, scales the columns and fills in the
 * translation, and LookAt is a TRS with unit scale. rotation and lossyScale read those parts back
 * from the columns.
 */
#include "engine/math/Matrix4x4.h"

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

glm::mat4 ToGlm(const Matrix4x4& m) {
    return glm::make_mat4(m.data());
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    // Both types store sixteen floats column by column, so a flat copy needs no transposing.
    std::memcpy(&m.m00, glm::value_ptr(g), sizeof(float) * 16);
    return m;
}

} // namespace

Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
    SetColumn(0, c0);
    SetColumn(1, c1);
    SetColumn(2, c2);
    SetColumn(3, c3);
}

Vector4 Matrix4x4::GetColumn(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
}
Vector4 Matrix4x4::GetRow(int i) const {
    return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)};
}

void Matrix4x4::SetColumn(int i, Vector4 v) {
    for (int r = 0; r < 4; ++r) (*this)(r, i) = v[r];
}

void Matrix4x4::SetRow(int i, Vector4 v) {
    for (int c = 0; c < 4; ++c) (*this)(i, c) = v[c];
}

Matrix4x4 Matrix4x4::inverse() const {
    // A singular matrix has no inverse; the zero matrix stands in for the infinities or NaNs that
    // dividing by a zero determinant would give.
    if (determinant() == 0.0f) return zero;
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Matrix4x4 Matrix4x4::transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

bool Matrix4x4::isIdentity() const {
    return *this == identity;
}

// Column 0 is not read: LookRotation rebuilds the right axis from up and forward, so positive
// scale drops out and a mirrored x axis leaves no trace.
Quaternion Matrix4x4::rotation() const {
    const Vector3 forward(m02, m12, m22);
    const Vector3 up(m01, m11, m21);
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
    return {GetColumn(0).magnitude(), GetColumn(1).magnitude(), GetColumn(2).magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // Perspective divide. Under a Perspective matrix w is -p.z, so a point at z = -2 is scaled by
    // 0.5; w = 0 yields the zero vector.
    w = w != 0.0f ? 1.0f / w : 0.0f;
    return {x * w, y * w, z * w};
}

// Skips the divide, so it agrees with MultiplyPoint only while the bottom row is 0, 0, 0, 1, as
// TRS leaves it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity;
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

// Needs a unit q, as nothing here normalises it. A quarter turn about z, (0, 0, 0.7071, 0.7071),
// gives zz = wz = 1, so m00 = 0 and m10 = 1: +x goes to +y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = Rotate(rotation);
    // Scaling columns equals Rotate * Scale, so scale acts before rotation and translation last.
    // With no rotation, scale 2 and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    for (int r = 0; r < 3; ++r) {
        m(r, 0) *= scale.x;
        m(r, 1) *= scale.y;
        m(r, 2) *= scale.z;
    }
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    return FromGlm(glm::perspective(glm::radians(fov), aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return FromGlm(glm::ortho(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
    return m;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// Exact comparison without tolerance, so isIdentity can fail after rounding, and a NaN element
// makes a matrix unequal to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace engine
