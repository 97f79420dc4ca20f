// A busy screen: 500 interface elements in nested layout groups (rows of icon, label and
// button), measured for an idle canvas update, a full layout rebuild with re-batching, the
// number of draws the batcher produces, and a hit test.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include <benchmark/benchmark.h>
#include <memory>

using namespace engine;

namespace {

// Builds the interface under test once, lays it out and batches it, then keeps the pointers the
// three benchmarks need. The canvas is what they update and batch, the list is where a rebuild
// starts, the labels are the texts that can be changed, and the event system answers the hit test.
struct BusyScreen {
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    EventSystem* events = nullptr;
    std::vector<Text*> labels;
    int elements = 0;

    // Application::Init comes first because every object below is created in the running
    // application. The tree is built from the outside in, since Make needs the parent's transform.
    BusyScreen() {
        Application::Init();
        Screen::ResetToHeadless();
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(1920, 1080);
        root->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // Icons come from a texture of their own, as item icons do.
        auto iconTexture = std::make_shared<Texture2D>(64, 64);
        // All 50 icons share this one sprite, and so one texture, while the other images are left
        // without a sprite of their own.
        auto sprite = Sprite::Create(iconTexture);

        // Two columns of 25 rows; each row: background, icon, label, and a button with a label.
        GameObject* columns = Make("Columns", root->transform(), true);
        columns->GetComponent<RectTransform>()->Stretch();
        auto* h = columns->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 20;
        h->padding = {20, 20, 20, 20};
        // Each pass adds one column of 25 rows, so the labels vector ends with 50 entries, in row
        // order within each column.
        for (int c = 0; c < 2; ++c) {
            GameObject* column = Make("Column", columns->transform(), false);
            auto* v = column->AddComponent<VerticalLayoutGroup>();
            v->spacing = 4;
            // Without forced expansion the rows keep their preferred height. 25 rows of 36 and 24
            // gaps of 4 take 996 units, which fits the 1040 left of the 1080 reference height
            // after 20 of padding at the top and bottom.
            v->childForceExpandHeight = false;
            for (int r = 0; r < 25; ++r) {
                GameObject* row = Make("Row", column->transform(), true);
                row->GetComponent<Image>()->color = Color(0.1f, 0.1f, 0.15f, 1);
                row->AddComponent<LayoutElement>()->SetPreferredHeight(36);
                auto* rh = row->AddComponent<HorizontalLayoutGroup>();
                rh->spacing = 8;
                // Spare width goes by the children's flexible widths instead of being shared out
                // evenly. The icon asks for 32 and the button for 120, and the label, with a
                // flexible width of 1, takes what is left.
                rh->childForceExpandWidth = false;
                rh->padding = {4, 4, 2, 2};
                GameObject* icon = Make("Icon", row->transform(), true);
                icon->GetComponent<Image>()->sprite = sprite;
                icon->AddComponent<LayoutElement>()->SetPreferredWidth(32);
                GameObject* label = Make("Label", row->transform(), false);
                auto* t = label->AddComponent<Text>();
                // The markup gives the text a coloured part and a plain part. The number runs on
                // across the columns: row 0 of the second column is 1 * 25 + 0 = 25.
                t->text = "<color=lime>Item</color> " + std::to_string(c * 25 + r);
                t->fontSize = 22;
                label->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
                labels.push_back(t);
                ++elements;
                GameObject* button = Make("Button", row->transform(), true);
                button->AddComponent<Button>();
                button->AddComponent<LayoutElement>()->SetPreferredWidth(120);
                GameObject* bl = Make("Text", button->transform(), false);
                bl->GetComponent<RectTransform>()->Stretch();
                auto* bt = bl->AddComponent<Text>();
                bt->text = "<b>BUY</b>";
                bt->alignment = TextAnchor::MiddleCenter;
                ++elements;
                // Decorations that do not take part in layout.
                for (int d = 0; d < 4; ++d) {
                    GameObject* deco = Make("Deco", row->transform(), true);
                    // The row's layout group passes over these, so their size has to be set by
                    // hand on the next line. They still carry an Image, and so still count for
                    // batching.
                    deco->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
                    deco->GetComponent<RectTransform>()->SetSizeDelta(Vector2(8, 8));
                }
            }
        }
        list = columns->GetComponent<RectTransform>();
        // The first layout and the first batch are done here, so that their one-time work is not
        // charged to whichever benchmark runs first.
        Canvas::ForceUpdateCanvases();
        CanvasBatcher::For(*canvas).Build(*canvas);
    }
    ~BusyScreen() { Application::Shutdown(); }

    // Creates one object under the parent and counts it. The RectTransform is added before the
    // Image, so that the graphic finds its rectangle already in place.
    GameObject* Make(const char* name, Transform* parent, bool image) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>();
        if (image) go->AddComponent<Image>();
        ++elements;
        return go;
    }
};

// The screen is built on the first call and shared by the benchmarks in this group, so a change
// made by one is seen by the next: the full rebuild leaves its last text in the first label. It is
// destroyed at program exit, which also shuts the application down.
BusyScreen& Screen500() {
    static std::unique_ptr<BusyScreen> s = std::make_unique<BusyScreen>();
    return *s;
}

// Nothing changes between iterations, so the time is what an update and a Build cost when there is
// no new content to show.
void BM_UiIdleUpdate(benchmark::State& state) {
    BusyScreen& s = Screen500();
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
        CanvasBatcher::For(*s.canvas).Build(*s.canvas);
    }
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UiIdleUpdate)->Unit(benchmark::kMicrosecond);

// Each pass changes a label, marks the layout and then updates and batches. The order matters: the
// update must see the new text, and Build must see the new geometry.
void BM_UiFullRebuild(benchmark::State& state) {
    BusyScreen& s = Screen500();
    int n = 0;
    for (auto _ : state) {
        // A changed label re-lays out the whole nested tree and re-batches it.
        s.labels[0]->text = "Item " + std::to_string(n++);
        // Marking the outermost layout group makes the rebuild start at the top of the nested
        // groups, not at the one label that changed.
        LayoutRebuilder::MarkLayoutForRebuild(s.list);
        Canvas::ForceUpdateCanvases();
        CanvasBatcher::For(*s.canvas).Build(*s.canvas);
    }
    // Read after the loop, so it describes the batches left by the last Build and adds nothing to
    // the timed part.
    state.counters["draws"] = CanvasBatcher::For(*s.canvas).drawCallCount();
}
BENCHMARK(BM_UiFullRebuild)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
    BusyScreen& s = Screen500();
    const Vector2 p(1500, 700);
    size_t hits = 0;
    // Adding up the sizes gives the results a use, and DoNotOptimize below keeps the sum, so the
    // compiler cannot drop the work as unused.
    for (auto _ : state) hits += s.events->RaycastAll(p).size();
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

} // namespace
