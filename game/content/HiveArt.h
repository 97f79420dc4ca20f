#pragma once
#include "game/Prelude.h"
#include "game/hive/HiveHex.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace Grimward {

// Drawn art of the hive map and its popups: hex frames, room icons, cover, help arrow and the
// faces of the loot cards. Made once and shared.
namespace HiveArt {
std::shared_ptr<Sprite> HexFrame();
std::shared_ptr<Sprite> HexFill();
std::shared_ptr<Sprite> Cover();
std::shared_ptr<Sprite> Arrow();
std::shared_ptr<Sprite> RoomIcon(HiveHexType type);
// Loot outcomes by HiveLootType value (lootbox, energy, crystals, ammo, health), and the card back.
std::shared_ptr<Sprite> LootFace(int lootType);
std::shared_ptr<Sprite> CardBack();
} // namespace HiveArt

} // namespace Grimward
