#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponStats.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/Price.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Grimward {

class Weapon;

// One catalogue row; CreateWeapon turns it into a new owned weapon.
class WeaponProto {
public:
    std::string name;
    std::string description;
    ItemType shardType = ItemType::none;
    WeaponTag weaponType = WeaponTag::Sidearm;
    WeaponTag rarity = WeaponTag::Sidearm;
    WeaponTag slotType = WeaponTag::Sidearm;
    WeaponTag damageType = WeaponTag::Sidearm;
    WeaponTag range = WeaponTag::Sidearm;
    std::array<WeaponTag, 5> tags{}; // weaponType, slotType, rarity, damageType, range
    int unlockStars = 1;
    std::array<float, 8> starsDamage{};
    WeaponStats baseStats;
    std::shared_ptr<const std::vector<Price>> levelUpgradeCost; // shared by every row

    // Every tag of args is in the row's tags; empty counts as true.
    bool HasTags(std::span<const WeaponTag> args) const;
    bool HasTag(WeaponTag tag) const;

    // New parts, star prices and unlock price for every weapon; the fixed level and part price tables are shared.
    std::shared_ptr<Weapon> CreateWeapon() const;

    static std::vector<ItemsCollection> StarPrices(ItemType shardType);
    static ItemsCollection UnlockPrice(ItemType shardType, int unlockStars);
};

} // namespace Grimward
