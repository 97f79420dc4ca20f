/*
 * Checks where rectangles end up after canvas scaling, anchoring and the horizontal, vertical and
 * grid groups. The usual path is to build a small tree, set the group's fields, force a canvas
 * update or rebuild, and only then read sizes and corners. Sizes from rect are in canvas units,
 * while world corners include the canvas scale, so expected offsets are multiplied by scaleFactor.
 * The grid geometry test also compares a real layout with the same answers computed without one
 * child per cell.
 */
#include "UiFixture.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Corner 0 is the bottom-left one, so this is the inset from the parent's left edge in scaled
// world units.
float LeftOf(RectTransform* child, RectTransform* parent) {
    return child->GetWorldCorners()[0].x - parent->GetWorldCorners()[0].x;
}
// Corner 1 is the top-left one. World y grows upwards, so the child is subtracted from the parent
// to give a positive distance down from the top.
float TopOf(RectTransform* child, RectTransform* parent) {
    return parent->GetWorldCorners()[1].y - child->GetWorldCorners()[1].y;
}

TEST_F(UiTest, ScalerMatchesWidthOrHeightAtOnce) {
    Screen::SetResolution(2560, 1080); // wider than 16:9
    scaler->SetMatchWidthOrHeight(0);
    // No frame is stepped after the setter, so the factor must be current at once. Matching width
    // gives 2560 / 1920, about 1.333; matching height gives 1080 / 1080 = 1, which leaves the
    // canvas 2560 units wide.
    EXPECT_NEAR(canvas->scaleFactor(), 2560.0f / 1920.0f, 1e-4f);
    scaler->SetMatchWidthOrHeight(1);
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-4f);
    EXPECT_NEAR(root->GetComponent<RectTransform>()->rect().width, 2560.0f, 0.01f);
}

TEST_F(UiTest, AnchorsAndPivotFollowAResize) {
    RectTransform* panel = Rect("Panel", nullptr, Vector2(400, 300));
    panel->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    RectTransform* corner = Rect("Corner", panel, Vector2(50, 50));
    corner->SetAnchors(Vector2(1, 1), Vector2(1, 1));
    corner->SetPivot(Vector2(1, 1));
    // With the anchors and the pivot both at the top right, the anchored position is the inset
    // itself, so it holds whatever size the panel takes.
    corner->SetAnchoredPosition(Vector2(-10, -10));
    // The -20 is a difference from the parent once the anchors span the panel's width: 380 wide in
    // a 400 panel, 580 after the resize to 600.
    RectTransform* band = Rect("Band", panel, Vector2(-20, 40));
    band->SetAnchors(Vector2(0, 0), Vector2(1, 0));
    band->SetPivot(Vector2(0.5f, 0));

    panel->SetSizeDelta(Vector2(600, 200));
    const auto pc = panel->GetWorldCorners();
    const auto cc = corner->GetWorldCorners();
    const float s = canvas->scaleFactor();
    EXPECT_NEAR(pc[2].x - cc[2].x, 10 * s, 0.01f) << "top-right corner keeps its inset";
    EXPECT_NEAR(pc[2].y - cc[2].y, 10 * s, 0.01f);
    EXPECT_FLOAT_EQ(band->rect().width, 580) << "stretched width follows the parent, minus sizeDelta";
    EXPECT_FLOAT_EQ(band->anchoredPosition().y, 0);
    // offsetMin/offsetMax describe the same placement.
    EXPECT_FLOAT_EQ(band->offsetMin().x, 10);
    // The -20 width difference is split evenly by the 0.5 pivot, so the left edge sits 10 inside
    // the panel and the right edge 10 inside.
    EXPECT_FLOAT_EQ(band->offsetMax().x, -10);
}

