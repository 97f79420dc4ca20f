#pragma once
// Conversions between the engine's math types and glm, used inside the renderer.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::glmath {

// Matrix4x4 and glm are both column-major with column vectors.
inline glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r[c][row] = m(row, c);
    return r;
}

inline Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) m(row, c) = g[c][row];
    return m;
}

inline glm::vec3 ToGlm(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec4 ToGlm(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}
inline Vector3 FromGlm(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vector4 FromGlm(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
inline glm::quat ToGlm(const Quaternion& q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}

// Column-major floats for glUniformMatrix4fv.
inline void ToFloats(const Matrix4x4& m, float out[16]) {
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) out[c * 4 + row] = m(row, c);
}

} // namespace engine::glmath
