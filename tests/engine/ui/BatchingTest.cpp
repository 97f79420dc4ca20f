#include "UiFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class BatchingTest : public UiTest {
protected:
    // A 300x200 clipping viewport in the middle of the canvas.
    void SetUp() override {
        UiTest::SetUp();
        viewport = Rect("Viewport", nullptr, Vector2(300, 200));
        viewport->gameObject()->AddComponent<RectMask2D>();
    }
    CanvasBatcher& Built() {
        Canvas::ForceUpdateCanvases();
        CanvasBatcher& b = CanvasBatcher::For(*canvas);
        b.Build(*canvas);
        return b;
    }
    Image* Item(Vector2 position, Vector2 size, float degrees = 0) {
        RectTransform* rt = Rect("Item", viewport, size, true);
        rt->SetAnchoredPosition(position);
        rt->SetLocalEulerAngles(Vector3(0, 0, degrees));
        return rt->GetComponent<Image>();
    }
    RectTransform* viewport = nullptr;
};

TEST_F(BatchingTest, ClippedGraphicsAreKeptCutOrDropped) {
    struct Case {
        const char* what;
        Vector2 position;
        float degrees;
        bool drawn;
    };
    // The viewport spans x -150..150, y -100..100 around its centre; items are 40x40.
    const Case cases[] = {
        {"inside", {0, 0}, 0, true},
        {"straddling the right edge", {150, 0}, 0, true},
        {"just touching from outside", {169.9f, 0}, 0, true},
        {"beyond the right edge", {171, 0}, 0, false},
        {"far below", {0, -400}, 0, false},
        {"turned so a corner reaches in", {177, 0}, 45, true},
        {"turned and still outside", {180, 0}, 45, false},
    };
    for (const Case& c : cases) {
        Image* item = Item(c.position, Vector2(40, 40), c.degrees);
        EXPECT_EQ(Built().vertexCount() > 0, c.drawn) << c.what;
        Object::DestroyImmediate(item->gameObject());
    }
}

TEST_F(BatchingTest, CutVerticesStayInsideTheClip) {
    Item(Vector2(150, 90), Vector2(40, 40), 30);
    CanvasBatcher& b = Built();
    ASSERT_GE(b.vertexCount(), 3);
    const engine::Rect clip = viewport->worldRect();
    for (const Vector3& v : b.mesh()->vertices()) {
        EXPECT_GE(v.x, clip.x - 1e-3f);
        EXPECT_LE(v.x, clip.xMax() + 1e-3f);
        EXPECT_GE(v.y, clip.y - 1e-3f);
        EXPECT_LE(v.y, clip.yMax() + 1e-3f);
    }
}

TEST_F(BatchingTest, ScrollingAListKeepsOnlyWhatIsInView) {
    // A tall column of labelled rows, as a scrolled card list is: moving the content changes
    // what is drawn, and rows scrolled back into view are drawn again.
    RectTransform* content = Rect("Content", viewport, Vector2(300, 2000));
    for (int i = 0; i < 40; ++i) {
        RectTransform* row = Rect("Row", content, Vector2(280, 40), true);
        row->SetAnchoredPosition(Vector2(0, 980 - 50 * float(i)));
        RectTransform* label = Rect("Label", row, Vector2(260, 30));
        auto* text = label->gameObject()->AddComponent<Text>();
        text->text = "ROW " + std::to_string(i);
    }
    const int atTop = Built().vertexCount();
    ASSERT_GT(atTop, 0);
    content->SetAnchoredPosition(Vector2(0, -5000)); // everything out of view
    EXPECT_EQ(Built().vertexCount(), 0);
    content->SetAnchoredPosition(Vector2(0, 0));
    EXPECT_EQ(Built().vertexCount(), atTop);
}

TEST_F(BatchingTest, DrawOrderFollowsTheHierarchy) {
    // Two overlapping plain quads and a label between them: the label's batch sits between the
    // quads' batches, so the later quad covers the label.
    Item(Vector2(0, 0), Vector2(100, 100));
    RectTransform* label = Rect("Label", viewport, Vector2(100, 40));
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = "OVER";
    Image* top = Item(Vector2(10, 0), Vector2(100, 100));
    top->material = std::make_shared<Material>(Shader::Find("UI/Default"));
    const auto& batches = Built().batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].material, top->material.get());
    EXPECT_GT(text->depth(), 0);
    EXPECT_GT(top->depth(), text->depth());
}

} // namespace
