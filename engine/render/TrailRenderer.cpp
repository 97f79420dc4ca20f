/*
 * Records where a moving object has been and turns those points into a ribbon mesh. Enabled trails
 * sit in one shared list, which UpdateAll walks from a stage hook to run Simulate on each. Drawing
 * is separate: PrepareMesh rebuilds the ribbon from the stored points for the camera it is given.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
std::vector<TrailRenderer*>& Trails() {
    static std::vector<TrailRenderer*> trails;
    return trails;
}
} // namespace

TrailRenderer::~TrailRenderer() {
    std::erase(Trails(), this);
}

void TrailRenderer::Awake() {
    if (sharedMaterials().empty())
        if (auto shader = Shader::Find("Unlit")) SetSharedMaterial(std::make_shared<Material>(shader));
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    static StageHookId hook = 0;
    // The hook id is shared by all trails, so replacing the old registration keeps one UpdateAll
    // per frame however many trails are enabled.
    if (hook) Application::RemoveStageHook(hook);
    hook = Application::AddStageHook(Stage::LateUpdate, &TrailRenderer::UpdateAll, 500);
    if (std::find(Trails().begin(), Trails().end(), this) == Trails().end()) Trails().push_back(this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    std::erase(Trails(), this);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? m_points[static_cast<std::size_t>(index)].position
                                                 : Vector3::zero;
}

void TrailRenderer::Simulate(float deltaTime) {
    for (auto& p : m_points) p.age += deltaTime;
    // Ageing and expiry come before adding, so a point recorded in this step starts at age 0.
    std::erase_if(m_points, [this](const Point& p) { return p.age > time; });
    if (emitting) {
        const Vector3 here = transform()->position();
        // The 1e-4 floor stops a resting object from piling up points when minVertexDistance is 0.
        if (m_points.empty() ||
            Vector3::Distance(m_points.back().position, here) >= std::max(1e-4f, minVertexDistance))
            m_points.push_back({here, 0.0f});
    }
    if (!m_points.empty()) m_hadPoints = true;
    // m_hadPoints keeps a trail that has not drawn yet alive. While emitting, an empty list is
    // refilled above, so this fires only once emitting is off.
    if (autodestruct && m_hadPoints && m_points.empty() && gameObject()) Object::Destroy(gameObject());
}

void TrailRenderer::BuildGeometry(const Vector3& viewPosition, RibbonGeometry& out) const {
    std::vector<Vector3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    // Newest first: 0 at the head of the trail, 1 at its tail.
    std::vector<Point> ordered(m_points.rbegin(), m_points.rend());
    // Points are recorded at intervals, so the current position is added to join the ribbon to the
    // object.
    if (emitting) ordered.insert(ordered.begin(), Point{transform()->position(), 0.0f});
    for (const auto& p : ordered) {
        // With time 5, a point aged 2.5 samples the curve and gradient at 0.5. A zero time would
        // divide by zero, so it counts as the tail.
        const float t = time > 0 ? std::clamp(p.age / time, 0.0f, 1.0f) : 1.0f;
        points.push_back(p.position);
        widths.push_back(std::max(0.0f, widthCurve.Evaluate(t) * widthMultiplier));
        colors.push_back(colorGradient.Evaluate(t));
    }
    BuildRibbon(points, widths, colors, viewPosition, false, out);
}

Mesh* TrailRenderer::PrepareMesh(const Camera& camera) {
    BuildGeometry(camera.transform()->position(), m_scratch);
    return m_scratch.Upload(m_mesh);
}

Matrix4x4 TrailRenderer::RenderMatrix() const {
    // The points are already in world space; the object's own transform would move them twice.
    return Matrix4x4::identity;
}

Bounds TrailRenderer::bounds() {
    Vector3 mn = transform()->position(), mx = mn;
    for (const auto& p : m_points) mn = Vector3::Min(mn, p.position), mx = Vector3::Max(mx, p.position);
    return Bounds((mn + mx) * 0.5f, mx - mn);
}

void TrailRenderer::UpdateAll() {
    // Works on a copy, because Simulate can destroy objects and so change the shared list during
    // the loop. The Ref is tested before use for the same reason.
    std::vector<Ref<TrailRenderer>> trails(Trails().begin(), Trails().end());
    for (const auto& t : trails)
        if (t && t->isActiveAndEnabled()) t->Simulate(Time::deltaTime);
}

} // namespace engine