TEST_F(UiTest, HorizontalGroupSpacingPaddingAndInactiveChildren) {
    RectTransform* row = Rect("Row", nullptr, Vector2(300, 50));
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding = {5, 5, 0, 0};
    group->childForceExpandWidth = false;
    RectTransform* a = Rect("A", row, Vector2(0, 0));
    a->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    // An inactive child must take neither width nor spacing. B therefore starts at 5 + 100 + 10 =
    // 115, as if A were its direct neighbour.
    Rect("Hidden", row, Vector2(0, 0))->gameObject()->SetActive(false);
    RectTransform* b = Rect("B", row, Vector2(0, 0));
    b->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(50);
    RectTransform* ignored = Rect("Ignored", row, Vector2(33, 33));
    // An ignored child stays in the row but keeps its own 33 x 33 size and takes no share of the
    // space.
    ignored->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Canvas::ForceUpdateCanvases();
    const float s = canvas->scaleFactor();
    EXPECT_FLOAT_EQ(a->rect().width, 100);
    EXPECT_FLOAT_EQ(b->rect().width, 50);
    EXPECT_NEAR(LeftOf(a, row), 5 * s, 1e-3f);
    EXPECT_NEAR(LeftOf(b, row), 115 * s, 1e-3f);
    EXPECT_FLOAT_EQ(ignored->rect().width, 33);
    EXPECT_FLOAT_EQ(a->rect().height, 50) << "height is controlled and expanded";

    // Activating a child re-lays out in sibling order at the next canvas update.
    row->GetChild(1)->gameObject()->SetActive(true);
    Canvas::ForceUpdateCanvases();
    // The activated child has no preferred width, so it adds nothing but one more spacing of 10
    // ahead of B.
    EXPECT_NEAR(LeftOf(b, row), (115 + 10) * s, 1e-3f);
}

TEST_F(UiTest, FlexibleSpaceIsShared) {
    struct Case {
        float flexA, flexB, expectA, expectB;
    };
    // Spacing takes 10 of the 300, leaving 290 to share by weight. At 1:3 that is 290 / 4 = 72.5
    // and 217.5; a weight of 0 with no preferred width gets nothing.
    const Case cases[] = {{1, 1, 145, 145}, {1, 3, 72.5f, 217.5f}, {0, 1, 0, 290}};
    for (const Case& c : cases) {
        RectTransform* row = Rect("Row", nullptr, Vector2(300, 50));
        auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        group->childForceExpandWidth = false;
        RectTransform* a = Rect("A", row, Vector2(0, 0));
        a->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(c.flexA);
        RectTransform* b = Rect("B", row, Vector2(0, 0));
        b->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(c.flexB);
        // Rebuilds just this row right away, so the widths can be read without a canvas update.
        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        EXPECT_FLOAT_EQ(a->rect().width, c.expectA) << c.flexA << ":" << c.flexB;
        EXPECT_FLOAT_EQ(b->rect().width, c.expectB) << c.flexA << ":" << c.flexB;
        Object::DestroyImmediate(row->gameObject());
    }
}

TEST_F(UiTest, VerticalGroupWithContentSizeFitter) {
    RectTransform* list = Rect("List", nullptr, Vector2(200, 10));
    list->SetPivot(Vector2(0.5f, 1));
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 4;
    group->padding = {0, 0, 6, 6};
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::UpperCenter;
    auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
    // The fitter replaces the initial height of 10 with what the rows need. Width is left
    // unfitted, so the list stays 200 wide and its rows expand to that.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(Rect("Row", list, Vector2(0, 0)));
        rows.back()->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30);
    }
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 6 + 30 * 3 + 4 * 2 + 6);
    const float s = canvas->scaleFactor();
    EXPECT_NEAR(TopOf(rows[0], list), 6 * s, 1e-3f);
    // Each row advances by its height of 30 plus the spacing of 4, so the third starts at 6 + 68 =
    // 74.
    EXPECT_NEAR(TopOf(rows[2], list), (6 + 2 * 34) * s, 1e-3f);
    EXPECT_FLOAT_EQ(rows[1]->rect().width, 200);
}

