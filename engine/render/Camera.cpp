/*
 * Turns a camera's settings and transform into matrices, coordinate conversions and a rendered
 * picture. Enabled cameras register in a shared list that main() and allCameras() read.
 * RenderScene drives a frame: pre-render hooks, target and clear, lights, culling into draw items,
 * sorting, drawing, after-scene hooks and finally image effects. Command buffers run at four fixed
 * points in between, and the target and view are set again after the opaque ones. The conversions
 * use the same viewport and matrices as the drawing.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

Camera* Camera::current = nullptr;

namespace {
// Held inside a function so the list exists before its first use, whatever order the program's
// statics are built in. It keeps the order in which cameras were enabled.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> c;
    return c;
}
std::map<int, Camera::DrawHook>& AfterSceneHooks() {
    static std::map<int, Camera::DrawHook> hooks;
    return hooks;
}
constexpr int kMaxLights = 8;     // per draw, as the shaders take them
constexpr int kCameraLights = 64; // per camera, for the draws to choose from
} // namespace

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Keeps `current` from pointing at a camera that is disabled, and perhaps destroyed, in the
    // middle of its own render.
    if (current == this) current = nullptr;
}

Camera* Camera::main() {
    // The search follows enable order, not depth, so with two tagged cameras the one enabled
    // earlier wins.
    for (Camera* c : Cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Cameras();
    // Sorts a copy, lowest depth first; the stable sort keeps cameras of equal depth in enable
    // order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::AddAfterSceneHook(DrawHook hook) {
    // Ids start at 1 and are not reused after removal. The map is ordered by id, so hooks run in
    // the order they were added.
    static int next = 1;
    AfterSceneHooks()[next] = std::move(hook);
    return next++;
}
void Camera::RemoveAfterSceneHook(int id) {
    AfterSceneHooks().erase(id);
}

int Camera::targetWidth() const {
    // The back buffer always has the screen's size (the window and the headless device keep it so).
    return targetTexture ? targetTexture->width() : std::max(1, Screen::width);
}
int Camera::targetHeight() const {
    return targetTexture ? targetTexture->height() : std::max(1, Screen::height);
}

Rect Camera::pixelRect() const {
    const float w = float(targetWidth()), h = float(targetHeight());
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Both edges are clamped before the size is taken, so a viewport reaching past the target is
    // cut, not shifted. With x 0.5 and width 1 on a 1920 pixel target, x1 becomes 1 and the result
    // starts at 960 and is 960 wide.
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f),
                y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect(std::round(x0 * w), std::round(y0 * h), std::round((x1 - x0) * w), std::round((y1 - y0) * h));
}

float Camera::aspect() const {
    // Zero means no override: the ratio then follows the viewport, and an empty viewport gives 1
    // instead of a division by zero.
    if (m_aspect > 0) return m_aspect;
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    // A custom matrix wins over the field of view, size, aspect and clip planes until
    // ResetProjectionMatrix() is called.
    if (m_customProjection) return m_projection;
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 at aspect 2 shows 10 units
        // vertically and 20 horizontally.
        const float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    m_projection = m;
    m_customProjection = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The transform's own scale is left out, so a scaled object does not stretch the view. The z
    // flip afterwards turns the transform's +z forward into the -z that view space looks along.
    const Matrix4x4 camToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3(1, 1, 1));
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * camToWorld.inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(p.x, p.y, p.z, 1);
    const Vector4 clip = projectionMatrix() * view;
    // Keeps the division finite for a point in the camera's own plane, where w reaches zero.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    // Clip coordinates from -1 to 1 become 0 to 1. The z result is the distance along the camera's
    // forward axis, positive in front: a point straight ahead at 10 units gives (0.5, 0.5, 10)
    // with a centred projection.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    const Rect r = pixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    const Rect r = pixelRect();
    // The floor of one pixel avoids dividing by zero when the viewport is empty.
    return {(p.x - r.x) / std::max(1.0f, r.width), (p.y - r.y) / std::max(1.0f, r.height), p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
    const Ray ray = ViewportPointToRay(p);
    // z is the distance along the camera's forward axis, not along the ray.
    const Vector3 fwd = transform()->forward();
    const float along = Vector3::Dot(ray.direction, fwd);
    // Dividing by the cosine between ray and forward axis stretches the step to reach that depth:
    // with `along` 0.8 and z 8 the point lies 10 units down the ray. A ray almost at right angles
    // to the axis uses z unscaled.
    return ray.origin + ray.direction * (along > 1e-6f ? p.z / along : p.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

Ray Camera::ViewportPointToRay(const Vector3& p) const {
    // The viewport point is carried back through the inverse matrix at both ends of the clip
    // range, -1 for near and 1 for far. After the division by w, the line between the two world
    // points gives the direction.
    const Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    const float nx = p.x * 2 - 1, ny = p.y * 2 - 1;
    const Vector4 a = inv * Vector4(nx, ny, -1, 1);
    const Vector4 b = inv * Vector4(nx, ny, 1, 1);
    const Vector3 pa(a.x / a.w, a.y / a.w, a.z / a.w), pb(b.x / b.w, b.y / b.w, b.z / b.w);
    Vector3 dir = (pb - pa).normalized();
    // Perspective rays start at the camera, as picking code expects.
    const Vector3 origin = orthographic ? pa : transform()->position();
    return Ray(origin, dir);
}

Ray Camera::ScreenPointToRay(const Vector3& p) const {
    return ViewportPointToRay(ScreenToViewportPoint(p));
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    const Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // Each sum or difference states one clip condition: r3 + r0 is x >= -w, r3 - r0 is x <= w. The
    // normals therefore point into the frustum, which TestPlanesAABB relies on.
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1,
                             r3 - r1, r3 + r2, r3 - r2}; // left right bottom top near far
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(rows[i].x, rows[i].y, rows[i].z);
        const float len = n.magnitude();
        // Dividing both parts by the normal's length turns the plane's result into a true world
        // distance, comparable with a box's extents.
        planes[size_t(i)] = Plane(n / len, rows[i].w / len);
    }
    return planes;
}

bool Camera::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const auto& p : planes) {
        const Vector3 e = b.extents;
        // The box's reach along the plane's normal. With normal (1, 0, 0), distance 0, centre x -3
        // and extent x 2 the sum is -3 + 2 = -1, so the box lies wholly outside. The test is
        // conservative: a box outside near a corner of the frustum may still pass.
        const float r = e.x * std::abs(p.normal.x) + e.y * std::abs(p.normal.y) + e.z * std::abs(p.normal.z);
        if (Vector3::Dot(p.normal, b.center) + p.distance + r < 0) return false;
    }
    return true;
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, const std::string&) {
    // Takes effect from the next Render(); RenderWithShader() uses its own argument and leaves
    // this one alone.
    m_replacement = std::move(shader);
}

void Camera::AddCommandBuffer(CameraEvent evt, std::shared_ptr<CommandBuffer> buffer) {
    // Null buffers are dropped here, so RunCommandBuffers can call each entry without a check. A
    // buffer added twice is kept twice and runs twice.
    if (buffer) m_buffers.emplace_back(evt, std::move(buffer));
}
void Camera::RemoveCommandBuffer(CameraEvent evt, const std::shared_ptr<CommandBuffer>& buffer) {
    // Removes each matching entry, including repeated additions of the same buffer to this event.
    std::erase_if(m_buffers, [&](const auto& e) { return e.first == evt && e.second == buffer; });
}
void Camera::RemoveCommandBuffers(CameraEvent evt) {
    std::erase_if(m_buffers, [&](const auto& e) { return e.first == evt; });
}
void Camera::RemoveAllCommandBuffers() {
    m_buffers.clear();
}
std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent evt) const {
    std::vector<std::shared_ptr<CommandBuffer>> out;
    for (const auto& e : m_buffers)
        if (e.first == evt) out.push_back(e.second);
    return out;
}

void Camera::RunCommandBuffers(CameraEvent evt) {
    // Iterates over a returned copy whose shared pointers keep the buffers alive, so a buffer list
    // changed during execution does not disturb the loop.
    for (const auto& e : GetCommandBuffers(evt)) e->Execute();
}

namespace {

// The lights a camera may use this frame, nearest first, with their shader values.
struct CameraLights {
    // Parallel arrays: index i describes the same light in all of them, and the picked indices
    // refer to these positions.
    std::vector<const Light*> lights;
    std::vector<Vector4> pos, dir, col, par;
    std::vector<Vector3> at;
};

// Ranks a light by how far the point is from the edge of its reach, negative when inside it. A
// light 30 away with range 25 scores 5 and comes before one 12 away with range 2, which scores 10.
// Directional lights have no position that matters and sort ahead of the rest.
float LightKey(const Light* l, const Vector3& from) {
    return l->type == LightType::Directional ? -1e30f
                                             : (l->transform()->position() - from).magnitude() - l->range;
}

CameraLights GatherLights(const Camera& cam) {
    const Vector3 eye = cam.transform()->position();
    CameraLights out;
    std::vector<std::pair<float, const Light*>> keyed;
    for (Light* l : Light::activeLights())
        if (l->intensity > 0 && (l->cullingMask & cam.cullingMask) != 0)
            keyed.push_back({LightKey(l, eye), l});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The cut comes after sorting, so the lights dropped are those whose reach ends farthest from
    // the eye.
    if (keyed.size() > size_t(kCameraLights)) keyed.resize(kCameraLights);
    for (const auto& [key, l] : keyed) {
        const Vector3 p = l->transform()->position(), f = l->transform()->forward();
        out.lights.push_back(l);
        out.at.push_back(p);
        out.pos.emplace_back(p.x, p.y, p.z, 1);
        out.dir.emplace_back(f.x, f.y, f.z, 0);
        // Intensity is multiplied into the colour here, so it needs no separate shader value.
        out.col.emplace_back(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity,
                             1);
        const float deg2rad = 3.14159265f / 180.0f;
        // The cone is stored as the cosine of its half angle: 60 degrees gives cos 30, about
        // 0.866. A narrower cone has a larger cosine.
        const float outer = std::cos(0.5f * l->spotAngle * deg2rad);
        const float inner = std::cos(0.5f * std::min(l->innerSpotAngle, l->spotAngle) * deg2rad);
        // Order is range, outer cosine, inner cosine, type. The inner angle is capped at the outer
        // one, and the small addition keeps the two cosines apart, so a falloff between them has a
        // width above zero.
        out.par.emplace_back(l->range, outer, std::max(inner, outer + 1e-4f), float(int(l->type)));
    }
    return out;
}

struct LightIds {
    int count = ShaderProperty::ToID("_LightCount");
    int pos = ShaderProperty::ToID("_LightPosition");
    int dir = ShaderProperty::ToID("_LightDirection");
    int col = ShaderProperty::ToID("_LightColor");
    int par = ShaderProperty::ToID("_LightParams");
};

// Property names are turned into ids once, on first use, rather than for every light set written.
const LightIds& LightProps() {
    static const LightIds ids;
    return ids;
}

// Writes the lights at `picked` (indices into the camera's list) as shader values.
void WriteLights(const CameraLights& all, const std::vector<int>& picked, ShaderValues& out) {
    // The arrays are always kMaxLights long, with black lights in the unused slots. `picked` must
    // not hold more than kMaxLights entries, or the loop would write past the end; both callers
    // cap it.
    std::vector<Vector4> pos(kMaxLights, Vector4(0, 0, 0, 0)), dir(kMaxLights, Vector4(0, 0, 1, 0)),
        col(kMaxLights, Vector4(0, 0, 0, 0)), par(kMaxLights, Vector4(0, 0, 0, 0));
    for (size_t i = 0; i < picked.size(); ++i) {
        pos[i] = all.pos[picked[i]];
        dir[i] = all.dir[picked[i]];
        col[i] = all.col[picked[i]];
        par[i] = all.par[picked[i]];
    }
    const LightIds& ids = LightProps();
    out.Set(ids.count, float(picked.size()));
    out.Set(ids.pos, std::move(pos));
    out.Set(ids.dir, std::move(dir));
    out.Set(ids.col, std::move(col));
    out.Set(ids.par, std::move(par));
}

// The kMaxLights of the camera's list nearest to `center` (directional ones first).
void PickLights(const CameraLights& all, const Vector3& center, std::vector<int>& picked) {
    // Same score as LightKey but measured from the object, using the stored positions. The index
    // is the second half of the pair, so equal scores fall back to the camera's own order.
    std::vector<std::pair<float, int>> keyed(all.lights.size());
    for (size_t i = 0; i < all.lights.size(); ++i)
        keyed[i] = {all.lights[i]->type == LightType::Directional
                        ? -1e30f
                        : (all.at[i] - center).magnitude() - all.lights[i]->range,
                    int(i)};
    const size_t n = std::min(keyed.size(), size_t(kMaxLights));
    // Only the first n places need to be in order, which is cheaper than sorting up to
    // kCameraLights entries for each renderer.
    std::partial_sort(keyed.begin(), keyed.begin() + std::ptrdiff_t(n), keyed.end());
    picked.clear();
    for (size_t i = 0; i < n; ++i) picked.push_back(keyed[i].second);
}

void SetLightGlobals(const CameraLights& all) {
    // Draws without lights of their own (queued, hooks) take the camera's nearest.
    std::vector<int> first;
    // The camera's list is already sorted from the eye, so its first entries are the nearest ones.
    for (int i = 0; i < std::min<int>(kMaxLights, int(all.lights.size())); ++i) first.push_back(i);
    WriteLights(all, first, Shader::globals());

    const float k = RenderSettings::ambientIntensity;
    auto scaled = [k](const Color& c) { return Color(c.r * k, c.g * k, c.b * k, c.a); };
    // Flat mode writes the sky colour into all three slots, so a shader can blend them without
    // knowing the mode.
    const bool flat = RenderSettings::ambientMode == AmbientMode::Flat;
    Shader::SetGlobalColor("_AmbientSky", scaled(RenderSettings::ambientSkyColor));
    Shader::SetGlobalColor("_AmbientEquator", scaled(flat ? RenderSettings::ambientSkyColor
                                                          : RenderSettings::ambientEquatorColor));
    Shader::SetGlobalColor("_AmbientGround", scaled(flat ? RenderSettings::ambientSkyColor
                                                         : RenderSettings::ambientGroundColor));
    Shader::SetGlobalColor("_FogColor", RenderSettings::fogColor);
    // Order is density, on/off flag, start and end distance. The values are written even with fog
    // off, because the flag carries that choice.
    Shader::SetGlobalVector("_FogParams",
                            Vector4(RenderSettings::fogDensity, RenderSettings::fog ? 1.0f : 0.0f,
                                    RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
}

// One mesh drawn with one material. The pointers are borrowed from the renderers and the draw
// queue, so an item is meant to last only for the render that built it.
struct DrawItem {
    Mesh* mesh;
    Matrix4x4 matrix;
    Material* material;
    int queue;
    float distance;
    int order;
    int lights = -1; // index of the renderer's own light set, -1: the camera's
};

} // namespace

void Camera::Render() {
    RenderScene(m_replacement.get());
}

void Camera::RenderWithShader(std::shared_ptr<Shader> shader, const std::string&) {
    RenderScene(shader.get());
}

void Camera::RenderScene(Shader* replacement) {
    // Saved so that a render started from within another camera's hook gives `current` back to the
    // outer one.
    Camera* previousCurrent = current;
    current = this;
    // Both hook rounds come before the viewport, matrices and lights are read, so a hook can still
    // move the camera or change its settings for this frame.
    for (auto* hook : GetComponents<ICameraRenderHooks>()) hook->OnPreCull();
    for (auto* hook : GetComponents<ICameraRenderHooks>()) hook->OnPreRender();

    std::vector<IImageEffect*> effects;
    // An effect that is not a Behaviour has no enabled state and always takes part.
    for (auto* effect : GetComponents<IImageEffect>())
        if (auto* b = dynamic_cast<Behaviour*>(effect); !b || b->isActiveAndEnabled())
            effects.push_back(effect);

    // The scene goes to the camera's target; with image effects and no target, to a temporary
    // that the effects then read.
    const Rect px = pixelRect();
    std::shared_ptr<RenderTexture> sceneTemp;
    RenderTexture* sceneTarget = targetTexture.get();
    if (!effects.empty() && !sceneTarget) {
        // The temporary is as large as the viewport, not the whole target. That is why the
        // viewport offset is skipped while drawing into it and applied only when the last effect
        // writes to the back buffer.
        sceneTemp = RenderTexture::GetTemporary(int(px.width), int(px.height), 24);
        sceneTarget = sceneTemp.get();
    }
    Graphics::SetRenderTarget(sceneTarget);
    if (!sceneTemp) Graphics::SetViewport(px);
    switch (clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
        Graphics::Clear(true, true, backgroundColor);
        break;
    case CameraClearFlags::Depth:
        Graphics::Clear(true, false, backgroundColor);
        break;
    case CameraClearFlags::Nothing:
        break;
    }

    const Vector3 eye = transform()->position();
    // Set after the hooks and before the first command buffers, which can therefore draw with this
    // camera's view.
    Graphics::SetViewProjection(worldToCameraMatrix(), projectionMatrix(), eye);
    Shader::SetGlobalVector("_ProjectionParams", Vector4(1, nearClipPlane, farClipPlane, 1 / farClipPlane));
    Shader::SetGlobalVector("_ScreenParams", Vector4(px.width, px.height, 1 + 1 / std::max(1.0f, px.width),
                                                     1 + 1 / std::max(1.0f, px.height)));
    const CameraLights cameraLights = GatherLights(*this);
    SetLightGlobals(cameraLights);
    // With more lights than a draw takes, each renderer gets those nearest to it.
    const bool perRenderer = int(cameraLights.lights.size()) > kMaxLights;
    // Items refer to these sets by index because the vector may move its contents as it grows; a
    // pointer taken in the loop could dangle.
    std::vector<ShaderValues> lightSets;
    std::vector<int> picked;
    RunCommandBuffers(CameraEvent::BeforeForwardOpaque);

    const auto planes = CalculateFrustumPlanes();
    const Vector3 fwd = transform()->forward();
    std::vector<DrawItem> items;
    int order = 0;
    for (Renderer* r : Renderer::activeRenderers()) {
        // The layer number selects one bit of the mask: layer 5 is tested against 32.
        if (!r->isActiveAndEnabled() || ((1 << r->gameObject()->layer) & cullingMask) == 0) continue;
        // Culling comes before PrepareMesh, so renderers out of view cost no mesh preparation and
        // are not marked visible.
        if (!TestPlanesAABB(planes, r->bounds())) continue;
        Mesh* mesh = r->PrepareMesh(*this);
        if (!mesh || mesh->vertexCount() == 0) continue;
        r->MarkVisible();
        const Matrix4x4 m = r->RenderMatrix();
        // Depth along the view direction of the matrix's origin, not of the bounds' centre. An
        // object 3 to the side and 10 ahead counts as 10.
        const float dist = Vector3::Dot(Vector3(m(0, 3), m(1, 3), m(2, 3)) - eye, fwd);
        int lights = -1;
        if (perRenderer) {
            PickLights(cameraLights, r->bounds().center, picked);
            lights = int(lightSets.size());
            WriteLights(cameraLights, picked, lightSets.emplace_back());
        }
        // One item per filled material slot, all sharing the mesh and light set. The running order
        // number keeps the slots in sequence when nothing else separates them.
        for (const auto& mat : r->sharedMaterials())
            if (mat) items.push_back({mesh, m, mat.get(), mat->renderQueue(), dist, order++, lights});
    }
    for (const auto& q : Graphics::queuedDraws()) {
        // A queued draw without a camera goes to every camera whose mask accepts its layer. These
        // draws are not tested against the frustum and use the camera's global lights.
        if ((q.camera && q.camera != this) || ((1 << q.layer) & cullingMask) == 0) continue;
        const float dist = Vector3::Dot(Vector3(q.matrix(0, 3), q.matrix(1, 3), q.matrix(2, 3)) - eye, fwd);
        items.push_back({q.mesh.get(), q.matrix, q.material.get(), q.material->renderQueue(), dist, order++});
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        // Queues from 2500 up are treated as transparent. The queue number is compared first, so
        // the distance rules apply only between items of the same queue, and farther transparent
        // items are drawn earlier so nearer ones blend over them.
        const bool ta = a.queue >= 2500, tb = b.queue >= 2500;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (ta && tb) return a.distance > b.distance; // back to front
        if (!ta && !tb && a.material != b.material) return a.distance < b.distance;
        return a.order < b.order;
    });
    std::unique_ptr<Material> replacementMaterial;
    // The inner pointer has an empty owner, so the material refers to the shader without keeping
    // it alive; the shader must outlast this call.
    if (replacement)
        replacementMaterial =
            std::make_unique<Material>(std::shared_ptr<Shader>(std::shared_ptr<Shader>(), replacement));
    bool opaqueDone = false;
    // Marks the border between opaque and transparent drawing. It may be called for each
    // transparent item, but the flag lets the work happen once per render.
    auto finishOpaque = [&] {
        if (opaqueDone) return;
        opaqueDone = true;
        RunCommandBuffers(CameraEvent::AfterForwardOpaque);
        // Command buffers may have moved the target or view.
        Graphics::SetRenderTarget(sceneTarget);
        if (!sceneTemp) Graphics::SetViewport(px);
        Graphics::SetViewProjection(worldToCameraMatrix(), projectionMatrix(), eye);
    };
    for (const DrawItem& item : items) {
        if (item.queue >= 2500) finishOpaque();
        // Taking addresses is fine from here on, since no more light sets are added.
        const ShaderValues* lights = item.lights >= 0 ? &lightSets[size_t(item.lights)] : nullptr;
        if (replacementMaterial) {
            // The replacement draws with each object's own values (colour, textures).
            ShaderValues own = item.material->values();
            if (lights)
                for (const auto& [id, value] : lights->all()) own.Set(id, value);
            Graphics::DrawMeshNow(*item.mesh, item.matrix, *replacementMaterial, 0, &own);
        } else {
            Graphics::DrawMeshNow(*item.mesh, item.matrix, *item.material, -1, lights);
        }
    }
    // Covers a scene with no transparent items, whose AfterForwardOpaque buffers would otherwise
    // not run.
    finishOpaque();
    // Runs over a copy of the map, so a hook may add or remove hooks; changes count from the next
    // render.
    for (const auto& [id, hook] : std::map<int, DrawHook>(AfterSceneHooks())) hook(*this);
    RunCommandBuffers(CameraEvent::AfterForwardAlpha);

    // Post-render hooks run before the image effects and may point the camera elsewhere.
    for (auto* hook : GetComponents<ICameraRenderHooks>()) hook->OnPostRender();
    if (!effects.empty()) {
        RenderTexture* src = sceneTarget;
        std::shared_ptr<RenderTexture> copy;
        RenderTexture* finalTarget = targetTexture.get();
        if (finalTarget == src && src) {
            // Reading and writing the same texture: the effects read a copy.
            copy = RenderTexture::GetTemporary(src->width(), src->height(), 0);
            Graphics::Blit(src, copy.get());
            src = copy.get();
        }
        // Tracks the temporary the next effect reads, so it can be released once that effect is
        // done. At most one of the two exists: a copy is made only when the camera has a target,
        // the scene temporary only when it has none.
        std::shared_ptr<RenderTexture> held = copy ? copy : sceneTemp;
        for (size_t i = 0; i < effects.size(); ++i) {
            const bool last = i + 1 == effects.size();
            // Each effect but the last writes to a fresh temporary that becomes the next one's
            // source. With three effects the path is scene, first temporary, second temporary,
            // final target.
            std::shared_ptr<RenderTexture> next =
                last ? nullptr : RenderTexture::GetTemporary(src->width(), src->height(), 0);
            RenderTexture* dst = last ? finalTarget : next.get();
            Graphics::SetRenderTarget(dst);
            if (last && !dst) Graphics::SetViewport(pixelRect());
            effects[i]->OnRenderImage(src, dst);
            // Released only after the effect has read it; releasing earlier could let another
            // request reuse the texture while it is still the source.
            if (held) RenderTexture::ReleaseTemporary(held);
            held = next;
            src = next.get();
        }
    }
    RunCommandBuffers(CameraEvent::AfterEverything);
    // Leaves the back buffer bound, so later drawing does not land in this camera's texture.
    Graphics::SetRenderTarget(nullptr);
    current = previousCurrent;
}

} // namespace engine
