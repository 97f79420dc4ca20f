// Per-frame costs of the snapping widgets on long lists: a 200-item scroll wheel gliding to an item,
// a 200-row tilted layout rebuilt, and a paged picker of 50 pages rebuilt on enabling.
#include "game/ui/ScrollWheel.h"
#include "game/ui/ScrollWheelItem.h"
#include "game/ui/ScrollWheelPicker.h"
#include "game/ui/TiltedLayout.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

// A bare canvas in a running application, with helpers that build rectangles and scroll views on
// it. Each benchmark makes its own, so widgets do not carry over.
struct Stage {
    GameObject* root = nullptr;
    Stage() {
        // Each step advances the clock by a fixed thirtieth of a second instead of the real time
        // passed, so a glide takes the same path however fast the machine is.
        Application::Init({.realClock = false, .frameDelta = 1.0 / 30.0});
        Screen::ResetToHeadless();
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
    }
    ~Stage() { Application::Shutdown(); }

    // A null parent means the canvas root, which is how the outermost rectangles are placed.
    RectTransform* Rect(const char* name, Transform* parent, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent ? parent : root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }

    // Builds a view with its content inside and lets it scroll along one axis only. The content is
    // anchored and pivoted at the edge where the list begins, the left for a horizontal one and
    // the top for a vertical one, so its size extends away from the first item.
    ScrollRect* Scroll(Vector2 view, Vector2 content, bool horizontal) {
        RectTransform* v = Rect("View", nullptr, view);
        auto* scroll = v->gameObject()->AddComponent<ScrollRect>();
        RectTransform* c = Rect("Content", v, content);
        c->SetAnchors(horizontal ? Vector2(0, 0.5f) : Vector2(0.5f, 1),
                      horizontal ? Vector2(0, 0.5f) : Vector2(0.5f, 1));
        c->SetPivot(horizontal ? Vector2(0, 0.5f) : Vector2(0.5f, 1));
        scroll->content = c;
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        return scroll;
    }
};

void BM_ScrollWheelGlide(benchmark::State& state) {
    Stage stage;
    ScrollWheel* wheel;
    {
        BuildScope scope;
        // The content is 20000 high, which is exactly 200 items of 100.
        ScrollRect* scroll = stage.Scroll(Vector2(300, 500), Vector2(300, 20000), false);
        wheel = scroll->gameObject()->AddComponent<ScrollWheel>();
        std::vector<Ref<ScrollWheelItem>> items;
        for (int i = 0; i < 200; ++i) {
            RectTransform* rt = stage.Rect("Item", scroll->content.get(), Vector2(300, 100));
            auto* item = rt->gameObject()->AddComponent<ScrollWheelItem>();
            item->targetGraphic = rt->gameObject()->AddComponent<Image>();
            items.push_back(item);
        }
        wheel->SetItems(items);
    }
    int target = 0;
    for (auto _ : state) {
        // A new glide starts only when the wheel is at rest or has not moved yet; other passes
        // just advance the current one. The targets run 37, 74, 111, 148, 185, 22 and so on. As 37
        // and 200 share no factor, all 200 items are visited before one repeats.
        if (wheel->state == ScrollWheelState::Stationary || wheel->state == ScrollWheelState::Init)
            wheel->ScrollToItem(target = (target + 37) % 200, false);
        Application::StepFrames(1);
    }
}
BENCHMARK(BM_ScrollWheelGlide);

void BM_TiltedLayoutRebuild(benchmark::State& state) {
    Stage stage;
    RectTransform* rt = stage.Rect("Tilted", nullptr, Vector2(600, 4000));
    auto* layout = rt->gameObject()->AddComponent<TiltedLayout>();
    layout->expandChildHeight = true;
    layout->rotateElements = true;
    for (int i = 0; i < 200; ++i)
        stage.Rect("Row", rt, Vector2(500, 60))->gameObject()->AddComponent<Image>();
    for (auto _ : state) {
        // Without this mark, later passes would find a layout that is already up to date and would
        // not measure a rebuild.
        layout->SetDirty();
        Canvas::ForceUpdateCanvases();
    }
}
BENCHMARK(BM_TiltedLayoutRebuild);

void BM_PickerRebuild(benchmark::State& state) {
    Stage stage;
    ScrollWheelPicker* picker;
    {
        BuildScope scope;
        // The content is 30000 wide, one view width of 600 for each of the 50 pages.
        ScrollRect* scroll = stage.Scroll(Vector2(600, 300), Vector2(600 * 50, 300), true);
        for (int i = 0; i < 50; ++i) stage.Rect("Page", scroll->content.get(), Vector2(600, 300));
        picker = scroll->gameObject()->AddComponent<ScrollWheelPicker>();
        picker->horizontal = true;
    }
    // Calls Init directly in place of switching the object off and on, so the time holds the
    // picker's own rebuild and no frame.
    for (auto _ : state) picker->Init();
}
BENCHMARK(BM_PickerRebuild);

} // namespace
