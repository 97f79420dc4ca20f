/*
 * Keeps screen-space root canvases fitted to the screen and drives the interface's per-frame work.
 * Enabled canvases and scalers register in process-wide lists; a hook at the Render stage runs the
 * scalers, then the polled changes, then layout, and the drawing hooks build and draw one batcher
 * per canvas layer. Scalers turn the screen size into a scale factor, which resizes the canvas
 * rectangle, so they have to run before layout reads it. Groups are evaluated on demand by walking
 * up the parents, and report changes through the batcher's shared change counter.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/LayoutRebuilder.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Holds the enabled canvases in the order they were enabled, which also breaks ties between equal
// sorting orders when drawing.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> c;
    return c;
}
bool g_installed = false;
} // namespace

int Canvas::screenWidth() {
    return Screen::width;
}
int Canvas::screenHeight() {
    return Screen::height;
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Canvases();
}

void Canvas::OnEnable() {
    UIBehaviour::OnEnable();
    Canvases().push_back(this);
    Install();
    // A canvas below another enabled canvas keeps its own rectangle; fitting is for roots.
    if (isRootCanvas()) FitToScreen();
    CanvasBatcher::MarkChanged();
}

void Canvas::OnDisable() {
    UIBehaviour::OnDisable();
    auto& c = Canvases();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Batchers are keyed by address, so the entry goes now; a later canvas at the same address
    // would otherwise inherit this one's batches.
    CanvasBatcher::Forget(*this);
    CanvasBatcher::MarkChanged();
}

// Disabled canvases on the way up do not count, so a nested canvas becomes a root while the ones
// above it are disabled.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Reparenting changes the rectangle's version; until then the answer stands.
    const RectTransform* rt = rectTransform();
    const uint64_t v = rt ? rt->version() : 0;
    // The change counter covers canvases being enabled or disabled above this one, as both bump it
    // without touching this rectangle's version.
    if (m_root && v == m_rootVersion && m_rootEnabledState == CanvasBatcher::changeCount())
        return m_root.get();
    // The walk keeps overwriting its answer, so the outermost enabled canvas wins; with none
    // above, the canvas is its own root.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    m_root = root;
    m_rootVersion = v;
    m_rootEnabledState = CanvasBatcher::changeCount();
    return root;
}

void Canvas::SetScaleFactor(float f) {
    // The floor keeps the divisions by this factor in FitToScreen and OnCanvasPoll finite.
    f = std::max(0.0001f, f);
    if (f == m_scaleFactor) return;
    m_scaleFactor = f;
    if (isRootCanvas()) FitToScreen();
}

bool Canvas::isOverlay() const {
    // A camera canvas without a camera behaves as an overlay.
    return renderMode == RenderMode::ScreenSpaceOverlay ||
           (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera);
}

// The root's mode and camera decide; those set on a nested canvas are ignored.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    return root->isOverlay() ? nullptr : root->worldCamera.get();
}

void Canvas::FitToScreen() {
    if (renderMode == RenderMode::WorldSpace) return;
    auto* rt = rectTransform();
    if (!rt) return;
    const float w = float(screenWidth()), h = float(screenHeight());
    rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // A 1920 by 1080 screen at factor 1.5 gives a rectangle of 1280 by 720 units, which an
    // overlay's local scale of 1.5 brings back to full pixel size.
    rt->SetSizeDelta(Vector2(w / m_scaleFactor, h / m_scaleFactor));
    // A camera canvas without a camera gets null here and falls through to the overlay placement,
    // in step with isOverlay.
    if (Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr) {
        // In front of the camera at planeDistance, covering its view.
        const float viewHeight =
            cam->orthographic ? 2 * cam->orthographicSize
                              : 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180);
        // World units per canvas unit. An orthographic size of 5 gives a view height of 10; at
        // 1080 pixels and factor 1.5 the unit is 10 / 1080 * 1.5, about 0.0139, and the 720 units
        // of canvas height span 10 again.
        const float unit = viewHeight / h * m_scaleFactor;
        Transform* ct = cam->transform();
        rt->SetLocalScale(Vector3(unit, unit, unit));
        rt->SetRotation(ct->rotation());
        rt->SetPosition(ct->position() + ct->forward() * planeDistance);
        return;
    }
    rt->SetLocalScale(Vector3(m_scaleFactor, m_scaleFactor, m_scaleFactor));
    rt->SetLocalRotation(Quaternion::identity);
    // The pivot is the centre, so this puts one corner at 0,0 and matches the pixel projection set
    // in DrawCanvases.
    rt->SetPosition(Vector3(w * 0.5f, h * 0.5f, 0));
}

void Canvas::OnCanvasPoll() {
    if (!isRootCanvas() || !rectTransform() || renderMode == RenderMode::WorldSpace) return;
    const Vector2 want(float(screenWidth()) / m_scaleFactor, float(screenHeight()) / m_scaleFactor);
    // Camera canvases follow their camera every update.
    if (!isOverlay() || !(rectTransform()->sizeDelta() == want)) FitToScreen();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    // A nested canvas that overrides sorting is a layer of its own here; the batcher's walk of its
    // parent skips it, so it is not drawn twice.
    for (Canvas* c : Canvases())
        if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting)) roots.push_back(c);
    // The sort has to be stable: canvases of equal order would otherwise be free to swap places
    // between frames.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->renderOrder() < b->renderOrder(); });
    return roots;
}

// The scaler loop runs over a copy of the list, so it stays valid if a scaler is enabled or
// disabled meanwhile.
void Canvas::ForceUpdateCanvases() {
    // Scalers first (they set scale factors), then every polled change, then layout.
    for (CanvasScaler* s : std::vector<CanvasScaler*>(CanvasScaler::activeScalers())) s->Handle();
    UIBehaviour::PollAll();
    LayoutRebuilder::RebuildPending();
}

namespace {
void DrawCanvases(Camera* camera) {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        const bool overlay = c->isOverlay();
        // A null camera asks for the overlay pass and takes overlays alone; a real camera takes
        // the rest.
        if (camera ? overlay : !overlay) continue;
        if (camera && c->worldCamera && c->worldCamera.get() != camera) continue;
        // A world-space canvas with no camera set is left to the main camera, so several cameras
        // do not each draw it.
        if (camera && !c->worldCamera && camera != Camera::main()) continue;
        CanvasBatcher& b = CanvasBatcher::For(*c);
        b.Build(*c);
        if (!overlay) {
            // Camera canvases are placed in the world and use the view and projection already in
            // force.
            b.Draw();
            continue;
        }
        const float w = float(Canvas::screenWidth()), h = float(Canvas::screenHeight());
        Graphics::SetViewProjection(Matrix4x4::identity, Matrix4x4::Ortho(0, w, 0, h, -10000, 10000),
                                    Vector3(0, 0, -1));
        b.Draw();
    }
}
} // namespace

void Canvas::Install() {
    // Before the cameras draw: layout settles; the overlay then draws above the 3D view. The stage
    // hook is renewed for every application run; the overlay and camera hooks live with the process.
    static uint64_t updateHook = 0;
    FrameRenderer::EnsureStageHook(
        updateHook, int(Stage::Render), [] { ForceUpdateCanvases(); }, -100);
    // The guard covers the two process-wide hooks below. The stage hook has to stay above it, or a
    // second application run would get no canvas update.
    if (g_installed) return;
    g_installed = true;
    FrameRenderer::AddOverlay([] { DrawCanvases(nullptr); }, 0);
    Camera::AddAfterSceneHook([](Camera& cam) { DrawCanvases(&cam); });
}

// --- CanvasScaler -------------------------------------------------------------------------------

namespace {
std::vector<CanvasScaler*>& Scalers() {
    static std::vector<CanvasScaler*> s;
    return s;
}
} // namespace

const std::vector<CanvasScaler*>& CanvasScaler::activeScalers() {
    return Scalers();
}

void CanvasScaler::OnEnable() {
    UIBehaviour::OnEnable();
    Scalers().push_back(this);
    Handle();
}

void CanvasScaler::OnDisable() {
    UIBehaviour::OnDisable();
    auto& s = Scalers();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    // At 0 the scale follows the width alone, at 1 the height alone.
    m_match = std::clamp(value, 0.0f, 1.0f);
    Handle();
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode == RenderMode::WorldSpace) return;
    float scale = scaleFactor;
    const float w = float(Canvas::screenWidth()), h = float(Canvas::screenHeight());
    // A reference side of zero or less leaves scaleFactor in use, which also avoids dividing by
    // zero.
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0) {
        const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending the logarithms gives a weighted geometric mean. A 1600 by 600 screen
            // against 800 by 600 has logW 1 and logH 0; a match of 0.5 gives 2 to the power 0.5,
            // about 1.41.
            scale = std::pow(2.0f, logW + (logH - logW) * m_match);
            break;
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference: 1600 by 600
            // against 800 by 600 scales by 1, leaving 1600 by 600 units.
            scale = std::min(w / referenceResolution.x, h / referenceResolution.y);
            break;
        case ScreenMatchMode::Shrink:
            // The larger ratio keeps the canvas within the reference: the same screen scales by 2,
            // leaving 800 by 300 units.
            scale = std::max(w / referenceResolution.x, h / referenceResolution.y);
            break;
        }
    }
    canvas->SetScaleFactor(scale);
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

// --- CanvasGroup --------------------------------------------------------------------------------

void CanvasGroup::OnEnable() {
    UIBehaviour::OnEnable();
    CanvasBatcher::MarkChanged();
}

void CanvasGroup::OnDisable() {
    UIBehaviour::OnDisable();
    CanvasBatcher::MarkChanged();
}

void CanvasGroup::OnCanvasPoll() {
    // The fields are public and set directly, so a change is found by comparing with the last
    // poll.
    if (alpha != m_lastAlpha || blocksRaycasts != m_lastBlocks) {
        m_lastAlpha = alpha;
        m_lastBlocks = blocksRaycasts;
        CanvasBatcher::MarkChanged();
    }
}

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1;
    for (const GameObject* o = go; o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            a *= g->alpha;
            // Returns after its own alpha is applied: 0.5 under a parent of 0.8 gives 0.4, but 0.5
            // when it ignores parents.
            if (g->ignoreParentGroups) return a;
        }
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    for (const GameObject* o = go; o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            // Tested before ignoreParentGroups, so a group cut off from its parents still applies
            // its own setting.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    return true;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject* go) {
    for (const GameObject* o = go; o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            // The nearest blocking answer wins: an ignoring group further up cannot undo a false
            // found below it.
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) return true;
        }
    return true;
}

} // namespace engine
