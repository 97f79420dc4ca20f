#pragma once
#include <memory>
#include <string>

#include "game/Prelude.h"
#include "game/foundation/ItemType.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Component;
class Image;
class Graphic;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;
class Transform;
class GameObject;
} // namespace engine

namespace Grimward {

class InventoryItemUI;
class ItemUI;
class ItemsListUI;

// The building blocks every screen builder uses, so all screens share one look.
namespace UIKit {

// The palette: deep blue-black panels, a cold cyan accent, amber for calls to action.
namespace Palette {
inline const Color Panel{0.055f, 0.07f, 0.095f, 0.88f};
inline const Color PanelLight{0.09f, 0.115f, 0.15f, 0.95f};
inline const Color Rim{0.20f, 0.55f, 0.65f, 0.55f};
inline const Color Accent{0.30f, 0.85f, 0.95f, 1};
inline const Color Amber{1.0f, 0.72f, 0.20f, 1};
inline const Color Text{0.86f, 0.91f, 0.95f, 1};
inline const Color Dim{0.52f, 0.60f, 0.68f, 1};
inline const Color Locked{0.36f, 0.40f, 0.46f, 1};
inline const Color Button{0.12f, 0.17f, 0.22f, 1};
inline const Color BarBack{0.14f, 0.17f, 0.21f, 1};
inline const Color Ink{0.06f, 0.07f, 0.09f, 1}; // labels on light plates
inline const Color CallToAction{0.55f, 0.38f, 0.08f, 1}; // the one button a screen wants pressed
} // namespace Palette

// Every rectangle is placed by anchors, pivot, position and size, in reference pixels.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{0, 0}, size{100, 100};
};

// Placed by its centre, relative to an anchor point of the parent.
Place At(Vector2 anchor, Vector2 position, Vector2 size);
Place Fill(float inset = 0);

RectTransform* Rect(const std::string& name, Transform* parent, const Place& p);
// The rect of a component built under a canvas.
RectTransform* RT(Component* c);
std::shared_ptr<Sprite> PanelSprite();
// A rounded panel; with a rim the object's own image is the rim and its first child the body, so
// the rim shows as a thin edge and everything added later draws over the body.
Image* Panel(const std::string& name, Transform* parent, const Place& p, const Color& color, bool rim = true);
// The graphic a button tints: the body of a rimmed panel.
Graphic* Body(Image* panel);
Text* Label(const std::string& name, Transform* parent, const Place& p, const std::string& text, int size,
            const Color& color = Palette::Text, TextAnchor alignment = TextAnchor::MiddleLeft,
            FontStyle style = FontStyle::Normal);
Image* Icon(Transform* parent, const Place& p, const std::shared_ptr<Sprite>& sprite);
// Keeps a label inside its box: wraps (unless it is one word or a figure), and shrinks from its size
// down to `minSize` when still too big.
Text* Fit(Text* label, int minSize = 18, bool wrap = true);

struct ButtonParts {
    Button* button;
    Text* label;
    Image* image;
};
ButtonParts MakeButton(const std::string& name, Transform* parent, const Place& p, const std::string& text,
                       const Color& color = Palette::Button, int fontSize = 30);
Slider* Bar(const std::string& name, Transform* parent, const Place& p, const Color& fillColor);
GameObject* LockIcon(Transform* parent, const Place& p);
InventoryItemUI* Counter(Transform* parent, const Place& p, ItemType type);
// Only weapon views carry a star picture: an image without a sprite would draw as a plain plate.
ItemUI* BuildItemView(Transform* parent, const std::string& name, bool withStars = false);
// A horizontal list of item views; the inactive template stays in the container.
ItemsListUI* BuildItemsList(Transform* parent, const Place& p);
// Modal frame: a dimmed full-screen catcher with a centred panel; returns the panel.
Image* Modal(const std::string& name, Transform* parent, Vector2 size, GameObject*& root);
// Rows stacked top down in `view`, clipped to it and scrolled vertically; the list is as tall as its rows.
struct ScrollList {
    ScrollRect* scroll = nullptr;
    RectTransform* list = nullptr;
};
ScrollList VerticalScrollList(Image* view, float spacing, int padding);
// Items side by side in `view`, clipped to it and scrolled sideways; centred while they fit.
ScrollList HorizontalScrollList(Image* view, float spacing, int padding);

} // namespace UIKit
} // namespace Grimward
