#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <type_traits>

namespace Grimward {

// The frames, lists and texts the arsenal's screens share, so they keep one look.
namespace ArsenalWidgets {

using namespace UIKit;

inline const Color kLockedTint(0.35f, 0.37f, 0.4f, 0.8f);
inline const Color kCaption = Palette::Dim;

// The screen frame every arsenal screen shares: title at the top left, back at the top right.
RectTransform* ScreenFrame(const std::string& name, Transform* screens, const std::string& title,
                           ScreenBase*& screenOut, const std::function<ScreenBase*(GameObject*)>& attach);

template <class T>
T* Frame(const std::string& name, Transform* screens, const std::string& title, RectTransform*& rt) {
    ScreenBase* screen = nullptr;
    rt = ScreenFrame(name, screens, title, screen, [](GameObject* go) { return go->AddComponent<T>(); });
    return static_cast<T*>(screen);
}

// A scroll view's content that keeps its children in one row (or column) at their own sizes and
// grows to fit them; the view scrolls along it only.
template <class Layout>
RectTransform* ListContent(ScrollRect* scroll, Transform* view, const Place& p, float spacing,
                           TextAnchor alignment) {
    constexpr bool kAcross = std::is_same_v<Layout, HorizontalLayoutGroup>;
    RectTransform* content = Rect("Content", view, p);
    auto* layout = content->gameObject()->AddComponent<Layout>();
    layout->spacing = spacing;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = alignment;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    (kAcross ? fit->horizontalFit : fit->verticalFit) = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    (kAcross ? scroll->vertical : scroll->horizontal) = false;
    return content;
}

// A vertical scroll view whose content is a grid of cells.
ScrollRect* GridScroll(Transform* parent, const Place& p, Vector2 cell, Vector2 spacing, int columns,
                       RectTransform*& content);

// A screen frame without a full-screen shade: the weapon model shows through the middle.
template <class T>
T* OpenFrame(const std::string& name, Transform* screens, const std::string& title, RectTransform*& rt) {
    rt = Rect(name, screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<T>();
    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.6f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, title, 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(static_cast<ScreenBase*>(screen), &ScreenBase::Back);
    screen->backButton = back.button;
    return screen;
}

// A tab of a row of exclusive tabs: a button face whose toggle lights a bar under the label.
Toggle* Tab(const std::string& name, Transform* parent, const Place& p, const std::string& text,
            ToggleGroup* group);

// A paragraph: wraps inside its box.
Text* Paragraph(const std::string& name, Transform* parent, const Place& p, const std::string& text, int size,
                TextAnchor align = TextAnchor::UpperLeft, const Color& color = Palette::Text);

// A bold caption in the caption colour; it takes no taps.
Text* Caption(Transform* parent, const Place& p, const std::string& text, int size = 22);

} // namespace ArsenalWidgets

} // namespace Grimward
