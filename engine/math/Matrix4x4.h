/*
 * Holds sixteen floats and offers them by name, by row and column, by flat index and as a raw
 * pointer. The accessors reach the elements by offset from m00, so they share one rule: the
 * members stay in column order. Static factories build matrices, the const methods take them apart
 * or apply them, and the operators chain them with the right-hand factor acting first.
 */
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Column-major 4x4 matrix; mRC is row R, column C. Vectors are columns (M * v).
struct Matrix4x4 {
    // Declaration order is the memory layout that operator(), operator[] and data() rely on;
    // reordering or inserting a member would break them.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    // Gives the zero matrix, not identity. Rotate and Scale count on this and set only the
    // elements that differ from zero.
    constexpr Matrix4x4() = default;
    Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3);

    // Only declared here because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Matrix4x4 identity, zero;

    // Neither index is range checked. Row 1, column 3 becomes 3 * 4 + 1 = 13, which is m13.
    float& operator()(int row, int column) { return (&m00)[column * 4 + row]; }
    float operator()(int row, int column) const { return (&m00)[column * 4 + row]; }
    // Index in column-major order, 0..15.
    float& operator[](int index) { return (&m00)[index]; }
    float operator[](int index) const { return (&m00)[index]; }
    const float* data() const { return &m00; }

    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, Vector4 v);
    void SetRow(int i, Vector4 v);

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;

    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    // OpenGL-style clip matrices (view space looks down -z), fov in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix placing an object at from, its +z towards to.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

inline constexpr Matrix4x4 Matrix4x4::identity = [] {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}();
inline constexpr Matrix4x4 Matrix4x4::zero{};

} // namespace engine
