#pragma once
#include "game/Prelude.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace Grimward {

// Drawn stand-ins for the weapon page's art: the five part pictures (named as the parts' sprite
// names) and the six mod shapes at "UI/Mods/mod_shape_<Shape>".
namespace WeaponPageArt {

std::vector<std::shared_ptr<Sprite>> PartSprites();
void Register();

} // namespace WeaponPageArt
} // namespace Grimward
