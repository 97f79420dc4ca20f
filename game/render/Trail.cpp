/*
 * Keeps a queue of point pairs, newest at the front, and rebuilds a ribbon mesh from it once a
 * frame. Step drops expired sections from the back, adds or moves the head, then writes two
 * vertices per section. Awake has to run first, since it finds the mesh and computes the squared
 * distance that Step compares with.
 */
#include "game/render/Trail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace Grimward {

void Trail::Awake() {
    if (trailFrom) lastPositionFrom = trailFrom->position();
    if (trailTo) lastPositionTo = trailTo->position();
    if (auto* filter = GetComponent<MeshFilter>()) {
        if (!filter->sharedMesh) filter->sharedMesh = std::make_shared<Mesh>();
        mesh = filter->sharedMesh;
    }
    meshRenderer = GetComponent<MeshRenderer>();
    if (meshRenderer) trailMaterial = meshRenderer->sharedMaterial();
    // Computed once, so changing minDistance later has no effect on Step; 0.1 gives 0.01.
    minDistanceSqr = minDistance * minDistance;
}

void Trail::LateUpdate() {
    Step(Time::time);
}

void Trail::Step(float now) {
    while (!sections.empty() && now > sections.back().birthtime + lifetime) sections.pop_back();
    if (emit && trailFrom && trailTo) {
        const Vector3 from = trailFrom->position(), to = trailTo->position();
        // The larger move decides, so a ribbon swinging about one fixed end still grows.
        const float moved =
            std::max((from - lastPositionFrom).sqrMagnitude(), (to - lastPositionTo).sqrMagnitude());
        if (moved > minDistanceSqr) {
            sections.emplace_front(from, to, now);
            lastPositionFrom = from;
            lastPositionTo = to;
        } else if (!sections.empty()) {
            // The head follows the points without adding sections.
            sections.front() = TrailSection(from, to, now);
        }
    }
    if (!mesh) return;
    mesh->Clear();
    const size_t n = sections.size();
    if (n < 2) return;
    vertices.resize(2 * n);
    colors.resize(2 * n);
    uv.resize(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const TrailSection& s = sections[i];
        // Age as a share of lifetime: with lifetime 2, a section 0.5 s old gets t = 0.25, and
        // alpha 0.75 with the default colors. The head is pinned to 0.
        const float t = i == 0 ? 0 : std::clamp((now - s.birthtime) / lifetime, 0.0f, 1.0f);
        vertices[2 * i] = s.pointA;
        vertices[2 * i + 1] = s.pointB;
        uv[2 * i] = Vector2(t, 0);
        uv[2 * i + 1] = Vector2(t, 1);
        colors[2 * i] = colors[2 * i + 1] = Color::Lerp(startColor, endColor, t);
    }
    // The triangles depend on the section count only.
    if (m_triangles.size() != 6 * (n - 1)) {
        m_triangles.clear();
        // Two triangles join neighbouring sections; three sections give 0 1 2, 2 1 3, 2 3 4, 4 3
        // 5.
        for (uint32_t k = 0; k + 1 < uint32_t(n); ++k) {
            const uint32_t a = 2 * k;
            m_triangles.insert(m_triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
        }
    }
    mesh->SetVertices(vertices); // also recalculates the bounds
    mesh->SetColors(colors);
    mesh->SetUVs(uv);
    mesh->SetTriangles(m_triangles);
}

} // namespace Grimward
