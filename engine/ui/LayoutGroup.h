#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"
#include <utility>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Base of the layout groups; game code subclasses it for layouts of its own by overriding the
// four calculate/set functions and using SetChildAlongAxis and SetLayoutInputForAxis.
// Children are laid out in sibling order, active ones only, skipping those that ignore layout.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return m_totalMin[0]; }
    float preferredWidth() const override { return m_totalPreferred[0]; }
    float flexibleWidth() const override { return m_totalFlexible[0]; }
    float minHeight() const override { return m_totalMin[1]; }
    float preferredHeight() const override { return m_totalPreferred[1]; }
    float flexibleHeight() const override { return m_totalFlexible[1]; }

    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }
    void SetDirty();

protected:
    float GetTotalMinSize(int axis) const { return m_totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    void OnCanvasPoll() override;
    // Settings of the subclass that change its result, compared by the poll.
    virtual std::vector<float> settingsSignature() const { return {}; }

    std::vector<RectTransform*> m_rectChildren;

private:
    std::vector<RectTransform*> CollectChildren() const;
    float m_totalMin[2] = {0, 0}, m_totalPreferred[2] = {0, 0}, m_totalFlexible[2] = {0, 0};
    std::vector<float> m_lastSignature;
    std::vector<std::pair<const Transform*, bool>> m_lastChildren; // child and whether active
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    std::vector<float> settingsSignature() const override;

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // The grid's geometry for `count` cells without child objects, for lists that keep objects
    // only for the cells in view and place those themselves (with this group disabled, so their
    // comings and goings queue no layout). The size the cells need, padding included; cell `index`
    // put where the layout would put it; and the cells [first, last) of the lines (rows, or
    // columns when filled vertically) that `area`, a rectangle in this object's local space,
    // crosses.
    Vector2 RequiredSize(int count) const;
    void PlaceCell(RectTransform* cell, int index, int count) const;
    std::pair<int, int> CellsCrossing(const Rect& area, int count) const;

protected:
    std::vector<float> settingsSignature() const override;

private:
    // Where the cells of a grid of `count` go: cells per line, lines used, the start corner
    // and the first cell's top-left inset.
    struct Lattice {
        int perMainAxis = 1, actualX = 1, actualY = 1;
        bool flipX = false, flipY = false;
        Vector2 start{0, 0};
    };
    Lattice LatticeFor(int count) const;
    Vector2 CellInset(const Lattice& lattice, int index) const;
    int PreferredColumns(int count) const;
    int MinRows(int count) const;
    void SetCellsAlongAxis(int axis);
};

} // namespace engine
