#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ItemType.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Grimward {

// Placeholder weapon models built from boxes and cylinders, one silhouette per weapon class,
// tinted by rarity. The armory previews and the battle weapon templates share them.
namespace ArmoryModels {

inline constexpr const char* kFolder = "Armory/";
inline constexpr const char* kSuffix = "_armory";

// The model of a class under `parent`: grip at the origin, barrel along +Z, about 0.6 units
// long; the root is "Model" and its child "Muzzle" marks the barrel end. Renderers only.
GameObject* BuildWeaponModel(WeaponTag weaponType, WeaponTag rarity, Transform* parent);

// "Armory/<type>_armory" for a shard type.
std::string PreviewPath(ItemType shardType);

// A preview template for every catalogue row: the model on a turntable pivot, an "unlocked"
// stand light and a preview camera drawn between the backdrop and the interface.
void Register();

// The hangar bay behind a preview stage, as a preview camera sees it: back wall, floor and light
// strips; cold for an unlocked weapon, dim red for a locked one. Placed at the stage under `parent`.
GameObject* BuildStageBackdrop(Transform* parent, bool locked);

} // namespace ArmoryModels
} // namespace Grimward
