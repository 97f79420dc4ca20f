#include "engine/ui/UIBehaviour.h"
#include "engine/ui/LayoutRebuilder.h"
#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<UIBehaviour*>& All() {
    static std::vector<UIBehaviour*> all;
    return all;
}
} // namespace

void UIBehaviour::OnEnable() {
    if (!m_registered) {
        All().push_back(this);
        m_registered = true;
    }
    MarkParentLayoutDirty();
}

void UIBehaviour::Unregister() {
    if (!m_registered) return;
    auto& a = All();
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
    m_registered = false;
}

void UIBehaviour::OnDisable() {
    Unregister();
    MarkParentLayoutDirty();
}

void UIBehaviour::OnDestroy() {
    Unregister();
}

void UIBehaviour::MarkParentLayoutDirty() {
    if (auto* rt = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(rt);
        if (auto* p = rt->parentRect()) LayoutRebuilder::MarkLayoutForRebuild(p);
    }
}

void UIBehaviour::PollAll() {
    // Polling may enable or disable others: iterate a snapshot.
    const std::vector<UIBehaviour*> snapshot = All();
    for (UIBehaviour* b : snapshot)
        if (std::find(All().begin(), All().end(), b) != All().end()) b->OnCanvasPoll();
}

} // namespace engine
