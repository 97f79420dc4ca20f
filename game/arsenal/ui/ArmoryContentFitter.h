#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutElement.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A layout element as tall as its tallest active child.
class ArmoryContentFitter : public Behaviour, public ILayoutElement {
public:
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override;
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return 0; }
    float flexibleWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return m_prefferedHeight; }
    float flexibleHeight() const override { return 0; }
    int layoutPriority() const override { return 0; }

    // Fills the list of active child rectangles (kept for tools; the layout does not need it).
    void GetChildren();
    void SetDirty();
    const std::vector<Ref<RectTransform>>& children() const { return m_RectChildren; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }

private:
    RectTransform* rect();
    Routine DelayedSetDirty();

    Ref<RectTransform> m_Rect;
    float m_prefferedHeight = 0;
    std::vector<Ref<RectTransform>> m_RectChildren;
};

} // namespace Grimward
