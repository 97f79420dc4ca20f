// What the interface keeps between frames (meshes, layout answers) must follow every change that
// matters and only those.
#include "UiFixture.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include <functional>

using namespace engine;

namespace {

Text* AddLabel(RectTransform* rt, const char* words) {
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = words;
    return text;
}

TEST_F(UiTest, AHiddenGraphicShownAgainKeepsItsMeshUnlessSomethingChanged) {
    RectTransform* rt = Rect("Label", nullptr, Vector2(300, 40));
    Text* text = AddLabel(rt, "KEPT");
    StepFrames(1);
    const size_t vertices = text->GetMesh().vertices().size();
    const uint64_t meshed = text->meshVersion();

    rt->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(true);
    StepFrames(1);
    text->GetMesh();
    EXPECT_EQ(text->meshVersion(), meshed);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"text", [&] { text->text = "CHANGED WHILE HIDDEN"; }},
        {"colour", [&] { text->color = Color(1, 0, 0, 1); }},
        {"size", [&] { rt->SetSizeDelta(Vector2(500, 40)); }},
    };
    for (const Change& c : changes) {
        const uint64_t before = text->meshVersion();
        rt->gameObject()->SetActive(false);
        c.apply();
        rt->gameObject()->SetActive(true);
        StepFrames(1);
        text->GetMesh();
        EXPECT_GT(text->meshVersion(), before) << c.what;
    }
    EXPECT_GT(text->GetMesh().vertices().size(), vertices);
}

TEST_F(UiTest, ALayoutPassLeavesChildrenThatDidNotMoveUntouched) {
    RectTransform* column = Rect("Column", nullptr, Vector2(300, 600));
    auto* rows = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->childControlWidth = rows->childControlHeight = false;
    rows->childForceExpandWidth = rows->childForceExpandHeight = false;
    RectTransform* first = Rect("First", column, Vector2(300, 100));
    RectTransform* second = Rect("Second", column, Vector2(300, 100));
    RectTransform* label = Rect("Label", second, Vector2(200, 30));
    Text* text = AddLabel(label, "SECOND");
    RectTransform* band = Rect("Band", second, Vector2(0, 10));
    band->SetAnchors(Vector2(0, 0), Vector2(1, 0));
    StepFrames(1);
    text->GetMesh();
    const uint64_t labelVersion = label->version(), bandVersion = band->version(), meshed = text->meshVersion();
    const Vector3 where = second->localPosition();

    // A rebuild that changes nothing changes nothing.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_EQ(label->version(), labelVersion);
    EXPECT_EQ(second->localPosition(), where);

    // The first row goes: the second moves up, and what it holds keeps its mesh.
    first->gameObject()->SetActive(false);
    StepFrames(1);
    EXPECT_NE(second->localPosition(), where);
    text->GetMesh();
    EXPECT_EQ(text->meshVersion(), meshed);

    // A row that is resized does pass the change down to what spans it; a label pinned to the
    // row's centre keeps its size and place, so it is left as it was.
    rows->childControlWidth = rows->childForceExpandWidth = true;
    column->SetSizeDelta(Vector2(400, 600));
    StepFrames(1);
    EXPECT_FLOAT_EQ(second->rect().width, 400);
    EXPECT_NE(band->version(), bandVersion);
    EXPECT_FLOAT_EQ(band->rect().width, 400);
    EXPECT_EQ(label->version(), labelVersion);
}

TEST_F(UiTest, LayoutAnswersFollowComponentsAddedEnabledAndRemoved) {
    RectTransform* panel = Rect("Panel", nullptr, Vector2(400, 100));
    RectTransform* child = Rect("Child", panel, Vector2(50, 50));
    RectTransform* other = Rect("Other", panel, Vector2(50, 50));
    StepFrames(1);
    const Vector3 before = child->localPosition();

    // A group added after the children were laid out is found on the next mark.
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    StepFrames(1);
    EXPECT_NE(child->localPosition(), before);
    const float otherX = other->localPosition().x;

    // Ignoring changes no component: the answer is read afresh.
    auto* element = child->gameObject()->AddComponent<LayoutElement>();
    StepFrames(1);
    element->SetIgnoreLayout(true);
    StepFrames(1);
    EXPECT_LT(other->localPosition().x, otherX) << "the ignored child leaves its place";

    // A disabled group no longer places anything; a new one on a new object is found.
    group->SetEnabled(false);
    other->SetAnchoredPosition(Vector2(123, 0));
    StepFrames(1);
    EXPECT_FLOAT_EQ(other->anchoredPosition().x, 123);
    Object::DestroyImmediate(panel->gameObject());
    RectTransform* again = Rect("Again", nullptr, Vector2(400, 100));
    auto* regroup = again->gameObject()->AddComponent<HorizontalLayoutGroup>();
    regroup->childControlWidth = regroup->childControlHeight = false;
    regroup->childForceExpandWidth = regroup->childForceExpandHeight = false;
    RectTransform* a = Rect("A", again, Vector2(50, 50));
    RectTransform* b = Rect("B", again, Vector2(50, 50));
    StepFrames(1);
    EXPECT_FLOAT_EQ(b->localPosition().x - a->localPosition().x, 50);
}

} // namespace
