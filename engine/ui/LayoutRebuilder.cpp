#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

namespace engine {

int LayoutRebuilder::rebuildCount = 0;

namespace {
std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> p;
    return p;
}
bool g_rebuilding = false;

bool IsEnabled(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class T> std::vector<T*> Enabled(GameObject* go) {
    std::vector<T*> out;
    for (T* c : go->GetComponents<T>())
        if (IsEnabled(dynamic_cast<Component*>(c))) out.push_back(c);
    return out;
}

bool HasGroup(RectTransform* rt) {
    return rt && rt->gameObject()->activeInHierarchy() && !Enabled<ILayoutGroup>(rt->gameObject()).empty();
}
bool HasController(RectTransform* rt) {
    return rt && rt->gameObject()->activeInHierarchy() &&
           !Enabled<ILayoutController>(rt->gameObject()).empty();
}

void CalcInputs(RectTransform* rt, int axis) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    for (int i = 0; i < rt->childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(rt->GetChild(i))) CalcInputs(c, axis);
    for (ILayoutElement* e : Enabled<ILayoutElement>(rt->gameObject())) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void SetLayout(RectTransform* rt, int axis) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    // Self controllers (fitters) size the object before groups place its children.
    auto controllers = Enabled<ILayoutController>(rt->gameObject());
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
        return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    });
    for (ILayoutController* c : controllers) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    }
    for (int i = 0; i < rt->childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(rt->GetChild(i))) SetLayout(c, axis);
}

RectTransform* LayoutRoot(RectTransform* rect) {
    RectTransform* root = HasController(rect) ? rect : nullptr;
    for (RectTransform* p = rect->parentRect(); p; p = p->parentRect()) {
        if (!HasGroup(p)) break;
        root = p;
    }
    if (!root) {
        // A plain object inside a group still changes the group's result.
        if (RectTransform* p = rect->parentRect(); p && HasGroup(p)) return LayoutRoot(p);
    }
    return root;
}
} // namespace

bool LayoutRebuilder::isRebuilding() {
    return g_rebuilding;
}
bool LayoutRebuilder::hasPending() {
    return !Pending().empty();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || g_rebuilding) return;
    RectTransform* root = LayoutRoot(rect);
    if (!root) return;
    for (const auto& p : Pending())
        if (p.get() == root) return;
    Pending().emplace_back(root);
}

void LayoutRebuilder::OnRectTransformDimensionsChange(RectTransform* rect) {
    if (g_rebuilding) return;
    if (HasController(rect)) MarkLayoutForRebuild(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    const bool was = g_rebuilding;
    g_rebuilding = true;
    CalcInputs(rect, 0);
    SetLayout(rect, 0);
    CalcInputs(rect, 1);
    SetLayout(rect, 1);
    g_rebuilding = was;
    ++rebuildCount;
}

void LayoutRebuilder::RebuildPending() {
    // A rebuild can queue more (a fitter resizing a group's parent): run until settled.
    for (int guard = 0; guard < 8 && !Pending().empty(); ++guard) {
        auto roots = std::move(Pending());
        Pending().clear();
        // Parents first, so nested roots see their final parent size.
        std::vector<std::pair<int, RectTransform*>> ordered;
        for (const auto& r : roots) {
            if (!r) continue;
            int depth = 0;
            for (Transform* t = r->parent(); t; t = t->parent()) ++depth;
            ordered.emplace_back(depth, r.get());
        }
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, rt] : ordered)
            if (rt->gameObject()->activeInHierarchy()) ForceRebuildLayoutImmediate(rt);
    }
}

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
    float value = 0;
    int priority = -1000000;
    if (!rect) return 0;
    for (ILayoutElement* e : Enabled<ILayoutElement>(rect->gameObject())) {
        const float v = axis == 0 ? e->minWidth() : e->minHeight();
        if (v < 0) continue;
        if (e->layoutPriority() > priority) {
            priority = e->layoutPriority();
            value = v;
        } else if (e->layoutPriority() == priority && v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
    if (!rect) return 0;
    float value = 0;
    int priority = -1000000;
    for (ILayoutElement* e : Enabled<ILayoutElement>(rect->gameObject())) {
        const float v = axis == 0 ? e->preferredWidth() : e->preferredHeight();
        if (v < 0) continue;
        if (e->layoutPriority() > priority) {
            priority = e->layoutPriority();
            value = v;
        } else if (e->layoutPriority() == priority && v > value) {
            value = v;
        }
    }
    // Preferred is never below min.
    return std::max(value, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
    if (!rect) return 0;
    float value = 0;
    int priority = -1000000;
    for (ILayoutElement* e : Enabled<ILayoutElement>(rect->gameObject())) {
        const float v = axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
        if (v < 0) continue;
        if (e->layoutPriority() > priority) {
            priority = e->layoutPriority();
            value = v;
        } else if (e->layoutPriority() == priority && v > value) {
            value = v;
        }
    }
    return value;
}

} // namespace engine
