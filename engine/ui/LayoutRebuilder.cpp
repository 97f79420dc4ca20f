#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

int LayoutRebuilder::rebuildCount = 0;

namespace {
std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> p;
    return p;
}
bool g_rebuilding = false;
uint64_t g_rebuildGeneration = 0; // one per outermost rebuild

// What layout needs of one object, found with one pass over its components. During a rebuild
// the answers are kept per object (components do not change while layout runs).
struct NodeInfo {
    static constexpr int kMax = 8;
    RectTransform* rect = nullptr;
    ILayoutElement* elements[kMax] = {};
    ILayoutController* controllers[kMax] = {}; // self controllers first
    int elementCount = 0, controllerCount = 0;
    bool hasGroup = false;
    bool ignoresLayout = false;
};

NodeInfo ComputeNode(GameObject* go) {
    NodeInfo n;
    n.rect = RectTransform::Of(go->transform());
    int selfCount = 0;
    ILayoutController* others[NodeInfo::kMax];
    int otherCount = 0;
    go->ForEachComponent<Component>([&](Component* c) {
        auto* b = detail::ComponentCast<Behaviour>(c);
        const bool enabled = !b || b->isActiveAndEnabled();
        if (auto* ig = detail::ComponentCast<ILayoutIgnorer>(c);
            ig && (!b || b->enabled()) && ig->ignoreLayout())
            n.ignoresLayout = true;
        if (!enabled) return;
        if (auto* e = detail::ComponentCast<ILayoutElement>(c); e && n.elementCount < NodeInfo::kMax)
            n.elements[n.elementCount++] = e;
        if (auto* ctl = detail::ComponentCast<ILayoutController>(c)) {
            if (detail::ComponentCast<ILayoutGroup>(c)) n.hasGroup = true;
            if (detail::ComponentCast<ILayoutSelfController>(c)) {
                if (selfCount < NodeInfo::kMax) n.controllers[selfCount++] = ctl;
            } else if (otherCount < NodeInfo::kMax) {
                others[otherCount++] = ctl;
            }
        }
    });
    for (int i = 0; i < otherCount && selfCount + i < NodeInfo::kMax; ++i)
        n.controllers[selfCount + i] = others[i];
    n.controllerCount = std::min(NodeInfo::kMax, selfCount + otherCount);
    return n;
}

bool ComputeIgnores(GameObject* go) {
    bool ignores = false;
    go->ForEachComponent<Component>([&](Component* c) {
        auto* ig = detail::ComponentCast<ILayoutIgnorer>(c);
        if (!ig) return;
        auto* b = detail::ComponentCast<Behaviour>(c);
        if ((!b || b->enabled()) && ig->ignoreLayout()) ignores = true;
    });
    return ignores;
}

// The answers are kept per object as long as its components and their enabled states stay as
// they were (the object's component stamp): enabling a card marks its layout once per behaviour,
// each mark asks the same ancestors, and every layout pass asks each object of the subtree. So the
// table is open-addressed by the object, with no list nodes to chase. Whether an element asks to be
// ignored is a plain field: outside a rebuild it is read afresh, within one it is read once.
struct Kept {
    NodeInfo info;
    uint64_t ignoresGeneration = 0;
};

class KeptNodes {
public:
    Kept& Get(GameObject* go) {
        if (m_used * 2 > kSlots) Clear(); // objects gone long ago fill it up
        const uint64_t stamp = go->componentStamp();
        for (size_t i = Hash(go);; i = (i + 1) & (kSlots - 1)) {
            Slot& slot = m_slots[i];
            if (slot.go == go) {
                Kept& k = m_kept[slot.index];
                if (slot.stamp != stamp) {
                    k = Kept{ComputeNode(go), 0};
                    slot.stamp = stamp;
                }
                return k;
            }
            if (!slot.go) {
                slot = {go, stamp, uint32_t(m_kept.size())};
                ++m_used;
                return m_kept.emplace_back(Kept{ComputeNode(go), 0});
            }
        }
    }

private:
    static constexpr size_t kSlots = size_t(1) << 16;
    struct Slot {
        const GameObject* go = nullptr;
        uint64_t stamp = 0;
        uint32_t index = 0;
    };
    static size_t Hash(const GameObject* go) {
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(go)) * 0x9E3779B97F4A7C15ull) >> 48);
    }
    void Clear() {
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_kept.clear();
        m_used = 0;
    }
    std::vector<Slot> m_slots = std::vector<Slot>(kSlots);
    std::deque<Kept> m_kept;
    size_t m_used = 0;
};

NodeInfo Node(GameObject* go) {
    static KeptNodes kept;
    Kept& k = kept.Get(go);
    if (g_rebuilding && k.ignoresGeneration != g_rebuildGeneration) {
        k.info.ignoresLayout = ComputeIgnores(go);
        k.ignoresGeneration = g_rebuildGeneration;
    }
    return k.info;
}

bool HasGroup(RectTransform* rt) {
    return rt && rt->gameObject()->activeInHierarchy() && Node(rt->gameObject()).hasGroup;
}
bool HasController(RectTransform* rt) {
    return rt && rt->gameObject()->activeInHierarchy() && Node(rt->gameObject()).controllerCount > 0;
}

void CalcInputs(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CalcInputs(t->GetChild(i)->gameObject(), axis);
    const NodeInfo n = Node(go);
    if (!n.rect) return;
    for (int i = 0; i < n.elementCount; ++i) {
        if (axis == 0)
            n.elements[i]->CalculateLayoutInputHorizontal();
        else
            n.elements[i]->CalculateLayoutInputVertical();
    }
}

void SetLayout(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    // Self controllers (fitters) size the object before groups place its children.
    const NodeInfo n = Node(go);
    if (n.rect)
        for (int i = 0; i < n.controllerCount; ++i) {
            if (axis == 0)
                n.controllers[i]->SetLayoutHorizontal();
            else
                n.controllers[i]->SetLayoutVertical();
        }
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayout(t->GetChild(i)->gameObject(), axis);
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

bool LayoutRebuilder::IgnoresLayout(GameObject* go) {
    return g_rebuilding ? Node(go).ignoresLayout : ComputeIgnores(go);
}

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
    if (!was) ++g_rebuildGeneration;
    GameObject* go = rect->gameObject();
    CalcInputs(go, 0);
    SetLayout(go, 0);
    CalcInputs(go, 1);
    SetLayout(go, 1);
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

namespace {
// The value of the highest-priority element that sets one (ties: the largest); 0 when none does.
float PrioritisedSize(RectTransform* rect, int axis, float (ILayoutElement::*width)() const,
                      float (ILayoutElement::*height)() const) {
    if (!rect) return 0;
    float value = 0;
    int priority = -1000000;
    const NodeInfo n = Node(rect->gameObject());
    for (int i = 0; i < n.elementCount; ++i) {
        ILayoutElement* e = n.elements[i];
        const float v = axis == 0 ? (e->*width)() : (e->*height)();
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
} // namespace

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
    return PrioritisedSize(rect, axis, &ILayoutElement::minWidth, &ILayoutElement::minHeight);
}

float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
    if (!rect) return 0;
    // Preferred is never below min.
    return std::max(
        PrioritisedSize(rect, axis, &ILayoutElement::preferredWidth, &ILayoutElement::preferredHeight),
        GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
    return PrioritisedSize(rect, axis, &ILayoutElement::flexibleWidth, &ILayoutElement::flexibleHeight);
}

} // namespace engine
