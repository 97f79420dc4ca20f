/*
 * Holds the layout settings an object reports to the layout system, and a component that resizes
 * its own rectangle to reported sizes. The element's setters store a value and mark the parent's
 * layout at once, and its poll also compares the values with a snapshot. The fitter has plain
 * public fields, so an edit to them is noticed only by its poll. Its resizing happens in the two
 * layout calls, one for each axis.
 */
#pragma once
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Overrides the layout sizes of its object (values below 0 are unset) or takes it out of layout.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return m_ignoreLayout; }
    float minWidth() const override { return m_minWidth; }
    float minHeight() const override { return m_minHeight; }
    float preferredWidth() const override { return m_preferredWidth; }
    float preferredHeight() const override { return m_preferredHeight; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    int layoutPriority() const override { return m_layoutPriority; }

    // Like the other setters, marks the parent even when the value is unchanged, and leaves m_last
    // for the poll to update.
    void SetIgnoreLayout(bool v) {
        m_ignoreLayout = v;
        MarkParentLayoutDirty();
    }
    void SetMinWidth(float v) {
        m_minWidth = v;
        MarkParentLayoutDirty();
    }
    void SetMinHeight(float v) {
        m_minHeight = v;
        MarkParentLayoutDirty();
    }
    void SetPreferredWidth(float v) {
        m_preferredWidth = v;
        MarkParentLayoutDirty();
    }
    void SetPreferredHeight(float v) {
        m_preferredHeight = v;
        MarkParentLayoutDirty();
    }
    void SetFlexibleWidth(float v) {
        m_flexibleWidth = v;
        MarkParentLayoutDirty();
    }
    void SetFlexibleHeight(float v) {
        m_flexibleHeight = v;
        MarkParentLayoutDirty();
    }
    void SetLayoutPriority(int v) {
        m_layoutPriority = v;
        MarkParentLayoutDirty();
    }

protected:
    void OnCanvasPoll() override;

private:
    bool m_ignoreLayout = false;
    // -1 stands for unset, matching the defaults of ILayoutElement.
    float m_minWidth = -1, m_minHeight = -1;
    float m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
    // One above the interface's default of 0.
    int m_layoutPriority = 1;
    // Values at the last poll, in the order OnCanvasPoll lists them; a new setting needs a slot in
    // both places.
    float m_last[8] = {};
};

// Sizes its own rectangle to the min or preferred size its layout elements report.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnCanvasPoll() override;

private:
    void Fit(int axis);
    FitMode m_lastH = FitMode::Unconstrained, m_lastV = FitMode::Unconstrained;
};

} // namespace engine
