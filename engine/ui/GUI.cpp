/*
 * Draws immediate-mode text by reusing a pool of Text objects under one canvas that is created on
 * first use. Each label call takes the next pool slot and overwrites its look; a hook before
 * drawing hides the slots that were not taken, and a hook at the end of the frame sets the count
 * back to zero. The pool, the count and the root live in one function-local state that is used
 * without locking.
 */
#include "engine/ui/GUI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include <vector>

namespace engine {

namespace {
struct State {
    Ref<GameObject> root;
    std::vector<Ref<Text>> pool;
    size_t used = 0;
    uint64_t resetHook = 0, hideHook = 0;
    // Starts at -1, which equals no real frame number, so the first call installs the hooks even
    // in frame 0.
    int64_t installedFrame = -1;
};
State& S() {
    static State s;
    return s;
}

void Install() {
    State& s = S();
    if (s.installedFrame == Time::frameCount) return;
    s.installedFrame = Time::frameCount;
    // Labels asked for before a frame's drawing show in it; the next frame starts with none, and
    // labels not asked for again are hidden before drawing.
    FrameRenderer::EnsureStageHook(
        s.resetHook, int(Stage::EndOfFrame), [] { S().used = 0; }, 1000);
    FrameRenderer::EnsureStageHook(
        s.hideHook, int(Stage::Render),
        [] {
            State& st = S();
            // With five pooled labels and three used, slots 3 and 4 are switched off; the objects
            // stay in the pool for later frames.
            for (size_t i = st.used; i < st.pool.size(); ++i)
                if (Text* t = st.pool[i].get(); t && t->gameObject()->activeSelf())
                    t->gameObject()->SetActive(false);
        },
        -200);
}

GameObject* Root() {
    State& s = S();
    if (!s.root) {
        s.pool.clear();
        GameObject* go = GameObject::Create("GUI");
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = 32767;
        s.root = go;
    }
    return s.root.get();
}
} // namespace

int GUI::labelsThisFrame() {
    return int(S().used);
}

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
    Install();
    State& s = S();
    GameObject* root = Root();
    if (s.used >= s.pool.size()) {
        GameObject* go = GameObject::Create("Label", root->transform());
        go->AddComponent<RectTransform>();
        auto* t = go->AddComponent<Text>();
        t->raycastTarget = false;
        s.pool.emplace_back(t);
    }
    Text* t = s.pool[s.used++].get();
    if (!t) return;
    if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
    RectTransform* rt = t->rectTransform();
    rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    rt->SetPivot(Vector2(0, 0));
    rt->SetSizeDelta(Vector2(position.width, position.height));
    // Anchors and pivot sit at the bottom-left, so y is flipped to the label's lower edge: screen
    // height 1080, y 10 and height 20 give 1050.
    rt->SetAnchoredPosition(Vector2(position.x, float(Screen::height) - position.y - position.height));
    t->text = text;
    t->fontSize = style.fontSize;
    t->fontStyle = style.bold ? FontStyle::Bold : FontStyle::Normal;
    t->alignment = style.alignment;
    t->horizontalOverflow = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    t->verticalOverflow = VerticalWrapMode::Overflow;
    t->color = Color(style.textColor.r * color.r, style.textColor.g * color.g, style.textColor.b * color.b,
                     style.textColor.a * color.a);
}

} // namespace engine
