#pragma once
#include "game/Prelude.h"
#include "game/ui/UIKit.h"

#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
class Transform;
} // namespace engine

namespace Grimward {

// What the run screen and its map tiles build alike.
namespace HiveWidgets {

// The room kinds' colours: on the tiles, in the legend and on the briefing's enemies.
const Color kBossTint{1, 0.25f, 0.2f, 1};
const Color kEnemyTint{1, 0.55f, 0.25f, 1};
const Color kEliteTint{0.85f, 0.4f, 1, 1};
const Color kArmoryTint{0.35f, 0.85f, 1, 1};
const Color kLootTint{1, 0.85f, 0.3f, 1};

// An image that takes no tap.
Image* Sprite(const std::string& name, Transform* parent, const UIKit::Place& p,
              std::shared_ptr<engine::Sprite> s, const Color& c = Color(1, 1, 1, 1));

} // namespace HiveWidgets

} // namespace Grimward
