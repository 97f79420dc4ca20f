/*
 * Keeps the list of enabled graphics and decides when a graphic's mesh must be rebuilt and whether
 * a screen point hits it. Public fields are compared with stored copies, both in the poll and when
 * the mesh is asked for; a difference marks the mesh dirty, and Changed passes the news to the
 * canvases. GetMesh then refills the mesh, lets modifiers alter it and records its bounds and the
 * state it was built from. Colour fades move a separate tint and leave the mesh alone.
 */
#include "engine/ui/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
std::vector<Graphic*>& Graphics_() {
    static std::vector<Graphic*> g;
    return g;
}
// Each registered graphic's place in the list, so leaving is a swap with the last one instead of a
// search: screens of cards switch thousands of graphics at once.
std::unordered_map<const Graphic*, size_t>& Places() {
    static std::unordered_map<const Graphic*, size_t> p;
    return p;
}
} // namespace

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Read before the vertices go in, since indices count from the whole mesh: with four vertices
    // present, the triangles are 4,5,6 and 6,7,4. The corners must be given in order around the
    // quad.
    const int start = currentVertCount();
    for (const auto& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

const std::vector<Graphic*>& Graphic::activeGraphics() {
    return Graphics_();
}

void Graphic::Changed() {
    ++s_globalVersion;
    if (RectTransform* rt = rectTransform()) rt->MarkCanvasesChanged();
}

void Graphic::OnEnable() {
    UIBehaviour::OnEnable();
    auto& g = Graphics_();
    // The place stored is the size before the push, which is the new entry's index. A graphic that
    // is already listed is not added twice.
    if (Places().emplace(this, g.size()).second) g.push_back(this);
    // A mesh kept from before a disable is compared again before drawing, so screens that hide
    // and show lists of cards do not re-mesh every label.
    if (!KeepsMeshWhileDisabled()) m_verticesDirty = true;
    Changed();
}

void Graphic::OnDisable() {
    UIBehaviour::OnDisable();
    auto& g = Graphics_();
    auto& places = Places();
    if (auto it = places.find(this); it != places.end()) {
        const size_t at = it->second;
        places.erase(it);
        // Removing B from A,B,C,D moves D into slot 1 and leaves A,D,C, so list order is not
        // stable and indices must not be kept across a disable. The last entry needs no move.
        if (at + 1 != g.size()) {
            g[at] = g.back();
            places[g[at]] = at;
        }
        g.pop_back();
    }
    Changed();
}

Canvas* Graphic::canvas() const {
    // The lookup walks the ancestors; reparenting changes the rectangle's version.
    const RectTransform* rt = rectTransform();
    // Either counter moving makes the cached canvas stale. The multiplier keeps swapped values
    // apart: version 2 with count 5 gives 2000011, version 5 with count 2 gives 5000017. A missing
    // canvas is looked up again on every call.
    const uint64_t v = (rt ? rt->version() : 0) * 1000003ull + CanvasBatcher::changeCount();
    if (!m_canvas || v != m_canvasVersion) {
        m_canvas = GetComponentInParent<Canvas>();
        m_canvasVersion = v;
    }
    return m_canvas.get();
}

std::shared_ptr<Texture> Graphic::mainTexture() const {
    return Texture2D::whiteTexture();
}

void Graphic::SetLayoutDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnCanvasPoll() {
    AdvanceTween();
    // A changed field asks for layout as well as a new mesh, a changed colour for the mesh only,
    // and a changed raycastTarget just for the announcement.
    if (FieldsChanged()) {
        m_verticesDirty = true;
        SetLayoutDirty();
        Changed();
    }
    // Against its own copy: a graphic that is never meshed (a hidden mask graphic) would otherwise
    // announce a change every frame and rebuild every canvas with it.
    if (color.r != m_polledColor.r || color.g != m_polledColor.g || color.b != m_polledColor.b ||
        color.a != m_polledColor.a) {
        m_polledColor = color;
        m_verticesDirty = true;
        Changed();
    }
    if (raycastTarget != m_lastRaycastTarget) {
        m_lastRaycastTarget = raycastTarget;
        Changed();
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = rectTransform()->rect();
    const UIVertex quad[4] = {{Vector3(r.x, r.y, 0), color, Vector2(0, 0)},
                              {Vector3(r.x, r.yMax(), 0), color, Vector2(0, 1)},
                              {Vector3(r.xMax(), r.yMax(), 0), color, Vector2(1, 1)},
                              {Vector3(r.xMax(), r.y, 0), color, Vector2(1, 0)}};
    vh.AddUIVertexQuad(quad);
}

const VertexHelper& Graphic::GetMesh() {
    RectTransform* rt = rectTransform();
    // Checked here as well as in the poll, so a change made since the last poll still reaches this
    // mesh.
    if (rt && rt->version() != m_rectVersion) m_verticesDirty = true;
    if (FieldsChanged()) m_verticesDirty = true;
    if (color.r != m_lastColor.r || color.g != m_lastColor.g || color.b != m_lastColor.b ||
        color.a != m_lastColor.a)
        m_verticesDirty = true;
    if (!m_verticesDirty || !rt) return m_mesh;
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    // Modifiers edit the filled mesh in place, each working on what the previous one left. One
    // that is not a Behaviour has no enabled state and always runs.
    gameObject()->ForEachComponent<Component>([this](Component* c) {
        auto* mod = detail::ComponentCast<IMeshModifier>(c);
        if (!mod) return;
        auto* b = detail::ComponentCast<Behaviour>(c);
        if (!b || b->isActiveAndEnabled()) mod->ModifyMesh(m_mesh);
    });
    if (m_mesh.vertices().empty()) {
        m_meshMin = m_meshMax = Vector3(0, 0, 0);
    } else {
        // Bounds start from the first vertex, because starting from zero would stretch the box to
        // the origin. They are taken after the modifiers, so added or moved vertices count.
        Vector3 lo = m_mesh.vertices().front().position, hi = lo;
        for (const UIVertex& v : m_mesh.vertices()) {
            lo = Vector3(std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                         std::min(lo.z, v.position.z));
            hi = Vector3(std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                         std::max(hi.z, v.position.z));
        }
        m_meshMin = lo;
        m_meshMax = hi;
    }
    m_verticesDirty = false;
    m_rectVersion = rt->version();
    m_lastColor = color;
    ++m_meshVersion;
    Changed();
    return m_mesh;
}

bool Graphic::ContainsScreenPoint(const Vector2& sp, Camera* cam) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
    Rect r = rt->rect();
    // Positive padding shrinks the hit area and negative padding grows it: a rectangle from 0 to
    // 100 with x 10 and z 20 accepts local x from 10 to 80, edges included.
    r = Rect::MinMaxRect(r.x + raycastPadding.x, r.y + raycastPadding.y, r.xMax() - raycastPadding.z,
                         r.yMax() - raycastPadding.w);
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

// Asks only the filters; the rectangle itself is tested by ContainsScreenPoint.
bool Graphic::Raycast(const Vector2& sp, Camera* cam) {
    if (!isActiveAndEnabled()) return false;
    // Filters on this object and its ancestors may veto; a group that ignores its parents stops
    // the climb for groups only.
    bool ignoreParentGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        for (ICanvasRaycastFilter* f : t->gameObject()->GetComponents<ICanvasRaycastFilter>()) {
            auto* b = dynamic_cast<Behaviour*>(f);
            if (b && !b->isActiveAndEnabled()) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(f)) {
                if (ignoreParentGroups) continue;
                // Set before this group's own test below, so the group still has its say and only
                // later groups are skipped.
                if (group->ignoreParentGroups) ignoreParentGroups = true;
            }
            if (!f->IsRaycastLocationValid(sp, cam)) return false;
        }
    }
    return true;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    if (!useAlpha && !useRGB) return;
    // A duration of zero would be a division by zero in AdvanceTween, so the target is applied at
    // once and a running fade is dropped.
    if (duration <= 0 || !isActiveAndEnabled()) {
        m_tween.active = false;
        Color c = m_tint;
        if (useRGB) c = Color(target.r, target.g, target.b, c.a);
        if (useAlpha) c.a = target.a;
        m_tint = c;
        Changed();
        return;
    }
    // Starts from the current tint, so replacing a fade halfway causes no jump.
    m_tween = {true, m_tint, target, duration, 0, ignoreTimeScale, useAlpha, useRGB};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(m_tint.r, m_tint.g, m_tint.b, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::AdvanceTween() {
    if (!m_tween.active) return;
    m_tween.elapsed += m_tween.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    // An elapsed time of 0.6 over a duration of 0.5 is clamped to 1, so the fade ends exactly on
    // its target. Channels not chosen for the fade keep their present tint.
    const float t = std::clamp(m_tween.elapsed / m_tween.duration, 0.0f, 1.0f);
    Color c = m_tint;
    const Color v = Color::Lerp(m_tween.from, m_tween.to, t);
    if (m_tween.useRGB) c = Color(v.r, v.g, v.b, c.a);
    if (m_tween.useAlpha) c.a = v.a;
    m_tint = c;
    Changed();
    if (t >= 1) m_tween.active = false;
}

} // namespace engine
