/*
 * Composes UIKit primitives into the frames, scroll grids, tabs and texts that the arsenal screens
 * are made of. Each function creates its objects under the parent it is given, keeps no state of
 * its own, and returns the part the caller goes on to wire. A frame comes first; the caller then
 * hangs its grids, tabs and texts on the returned rect.
 */
#include "game/arsenal/ui/ArsenalWidgets.h"

#include "engine/ui/Mask.h"

namespace Grimward::ArsenalWidgets {

// The attach callback adds the concrete screen component, so this body need not be a template. It
// must return a live component, as the result is used at once for the back button.
RectTransform* ScreenFrame(const std::string& name, Transform* screens, const std::string& title,
                           ScreenBase*& screenOut, const std::function<ScreenBase*(GameObject*)>& attach) {
    RectTransform* rt = Rect(name, screens, Fill());
    GameObject* go = rt->gameObject();
    auto* shade = go->AddComponent<Image>();
    shade->color = Color(0.01f, 0.015f, 0.025f, 0.55f);
    ScreenBase* screen = attach(go);
    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.6f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, title, 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    // The offset of -64 is the middle of the bar, which starts 16 below the top edge and is 96
    // high.
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    screen->backButton = back.button;
    screenOut = screen;
    return rt;
}

ScrollRect* GridScroll(Transform* parent, const Place& p, Vector2 cell, Vector2 spacing, int columns,
                       RectTransform*& content) {
    Image* view = Panel("Scroll", parent, p, Color(0.03f, 0.04f, 0.06f, 0.6f), false);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Starts with no height: the fitter below sets it from the rows. Five cells in two columns
    // make three rows, so the height becomes three cells, two spacings and 40 of padding.
    content = Rect("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = grid->padding.bottom = 20;
    grid->padding.left = grid->padding.right = 20;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return scroll;
}

Toggle* Tab(const std::string& name, Transform* parent, const Place& p, const std::string& text,
            ToggleGroup* group) {
    ButtonParts b = MakeButton(name, parent, p, text, Palette::Button, 26);
    // The button gives way to a Toggle on the same object, so only its image may be used from here
    // on.
    Object::Destroy(b.button);
    auto* toggle = b.image->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(b.image);
    Image* mark = Panel("On", b.image->transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-16, 6}},
                        Palette::Accent, false);
    mark->raycastTarget = false;
    toggle->graphic = mark;
    toggle->SetGroup(group);
    return toggle;
}

Text* Paragraph(const std::string& name, Transform* parent, const Place& p, const std::string& text, int size,
                TextAnchor align, const Color& color) {
    Text* t = Label(name, parent, p, text, size, color, align);
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    t->raycastTarget = false;
    return t;
}

Text* Caption(Transform* parent, const Place& p, const std::string& text, int size) {
    Text* t = Label("Caption", parent, p, text, size, kCaption, TextAnchor::UpperLeft, FontStyle::Bold);
    t->raycastTarget = false;
    return t;
}

} // namespace Grimward::ArsenalWidgets