TEST_F(UiTest, GridFillsRowsFromTheStartCorner) {
    // Padding leaves 210 of the width, exactly two 100-wide cells and the gap of 10. Five cells
    // then fill rows of 2, 2 and 1, and cell 4 starts at the left, 2 * 55 = 110 down.
    RectTransform* grid = Rect("Grid", nullptr, Vector2(230, 500));
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = Vector2(100, 50);
    g->spacing = Vector2(10, 5);
    g->padding = {10, 10, 0, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Rect("Cell", grid, Vector2(1, 1)));
    Canvas::ForceUpdateCanvases();
    const float s = canvas->scaleFactor();
    struct Expect {
        int index;
        float left, top;
    };
    for (const Expect e : {Expect{0, 10, 0}, Expect{1, 120, 0}, Expect{2, 10, 55}, Expect{4, 10, 110}}) {
        EXPECT_NEAR(LeftOf(cells[size_t(e.index)], grid), e.left * s, 1e-3f) << e.index;
        EXPECT_NEAR(TopOf(cells[size_t(e.index)], grid), e.top * s, 1e-3f) << e.index;
    }
    EXPECT_FLOAT_EQ(cells[3]->rect().width, 100);
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(LeftOf(cells[0], grid), 120 * s, 1e-3f) << "a changed field re-lays out";
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // A single column overrides the two that would fit, so cell 4 moves from row 2 to row 4, at 4
    // * 55 = 220.
    g->constraintCount = 1;
    g->startCorner = GridLayoutGroup::Corner::UpperLeft;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(TopOf(cells[4], grid), 4 * 55 * s, 1e-3f);
}

