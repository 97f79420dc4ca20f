/*
 * Turns a list of points into a flat ribbon that faces the camera. For each camera, the points go
 * to world space, width and colour are sampled at each one, BuildRibbon makes two vertices per
 * point, and the result is uploaded into a mesh that is reused between calls. Since that mesh
 * holds only the latest camera's geometry, it has to be prepared again for another view.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Keys must be in ascending order of time; t outside them takes the nearest end's value. With keys
// at 0 and 0.5, t = 0.25 blends halfway.
template <class T, class Lerp>
T EvaluateKeys(const std::vector<std::pair<float, T>>& keys, float t, T fallback, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            return lerp(keys[i - 1].second, keys[i].second, span > 0 ? (t - keys[i - 1].first) / span : 1.0f);
        }
    }
    return keys.back().second;
}

} // namespace

// Alpha comes from its own keys and replaces whatever alpha the colour keys carry.
Color Gradient::Evaluate(float t) const {
    Color c = EvaluateKeys(colorKeys, t, Color::white,
                           [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
    c.a = EvaluateKeys(alphaKeys, t, 1.0f, [](float a, float b, float f) { return a + (b - a) * f; });
    return c;
}

// Null means there is nothing to draw; an existing mesh then keeps its old contents. The caller's
// shared pointer owns the returned mesh.
Mesh* RibbonGeometry::Upload(std::shared_ptr<Mesh>& mesh) const {
    if (indices.empty()) return nullptr;
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        mesh->MarkDynamic();
    }
    mesh->SetVertices(vertices);
    mesh->SetColors(colors);
    mesh->SetUVs(uv);
    mesh->SetTriangles(indices);
    return mesh.get();
}

// Needs at least one width and one colour; lists shorter than the points repeat their last entry.
// A loop visits point 0 again at the end, so u can reach 1 there while the first pair stays at 0.
void BuildRibbon(const std::vector<Vector3>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, const Vector3& viewPosition, bool loop,
                 RibbonGeometry& out) {
    out.Clear();
    const std::size_t n = points.size();
    if (n < 2) return;
    const std::size_t count = loop ? n + 1 : n;
    float total = 0.0f;
    std::vector<float> along(count, 0.0f);
    for (std::size_t i = 1; i < count; ++i)
        along[i] = total += Vector3::Distance(points[(i - 1) % n], points[i % n]);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 p = points[i % n];
        // An open line's ends use themselves as the missing neighbour; a loop wraps, giving its
        // first and closing pairs the same tangent.
        const Vector3 prev = points[(i == 0 ? (loop ? n - 1 : 0) : i - 1) % n];
        const Vector3 next = points[(i + 1 >= count && !loop) ? n - 1 : (i + 1) % n];
        Vector3 tangent = (next - prev).normalized();
        if (tangent.sqrMagnitude() == 0.0f) tangent = Vector3::forward;
        Vector3 side = Vector3::Cross(tangent, (viewPosition - p).normalized()).normalized();
        // The cross product vanishes when the line points straight at the viewer, so world up
        // stands in.
        if (side.sqrMagnitude() == 0.0f) side = Vector3::Cross(tangent, Vector3::up).normalized();
        const float half = 0.5f * widths[std::min(i % n, widths.size() - 1)];
        const Color c = colors[std::min(i % n, colors.size() - 1)];
        const float u = total > 0 ? along[i] / total : 0.0f;
        out.vertices.push_back(p - side * half);
        out.vertices.push_back(p + side * half);
        out.colors.push_back(c);
        out.colors.push_back(c);
        out.uv.emplace_back(u, 0.0f);
        out.uv.emplace_back(u, 1.0f);
        // Joins this pair to the previous one: i = 2 gives b = 2 and triangles 2, 4, 3 and 3, 4,
        // 5.
        if (i > 0) {
            const uint32_t b = static_cast<uint32_t>(2 * (i - 1));
            out.indices.insert(out.indices.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    }
}

// A material that is already assigned is kept.
void LineRenderer::Awake() {
    if (sharedMaterials().empty())
        if (auto shader = Shader::Find("Unlit")) SetSharedMaterial(std::make_shared<Material>(shader));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) m_positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? m_positions[static_cast<std::size_t>(index)]
                                                 : Vector3::zero;
}

void LineRenderer::BuildGeometry(const Vector3& viewPosition, RibbonGeometry& out) const {
    std::vector<Vector3> world;
    world.reserve(m_positions.size());
    for (const auto& p : m_positions) world.push_back(useWorldSpace ? p : transform()->TransformPoint(p));
    std::vector<float> widths;
    std::vector<Color> colors;
    const std::size_t n = world.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Sampling goes by index, unlike u, which goes by length: for points at x = 0, 1 and 4 the
        // middle one has t = 0.5 but u = 0.25.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        widths.push_back(std::max(0.0f, widthCurve.Evaluate(t) * widthMultiplier));
        colors.push_back(colorGradient.Evaluate(t));
    }
    BuildRibbon(world, widths, colors, viewPosition, loop, out);
}

Mesh* LineRenderer::PrepareMesh(const Camera& camera) {
    BuildGeometry(camera.transform()->position(), m_scratch);
    return m_scratch.Upload(m_mesh);
}

// The vertices are already in world space, so the transform must not be applied again.
Matrix4x4 LineRenderer::RenderMatrix() const {
    return Matrix4x4::identity;
}

Bounds LineRenderer::bounds() {
    // Without points the infinities below would never be replaced.
    if (m_positions.empty()) return Bounds(transform()->position(), Vector3::zero);
    Vector3 mn = Vector3::positiveInfinity, mx = Vector3::negativeInfinity;
    for (const auto& p : m_positions) {
        const Vector3 w = useWorldSpace ? p : transform()->TransformPoint(p);
        mn = Vector3::Min(mn, w), mx = Vector3::Max(mx, w);
    }
    return Bounds((mn + mx) * 0.5f, mx - mn);
}

} // namespace engine
