/*
 * Arranges the children of a rectangle in a row, a column or a grid. The horizontal input step
 * must run first, because it collects the children into m_rectChildren, which the other steps
 * reuse. Input steps store minimum, preferred and flexible totals for an axis, and row and column
 * placement reads them back to share out the space, so each axis needs its input before its
 * placement. Separately, a poll compares settings and children with a stored copy and marks the
 * group for rebuild when they differ.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

// --- LayoutGroup --------------------------------------------------------------------------------

std::vector<RectTransform*> LayoutGroup::CollectChildren() const {
    std::vector<RectTransform*> out;
    RectTransform* rt = rectTransform();
    if (!rt) return out;
    for (int i = 0; i < rt->childCount(); ++i) {
        GameObject* child = rt->GetChild(i)->gameObject();
        // Skipped children take up neither space nor spacing, as they never enter the list.
        if (!child->activeInHierarchy() || LayoutRebuilder::IgnoresLayout(child)) continue;
        if (auto* crt = RectTransform::Of(child->transform())) out.push_back(crt);
    }
    return out;
}

// Subclasses call this before their own sums. The pointers are not owned, and the list is only as
// fresh as the last call.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren = CollectChildren();
}

void LayoutGroup::SetDirty() {
    if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnCanvasPoll() {
    // Settings and the children's activity; a child's own layout values are polled by it.
    bool changed = false;
    // Subclasses list their own settings, and padding and alignment are appended here. A setting
    // left out of the signature can change without causing a rebuild.
    std::vector<float> sig = settingsSignature();
    sig.insert(sig.end(), {float(padding.left), float(padding.right), float(padding.top),
                           float(padding.bottom), float(int(childAlignment))});
    if (sig != m_lastSignature) {
        m_lastSignature = std::move(sig);
        changed = true;
    }
    // Compares children by position, including those the layout ignores, so a reorder, a
    // replacement or a toggle shows up even when the count stays the same.
    const Transform* t = transform();
    const int n = t->childCount();
    if (size_t(n) != m_lastChildren.size()) {
        m_lastChildren.resize(size_t(n));
        changed = true;
    }
    for (int i = 0; i < n; ++i) {
        const Transform* child = t->GetChild(i);
        const bool active = child->gameObject()->activeSelf();
        auto& last = m_lastChildren[size_t(i)];
        if (last.first != child || last.second != active) {
            last = {child, active};
            changed = true;
        }
    }
    if (changed) SetDirty();
}

// The alignment value counts row by row through a 3 by 3 table: the remainder is the column and
// the whole quotient the row. Value 5 gives 1 horizontally (right) and 0.5 vertically (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = int(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Returns an inset from the left or top edge. With 200 available, padding of 10 on both sides, 100
// required and centre alignment, the surplus is 80 and the result 10 + 40 = 50. Content that is
// too large makes the surplus negative, so an alignment other than 0 shifts the start back,
// possibly past the edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + float(axis == 0 ? padding.horizontal() : padding.vertical());
    const Rect r = rectTransform()->rect();
    const float available = axis == 0 ? r.width : r.height;
    const float surplus = available - requiredSpace;
    return float(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

// Moves the child but keeps its current size, for an axis the group does not control.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    if (!rect) return;
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        rect->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

// --- horizontal / vertical ----------------------------------------------------------------------

std::vector<float> HorizontalOrVerticalLayoutGroup::settingsSignature() const {
    return {spacing,
            float(childForceExpandWidth),
            float(childForceExpandHeight),
            float(childControlWidth),
            float(childControlHeight),
            float(reverseArrangement)};
}

// On an axis the group does not control, the child's current size serves as both minimum and
// preferred. Forced expansion raises the flexible weight to at least 1, so a child that reports
// none still gets a share.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Adds sizes up along the arrangement and takes the largest across it. Children of 50 and 70 with
// spacing 10 and no padding give 130 along and 70 across. The stored minimum and preferred totals
// include the padding.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = float(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the arrangement: axis 1 for a row, axis 0 for a column.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : m_rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one spacing per child, which is one too many; an empty group added none.
    if (!alongOtherAxis && !m_rectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Across the arrangement, each child is fitted to the group on its own. Along it, a running
// position places the children one after another, using the totals CalcAlongAxis stored for the
// same axis.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = rectTransform()->rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int n = int(m_rectChildren.size());
    if (alongOtherAxis) {
        const float innerSize = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : m_rectChildren) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child may fill the inner size, others stop at their preferred size, and
            // none goes below its minimum. Inner size 80, minimum 20 and preferred 50 give 50, or
            // 80 when flexible. The inner std::max keeps the upper bound from dropping below the
            // lower one, which std::clamp does not allow.
            const float requiredSpace =
                std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float startOffset = GetStartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, requiredSpace);
            } else {
                // A child that keeps its own size is aligned inside the space set aside for it.
                const float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = float(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    // Space beyond the preferred total goes to the children by flexible weight or, when all
    // weights are zero, becomes an alignment offset. Padding is taken off the total there because
    // GetStartOffset adds it again.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           float(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Between the two totals, children grow from minimum to preferred by the same fraction. Totals
    // of 100 and 200 in a size of 150 give 0.5, so a child with 50 and 100 gets 75. Below the
    // minimum total the fraction is 0 and the children overflow. Equal totals skip the division.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    for (int k = 0; k < n; ++k) {
        // Reversal changes only which child comes next; positions still grow from the left or top.
        RectTransform* child = m_rectChildren[size_t(reverseArrangement ? n - 1 - k : k)];
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        // Two children with preferred size 100 and weight 1 in a size of 300 share the surplus of
        // 100, so each ends at 150.
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

// The base call comes first because CalcAlongAxis reads the list it fills.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Reuses the children collected by the horizontal step.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

// Same steps as the row, but passing true makes axis 1 the stacking direction.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// --- grid ---------------------------------------------------------------------------------------

std::vector<float> GridLayoutGroup::settingsSignature() const {
    return {cellSize.x,
            cellSize.y,
            spacing.x,
            spacing.y,
            float(int(startCorner)),
            float(int(startAxis)),
            float(int(constraint)),
            float(constraintCount)};
}

// Without a constraint the grid aims for a square, so 10 cells give 4 columns. With 3 fixed rows,
// 7 cells give 3 columns; the 0.001 stops a rounding error just above a whole number from adding
// another.
int GridLayoutGroup::PreferredColumns(int count) const {
    if (constraint == Constraint::FixedColumnCount) return constraintCount;
    if (constraint == Constraint::FixedRowCount)
        return int(std::ceil(count / float(std::max(1, constraintCount)) - 0.001f));
    return int(std::ceil(std::sqrt(float(count))));
}

int GridLayoutGroup::MinRows(int count) const {
    if (constraint == Constraint::FixedColumnCount)
        return int(std::ceil(count / float(std::max(1, constraintCount)) - 0.001f));
    if (constraint == Constraint::FixedRowCount) return constraintCount;
    // Without a constraint the rows depend on the current width, so the width must be settled
    // before the vertical input is computed.
    const float width = rectTransform()->rect().width;
    // n cells have n - 1 gaps, so one spacing is added before dividing. Width 320, cell 100 and
    // spacing 10 without padding give 330 / 110 = 3 columns.
    const int cellCountX =
        std::max(1, int(std::floor((width - float(padding.horizontal()) + spacing.x + 0.001f) /
                                   (cellSize.x + spacing.x))));
    return int(std::ceil(count / float(cellCountX)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = int(m_rectChildren.size());
    // An unconstrained grid may shrink to a single column; a fixed count makes minimum and
    // preferred equal.
    const int minColumns = constraint == Constraint::Flexible ? 1 : PreferredColumns(count);
    const float pad = float(padding.horizontal());
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * PreferredColumns(count) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const float minSpace = float(padding.vertical()) +
                           (cellSize.y + spacing.y) * MinRows(int(m_rectChildren.size())) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// Works from the given count instead of m_rectChildren, so it can size a grid for cells that have
// no child objects.
Vector2 GridLayoutGroup::RequiredSize(int count) const {
    return {float(padding.horizontal()) + (cellSize.x + spacing.x) * PreferredColumns(count) - spacing.x,
            float(padding.vertical()) + (cellSize.y + spacing.y) * MinRows(count) - spacing.y};
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

// Finds the grid's shape for a number of cells: how many fit in a line before it wraps, how many
// columns and rows the aligned block spans, and where that block starts.
GridLayoutGroup::Lattice GridLayoutGroup::LatticeFor(int count) const {
    const Rect r = rectTransform()->rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        // Rounds up in whole numbers: 7 cells in 3 columns give 2 full rows and 1 partial one, so
        // 3.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // With a step of zero or less the division has no useful result, so a huge count stands
        // for no limit. The clamps below still hold the block's columns and rows to what the cell
        // count needs.
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? 1 << 30
                : std::max(1, int(std::floor((r.width - float(padding.horizontal()) + spacing.x + 0.001f) /
                                             (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? 1 << 30
                : std::max(1, int(std::floor((r.height - float(padding.vertical()) + spacing.y + 0.001f) /
                                             (cellSize.y + spacing.y))));
    }
    Lattice l;
    // Odd corner values start from the right, and values 2 and 3 from the bottom.
    l.flipX = int(startCorner) % 2 == 1;
    l.flipY = int(startCorner) / 2 == 1;
    if (startAxis == Axis::Horizontal) {
        l.perMainAxis = cellCountX;
        // Limits the block to the cells present, so 2 cells in a line with room for 5 are aligned
        // as a block of 2.
        l.actualX = std::clamp(cellCountX, 1, std::max(1, count));
        l.actualY = std::clamp(cellCountY, 1, std::max(1, int(std::ceil(count / float(l.perMainAxis)))));
    } else {
        l.perMainAxis = cellCountY;
        l.actualY = std::clamp(cellCountY, 1, std::max(1, count));
        l.actualX = std::clamp(cellCountX, 1, std::max(1, int(std::ceil(count / float(l.perMainAxis)))));
    }
    const Vector2 required(l.actualX * cellSize.x + (l.actualX - 1) * spacing.x,
                           l.actualY * cellSize.y + (l.actualY - 1) * spacing.y);
    l.start = Vector2(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    return l;
}

// Returns insets from the left and top edges. With 3 cells in a horizontal line, steps of 110 and
// a start of 0, index 3 is column 0 of row 1, at 0 and 110. Flipping x over 3 columns moves it to
// column 2, at 220.
Vector2 GridLayoutGroup::CellInset(const Lattice& l, int index) const {
    int posX, posY;
    if (startAxis == Axis::Horizontal) {
        posX = index % l.perMainAxis;
        posY = index / l.perMainAxis;
    } else {
        posX = index / l.perMainAxis;
        posY = index % l.perMainAxis;
    }
    if (l.flipX) posX = l.actualX - 1 - posX;
    if (l.flipY) posY = l.actualY - 1 - posY;
    return {l.start.x + (cellSize.x + spacing.x) * posX, l.start.y + (cellSize.y + spacing.y) * posY};
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // The horizontal step sets only anchors and size. Both coordinates wait for the vertical step,
    // because the lattice can depend on the height as well as the width.
    if (axis == 0) {
        for (RectTransform* child : m_rectChildren) {
            child->SetAnchors(Vector2(0, 1), Vector2(0, 1));
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const int count = int(m_rectChildren.size());
    const Lattice lattice = LatticeFor(count);
    for (int i = 0; i < count; ++i) {
        const Vector2 inset = CellInset(lattice, i);
        SetChildAlongAxis(m_rectChildren[size_t(i)], 0, inset.x, cellSize.x);
        SetChildAlongAxis(m_rectChildren[size_t(i)], 1, inset.y, cellSize.y);
    }
}

// Does for one cell what both placement steps do for the children. count is the total number of
// cells, since it shapes the lattice, which is worked out again on every call.
void GridLayoutGroup::PlaceCell(RectTransform* cell, int index, int count) const {
    if (!cell) return;
    const Vector2 inset = CellInset(LatticeFor(count), index);
    cell->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    cell->SetSizeDelta(cellSize);
    cell->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, inset.x, cellSize.x);
    cell->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, inset.y, cellSize.y);
}

// Returns a half-open index range covering whole rows, or whole columns when the grid fills
// downwards, so it can include cells beside the area. The area is in the same space as the group's
// own rectangle, and an equal pair means no cells.
std::pair<int, int> GridLayoutGroup::CellsCrossing(const Rect& area, int count) const {
    if (count <= 0) return {0, 0};
    const Lattice l = LatticeFor(count);
    const Rect r = rectTransform()->rect();
    // The area as insets from the top-left corner, then as lattice lines on each axis.
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    auto lines = [](float from, float to, float start, float step, float cell, int n, bool flip) {
        if (step <= 0) return std::pair<int, int>{0, n - 1};
        int lo = int(std::floor((from - start) / step)), hi = int(std::floor((to - start) / step));
        // An area that starts in the gap after a line does not reach that line.
        if (from - start - float(lo) * step > cell) ++lo;
        lo = std::max(lo, 0);
        hi = std::min(hi, n - 1);
        if (flip) std::tie(lo, hi) = std::pair<int, int>{n - 1 - hi, n - 1 - lo};
        return std::pair<int, int>{lo, hi};
    };
    const auto [x0, x1] = lines(area.xMin() - r.xMin(), area.xMax() - r.xMin(), l.start.x, stepX, cellSize.x,
                                l.actualX, l.flipX);
    // y grows upwards but insets run down from the top, so the area's top edge gives the first
    // row.
    const auto [y0, y1] = lines(r.yMax() - area.yMax(), r.yMax() - area.yMin(), l.start.y, stepY, cellSize.y,
                                l.actualY, l.flipY);
    if (x0 > x1 || y0 > y1) return {0, 0};
    const auto [first, last] =
        startAxis == Axis::Horizontal ? std::pair<int, int>{y0, y1} : std::pair<int, int>{x0, x1};
    // The last line may be partly filled, so both ends are capped at count: rows 1 to 2 with 3
    // cells each and 8 cells in total give 3 to 8.
    return {std::min(count, first * l.perMainAxis), std::min(count, (last + 1) * l.perMainAxis)};
}

} // namespace engine
