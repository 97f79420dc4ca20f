/*
 * Builds interface objects in code, from single rectangles up to lists, popups and scroll views. A
 * Place describes the geometry, Rect turns it into an object, and Panel, Label and Icon add a
 * graphic; the larger builders combine these and wire the parts into the component that will drive
 * them. Child order matters throughout: a rimmed panel's body must stay its first child, because
 * Body looks for it there and later children draw over it. The builders return raw pointers to the
 * parts a caller goes on to fill or switch.
 */
#include "game/ui/UIKit.h"

#include <algorithm>

#include "game/arsenal/ui/LootboxUI.h"
#include "game/content/PlaceholderSprites.h"
#include "game/foundation/EnumNames.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/ZVButton.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward::UIKit {

// With both anchors on one point the size is absolute and does not follow the parent's.
Place At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, position, size};
}
// The anchors stretch over the parent and the size is added to the parent's, so an inset of 12
// gives -24: 12 units off each side.
Place Fill(float inset) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}

// Null when the component's object has a plain transform.
RectTransform* RT(Component* c) {
    return dynamic_cast<RectTransform*>(c->transform());
}

// Every object made in this file is created here, under the given parent.
RectTransform* Rect(const std::string& name, Transform* parent, const Place& p) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    return rt;
}

std::shared_ptr<Sprite> PanelSprite() {
    return Resources::Load<Sprite>(PlaceholderSprites::kPanel);
}

// A rounded panel; with a rim the object's own image is the rim and its first child the body, so
// the rim shows as a thin edge and everything added later draws over the body.
Image* Panel(const std::string& name, Transform* parent, const Place& p, const Color& color, bool rim) {
    RectTransform* rt = Rect(name, parent, p);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = PanelSprite();
    image->type = Image::Type::Sliced;
    image->color = rim ? Palette::Rim : color;
    // The body is inset by 2 units on each side, which is the width of the visible rim. It ignores
    // the pointer, so the outer image, which sits on the object that carries the button, takes the
    // taps.
    if (rim) {
        RectTransform* bodyRt = Rect("Body", rt, Fill(2));
        auto* body = bodyRt->gameObject()->AddComponent<Image>();
        body->sprite = PanelSprite();
        body->type = Image::Type::Sliced;
        body->color = color;
        body->raycastTarget = false;
    }
    return image;
}

// The graphic a button tints: the body of a rimmed panel.
Graphic* Body(Image* panel) {
    // Looks only at the first child. A rimless panel returns itself only while its first child has
    // no Image, so call this before adding an icon to one.
    Transform* t = panel->transform();
    if (t->childCount() > 0)
        if (auto* body = t->GetChild(0)->gameObject()->GetComponent<Image>()) return body;
    return panel;
}

Text* Label(const std::string& name, Transform* parent, const Place& p, const std::string& text, int size,
            const Color& color, TextAnchor alignment, FontStyle style) {
    RectTransform* rt = Rect(name, parent, p);
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->fontStyle = style;
    // Text does not take the pointer, so a tap on a label reaches the button beneath it.
    label->raycastTarget = false;
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    return label;
}

Text* Fit(Text* label, int minSize, bool wrap) {
    label->horizontalOverflow = wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    label->verticalOverflow = VerticalWrapMode::Truncate;
    label->resizeTextForBestFit = true;
    // The current font size becomes the upper limit, so set the size before calling this. Text
    // still too tall at the minimum is cut off.
    label->resizeTextMaxSize = label->fontSize;
    // Keeps the minimum from passing the maximum: a label of size 16 with the default minimum of
    // 18 gets 16 for both.
    label->resizeTextMinSize = std::min(minSize, label->fontSize);
    return label;
}

