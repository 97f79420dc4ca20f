#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ItemType.h"

#include <functional>
#include <memory>

namespace Grimward {

class Weapon;

// The materials one rank-up needs.
struct CraftRequirements {
    int count = 1;
    bool exactType = false;
    ItemType shardsType = ItemType::none;
    WeaponTag damageType = WeaponTag::Impact;
    int stars = 1;

    // Same damage type and star count, and the same model when exactType.
    std::function<bool(const Weapon&)> MatchDelegate() const;
    bool Meet(const Weapon& weapon) const;
};

// The rank rules: a weapon gains a star by merging it with materials chosen by its star count.
class WeaponWorkshop {
public:
    CraftRequirements GetCraftRequirements(const Weapon& weapon) const;
    // Raises main one star and dismantles the materials; fodder2 may be null. Checks no table.
    bool Merge(const std::shared_ptr<Weapon>& main, const std::shared_ptr<Weapon>& fodder1,
               const std::shared_ptr<Weapon>& fodder2);
};

} // namespace Grimward