// A grid that keeps objects only for the cells in view places each where the layout would, sizes
// itself as the layout would, and finds the lines an area crosses, whatever its fill direction.
TEST_F(UiTest, GridGeometryWithoutChildrenMatchesItsLayout) {
    using Axis = GridLayoutGroup::Axis;
    using Corner = GridLayoutGroup::Corner;
    using Constraint = GridLayoutGroup::Constraint;
    struct Area {
        float left, top, right, bottom; // insets from the grid's top-left corner
        // A half-open range: 3, 7 means cells 3 to 6. When the area crosses no cell, both ends are
        // 0.
        int first, last;
    };
    // Columns start at 10, 120, 230 and 340, rows at 10, 65 and 120. Seven cells in three columns
    // leave cell 6 alone in its row; filled down two rows they need four columns, with cell 6
    // alone in the last. Starting from the bottom or the right mirrors this, so the short line
    // comes first from the top or left.
    struct Case {
        const char* name;
        Constraint constraint;
        int constraintCount;
        Axis axis;
        Corner corner;
        std::vector<Area> areas;
    };
    // Cells 100 x 50, spacing 10 x 5, padding 10 all round, seven cells.
    const std::vector<Case> cases = {
        {"three columns",
         Constraint::FixedColumnCount,
         3,
         Axis::Horizontal,
         Corner::UpperLeft,
         {{0, 0, 400, 30, 0, 3},    // the first row only
          {0, 70, 400, 130, 3, 7},  // rows 1 and 2, the last one short
          {0, 62, 400, 64, 0, 0},   // the gap between rows 0 and 1
          {0, 500, 400, 600, 0, 0}, // below every row
          {-50, -50, 400, 600, 0, 7}}},
        {"three columns from the bottom",
         Constraint::FixedColumnCount,
         3,
         Axis::Horizontal,
         Corner::LowerLeft,
         {{0, 0, 400, 30, 6, 7}, {0, 120, 400, 170, 0, 3}}},
        {"two rows filled down first",
         Constraint::FixedRowCount,
         2,
         Axis::Vertical,
         Corner::UpperLeft,
         {{120, 0, 210, 200, 2, 4}, {0, 0, 5, 200, 0, 0}, {300, 0, 900, 200, 4, 7}}},
        {"two rows filled down first from the right",
         Constraint::FixedRowCount,
         2,
         Axis::Vertical,
         Corner::UpperRight,
         {{10, 0, 100, 200, 6, 7}, {340, 0, 440, 200, 0, 2}}},
    };
    constexpr int kCells = 7;
    for (const auto& c : cases) {
        // Both grids get their settings here, so a mismatch can come only from how their answers
        // are worked out.
        auto configure = [&](GridLayoutGroup* g) {
            g->cellSize = Vector2(100, 50);
            g->spacing = Vector2(10, 5);
            g->padding = {10, 10, 10, 10};
            g->constraint = c.constraint;
            g->constraintCount = c.constraintCount;
            g->startAxis = c.axis;
            g->startCorner = c.corner;
        };
        RectTransform* laid = Rect("Laid", nullptr, Vector2(0, 0));
        laid->SetPivot(Vector2(0, 1));
        auto* layout = laid->gameObject()->AddComponent<GridLayoutGroup>();
        configure(layout);
        auto* fit = laid->gameObject()->AddComponent<ContentSizeFitter>();
        fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        std::vector<RectTransform*> cells;
        for (int i = 0; i < kCells; ++i) cells.push_back(Rect("Cell", laid, Vector2(1, 1)));
        Canvas::ForceUpdateCanvases();

        RectTransform* bare = Rect("Bare", nullptr, Vector2(0, 0));
        bare->SetPivot(Vector2(0, 1));
        auto* geometry = bare->gameObject()->AddComponent<GridLayoutGroup>();
        configure(geometry);
        // Disabled so that the group does not lay out its one child itself. RequiredSize,
        // PlaceCell and CellsCrossing must still answer in this state.
        geometry->SetEnabled(false);
        // For three columns this is 10 + 3 * 100 + 2 * 10 + 10 = 340 wide and 10 + 3 * 50 + 2 * 5
        // + 10 = 180 high.
        const Vector2 size = geometry->RequiredSize(kCells);
        EXPECT_EQ(size, laid->rect().size()) << c.name;
        // Both parents need the same size before cells are placed, because the comparisons measure
        // from the parents' edges.
        bare->SetSizeDelta(size);
        RectTransform* cell = Rect("Cell", bare, Vector2(1, 1));
        for (int i = 0; i < kCells; ++i) {
            // One object is moved through the seven places in turn and checked after each move.
            // The total is passed because it sets the number of lines: from the bottom corner,
            // cell 0 is 120 down only because there are three rows.
            geometry->PlaceCell(cell, i, kCells);
            EXPECT_NEAR(LeftOf(cell, bare), LeftOf(cells[size_t(i)], laid), 1e-3f) << c.name << " cell " << i;
            EXPECT_NEAR(TopOf(cell, bare), TopOf(cells[size_t(i)], laid), 1e-3f) << c.name << " cell " << i;
            EXPECT_EQ(cell->rect().size(), cells[size_t(i)]->rect().size()) << c.name << " cell " << i;
        }
        for (const Area& a : c.areas) {
            // Insets count downwards while the rectangle's y grows upwards from the top-left
            // corner, so both are negated and swapped: top 70 and bottom 130 become y from -130 to
            // -70.
            const auto [first, last] =
                geometry->CellsCrossing(engine::Rect::MinMaxRect(a.left, -a.bottom, a.right, -a.top), kCells);
            EXPECT_EQ(first, a.first) << c.name << " area at " << a.left << "," << a.top;
            EXPECT_EQ(last, a.last) << c.name << " area at " << a.left << "," << a.top;
        }
        Object::DestroyImmediate(laid->gameObject());
        Object::DestroyImmediate(bare->gameObject());
    }
}

TEST_F(UiTest, TextPreferredSizeDrivesLayout) {
    RectTransform* row = Rect("Row", nullptr, Vector2(600, 40));
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With expansion on, the label could be stretched over the 600-wide row, and its width would
    // say nothing about the text.
    group->childForceExpandWidth = false;
    RectTransform* label = Rect("Label", row, Vector2(0, 0));
    auto* text = label->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "Short";
    Canvas::ForceUpdateCanvases();
    const float shortWidth = label->rect().width;
    EXPECT_GT(shortWidth, 20);
    text->text = "A much longer label";
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(label->rect().width, shortWidth * 2) << "assigning text re-lays out its group";
}

} // namespace
