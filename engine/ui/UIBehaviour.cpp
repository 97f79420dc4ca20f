#include "engine/ui/UIBehaviour.h"
#include "engine/ui/LayoutRebuilder.h"
#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Registered behaviours; leaving ones leave a hole that the next poll compacts away.
std::vector<UIBehaviour*>& All() {
    static std::vector<UIBehaviour*> all;
    return all;
}
size_t g_holes = 0;
} // namespace

void UIBehaviour::OnEnable() {
    if (!m_registered) {
        m_index = All().size();
        All().push_back(this);
        m_registered = true;
    }
    MarkParentLayoutDirty();
}

void UIBehaviour::Unregister() {
    if (!m_registered) return;
    All()[m_index] = nullptr;
    ++g_holes;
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
    // Polling may enable or disable others: by index, skipping holes; newcomers are polled too.
    auto& all = All();
    for (size_t i = 0; i < all.size(); ++i)
        if (UIBehaviour* b = all[i]) b->OnCanvasPoll();
    if (g_holes == 0) return;
    size_t out = 0;
    for (UIBehaviour* b : all)
        if (b) {
            b->m_index = out;
            all[out++] = b;
        }
    all.resize(out);
    g_holes = 0;
}

} // namespace engine