// The sprite may be null, as for the counters and item views, whose picture is set later through
// the view.
Image* Icon(Transform* parent, const Place& p, const std::shared_ptr<Sprite>& sprite) {
    RectTransform* rt = Rect("Icon", parent, p);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

ButtonParts MakeButton(const std::string& name, Transform* parent, const Place& p, const std::string& text,
                       const Color& color, int fontSize) {
    Image* image = Panel(name, parent, p, color);
    auto* button = image->gameObject()->AddComponent<ZVButton>();
    button->targetGraphic = Body(image);
    button->colors.disabledColor = Color(0.45f, 0.47f, 0.5f, 1);
    // Light plates (the amber calls to action) take dark ink so the label stays readable.
    const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    // Green weighs most in the luminance. Palette::Amber comes to about 0.74 and gets dark ink;
    // Palette::CallToAction comes to about 0.39 and keeps the light text.
    const Color ink = luminance > 0.5f ? Palette::Ink : Palette::Text;
    Text* label = Label("Label", image->transform(), Fill(12), text, fontSize, ink, TextAnchor::MiddleCenter,
                        FontStyle::Bold);
    // A disabled button dims its label as well as its plate.
    button->targetA = label;
    // ZVButton fades targetA to this colour in its enabled states, so it has to agree with the ink
    // chosen above; left at its default it would be white.
    button->normalColorA = ink;
    button->disabledColorA = Palette::Locked;
    image->gameObject()->AddComponent<ButtonReaction>();
    return {button, label, image};
}

Slider* Bar(const std::string& name, Transform* parent, const Place& p, const Color& fillColor) {
    Image* back = Panel(name, parent, p, Palette::BarBack, false);
    back->raycastTarget = false;
    // Anchored to the left edge over the full height with no width of its own; the slider receives
    // it as the rectangle to size.
    RectTransform* fill = Rect("Fill", back->transform(), {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->sprite = PanelSprite();
    fillImage->type = Image::Type::Sliced;
    fillImage->color = fillColor;
    fillImage->raycastTarget = false;
    auto* slider = back->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    // Switched off before the slider is made non-interactable, so the bar, which is for display
    // only, does not take a disabled tint.
    slider->transition = Selectable::Transition::None;
    slider->SetInteractable(false);
    return slider;
}

GameObject* LockIcon(Transform* parent, const Place& p) {
    Image* plate = Panel("Lock", parent, p, Color(0.02f, 0.03f, 0.04f, 0.9f), false);
    // Neither the plate nor its label takes the pointer, so a tap on the lock goes to what lies
    // under it, such as a locked button that answers taps.
    plate->raycastTarget = false;
    Label("Text", plate->transform(), Fill(), "LOCKED", 16, Palette::Amber, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    return plate->gameObject();
}

InventoryItemUI* Counter(Transform* parent, const Place& p, ItemType type) {
    Image* plate = Panel(std::string("Counter_") + std::string(EnumName(type)), parent, p, Palette::Panel);
    auto* counter = plate->gameObject()->AddComponent<InventoryItemUI>();
    counter->type = type;
    // The icon spans 8 to 64 units from the left edge, and the amount starts at 74.
    counter->image = Icon(plate->transform(), At({0, 0.5f}, {36, 0}, {56, 56}), nullptr);
    // The width is the plate's less 90: on a plate 200 wide the text runs from 74 to 184, leaving
    // 16 free on the right.
    counter->amount = Label("Amount", plate->transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {74, 0}, {-90, 0}}, "0",
                            30, Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    auto* button = plate->gameObject()->AddComponent<Button>();
    // The plate is rimmed, so its body is still the first child although the icon and label were
    // added before this call.
    button->targetGraphic = Body(plate);
    counter->button = button;
    return counter;
}

// Only weapon views carry a star picture: an image without a sprite would draw as a plain plate.
ItemUI* BuildItemView(Transform* parent, const std::string& name, bool withStars) {
    Image* plate = Panel(name, parent, At({0.5f, 0.5f}, {0, 0}, {120, 140}), Palette::PanelLight);
    auto* view = plate->gameObject()->AddComponent<ItemUI>();
    view->image = Icon(plate->transform(), At({0.5f, 1}, {0, -52}, {88, 88}), nullptr);
    if (withStars)
        view->starsImage =
            Icon(plate->transform(), At({0.5f, 0}, {0, 44}, {90, 22}), SpriteManager::GetStarsRank(1));
    view->amount = Label("Amount", plate->transform(), At({0.5f, 0}, {0, 22}, {116, 34}), "", 26,
                         Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    // Label leaves text free to overflow; here a long amount wraps and shrinks from 26 towards 12
    // to stay within its 116 by 34 box.
    view->amount->horizontalOverflow = HorizontalWrapMode::Wrap;
    view->amount->resizeTextForBestFit = true;
    view->amount->resizeTextMaxSize = 26;
    view->amount->resizeTextMinSize = 12;
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    view->button = button;
    return view;
}

// A horizontal list of item views; the inactive template stays in the container.
ItemsListUI* BuildItemsList(Transform* parent, const Place& p) {
    // The layout group places active children in child order. The crate is created first and
    // therefore leads, followed by the templates, which are inactive, and then whatever the
    // factories add.
    RectTransform* rt = Rect("ItemsList", parent, p);
    auto* layout = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    // Views keep their own width and sit together in the middle: expanding would spread two rewards
    // to the row's ends with an empty middle.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    auto* list = rt->gameObject()->AddComponent<ItemsListUI>();
    // The crate of a reward leads the row; hidden until a reward carries one.
    Image* crate = Panel("Lootbox", rt, At({0.5f, 0.5f}, {0, 0}, {120, 140}), Palette::PanelLight);
    auto* crateView = crate->gameObject()->AddComponent<LootboxUI>();
    crateView->lootboxImage = Icon(crate->transform(), At({0.5f, 0.5f}, {0, 0}, {104, 104}), nullptr);
    crateView->slotNotAvailableGO =
        Label("NoSlot", crate->transform(), At({0.5f, 0}, {0, 20}, {116, 30}), "NO SLOT", 18, Palette::Amber,
              TextAnchor::MiddleCenter, FontStyle::Bold)
            ->gameObject();
    crate->gameObject()->SetActive(false);
    list->lootboxView = crateView;
    ItemUI* itemTemplate = BuildItemView(rt, "ItemTemplate");
    ItemUI* weaponTemplate = BuildItemView(rt, "WeaponTemplate", true);
    // Switched off so that the templates neither show nor take room in the row.
    itemTemplate->gameObject()->SetActive(false);
    weaponTemplate->gameObject()->SetActive(false);
    list->itemTemplate = itemTemplate;
    list->weaponTemplate = weaponTemplate;
    // The factories capture nothing, so they stay valid after this function returns. Each builds a
    // fresh, active view under the transform it is given.
    list->itemViewFactory = [](Transform* at) { return BuildItemView(at, "Item"); };
    list->weaponViewFactory = [](Transform* at) { return BuildItemView(at, "Weapon", true); };
    return list;
}

// Modal frame: a dimmed full-screen catcher with a centred panel; returns the panel.
Image* Modal(const std::string& name, Transform* parent, Vector2 size, GameObject*& root) {
    RectTransform* shade = Rect(name, parent, Fill());
    auto* dim = shade->gameObject()->AddComponent<Image>();
    dim->color = Color(0, 0, 0, 0.6f);
    // The shade is handed out separately because it holds the whole popup: hiding only the
    // returned panel would leave the dimmed screen behind.
    root = shade->gameObject();
    // Solid: the screen the shade dims must not show through among the popup's texts.
    Color body = Palette::PanelLight;
    body.a = 1;
    return Panel("Panel", shade, At({0.5f, 0.5f}, {0, 0}, size), body);
}

namespace {
ScrollList ClippedScroll(Image* view, const Place& content, bool vertical) {
    // The mask and the scroll both sit on the view itself, so the content, its child, is clipped
    // to the view's rectangle. Clamped movement stops the content at its ends.
    view->gameObject()->AddComponent<RectMask2D>();
    ScrollList made;
    made.scroll = view->gameObject()->AddComponent<ScrollRect>();
    made.list = Rect("Content", view->transform(), content);
    made.scroll->content = made.list;
    made.scroll->horizontal = !vertical;
    made.scroll->vertical = vertical;
    made.scroll->movementType = ScrollRect::MovementType::Clamped;
    return made;
}
} // namespace

ScrollList VerticalScrollList(Image* view, float spacing, int padding) {
    // Pinned to the top edge with a top pivot, so the list keeps the view's width and grows
    // downwards as rows are added.
    ScrollList made = ClippedScroll(view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}}, true);
    auto* layout = made.list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->padding.top = layout->padding.bottom = padding;
    // Rows keep the size they were built with, so each needs its own width and height before it is
    // laid out.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    // Gives the scroll its range by fitting the height to the rows: three rows of 100 with spacing
    // 10 and padding 8 make 300 + 20 + 16 = 336.
    made.list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    return made;
}

ScrollList HorizontalScrollList(Image* view, float spacing, int padding) {
    // Anchored to the middle with a centred pivot, so the content grows equally both ways. Its
    // height follows the view's.
    ScrollList made = ClippedScroll(view, {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false);
    auto* layout = made.list->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->padding.left = layout->padding.right = padding;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // Four items of 120 with spacing 16 and padding 10 make 480 + 48 + 20 = 548, which leaves 26
    // on each side of a view 600 wide.
    made.list->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    return made;
}

} // namespace Grimward::UIKit
