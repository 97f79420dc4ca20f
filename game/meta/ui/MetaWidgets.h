#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"
#include "game/ui/UIKit.h"

#include "engine/math/Vector2.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace Grimward {

class CameraController;
class ItemUI;
class ScreenBase;

// What several of the store's screens build alike.
namespace MetaWidgets {

// The store's counter: the three crystal crates on a lit bench, seen by the store's own camera,
// with a close pose in front of each crate for the carousel.
struct StoreRig {
    GameObject* root = nullptr;
    CameraController* camera = nullptr;
    std::vector<Transform*> initPoses;
    std::vector<Transform*> poses;
    Transform* home = nullptr;
};

// An item view inside a tappable card: the card takes the tap.
ItemUI* PassiveItemView(Transform* parent, const std::string& name, Vector2 position, float scale = 1,
                        bool withStars = false);

Image* Dot(Transform* parent, const UIKit::Place& p);

// A top bar with a title, counters and a back button.
Image* ScreenTopBar(Transform* parent, const std::string& title, ScreenBase* screen,
                    std::initializer_list<ItemType> counters);

} // namespace MetaWidgets

} // namespace Grimward
