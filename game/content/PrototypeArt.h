#pragma once
#include "game/Prelude.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace Grimward {

// Placeholder art for the developer prototypes, drawn once and kept.
namespace PrototypeArt {

// Room dressing sets: floor lines, wall decor, bodies on the floor, ceiling pieces.
const std::vector<std::shared_ptr<Sprite>>& RoomLines();
const std::vector<std::shared_ptr<Sprite>>& RoomDecor();
const std::vector<std::shared_ptr<Sprite>>& RoomCorpses();
const std::vector<std::shared_ptr<Sprite>>& RoomCeilings();
// A barricade of crates (blocks the way) and a scatter of debris (does not).
std::shared_ptr<Sprite> Barricade();
std::shared_ptr<Sprite> Debris();
// A gun silhouette: 0 pistol, 1 rifle, 2 sniper.
std::shared_ptr<Sprite> Gun(int kind);
// A ring for approach circles and crosshairs.
std::shared_ptr<Sprite> Ring();

} // namespace PrototypeArt
} // namespace Grimward
