/*
 * Makes a named, tinted icon by way of the UI kit's Icon and switches off its raycast target, so a
 * tap goes through to the control beneath.
 */
#include "game/hive/ui/HiveWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Grimward {

namespace HiveWidgets {

using namespace UIKit;

Image* Sprite(const std::string& name, Transform* parent, const Place& p, std::shared_ptr<engine::Sprite> s,
              const Color& c) {
    Image* img = Icon(parent, p, std::move(s));
    img->gameObject()->name = name;
    img->color = c;
    img->raycastTarget = false;
    return img;
}

} // namespace HiveWidgets

} // namespace Grimward
