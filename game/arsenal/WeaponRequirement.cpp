/*
 * Decides whether a weapon fits a mission slot and whether any owned weapon could. The
 * constructors fix which checks apply; RequirementMet judges one placed weapon, while
 * WeaponAvailable scans WeaponManager::ALL.
 */
#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/WeaponManager.h"

#include <algorithm>

namespace Grimward {

WeaponRequirement::WeaponRequirement(WeaponTag tag) : tag(tag) {}

// The tag is looked up once, here, so the catalogue must be loaded before such a requirement is
// built.
WeaponRequirement::WeaponRequirement(ItemType model, int minStars, int minLevel)
    : tag(WeaponManager::GetWeaponHexSlotType(model)), exactType(true), weaponType(model), minStars(minStars),
      minLevel(static_cast<float>(minLevel)) {}

WeaponRequirement::WeaponRequirement(WeaponTag tag, WeaponTag damageType, int minStars, int minLevel)
    : tag(tag), exactDamageType(true), damageType(damageType), minStars(minStars),
      minLevel(static_cast<float>(minLevel)) {}

bool WeaponRequirement::RequirementMet(const Weapon* weapon) const {
    // An empty slot passes even when minimum stars or a level are set, as long as no exact model
    // is asked for.
    if (!weapon) return !exactType;
    if (!weapon->HasTag(tag)) return false;
    if (weapon->stars.level() < minStars) return false;
    if (static_cast<float>(weapon->level.level()) < minLevel) return false;
    if (exactType && weapon->shardsType != weaponType) return false;
    if (exactDamageType && weapon->damageType != damageType) return false;
    return true;
}

bool WeaponRequirement::WeaponAvailable() const {
    return std::any_of(WeaponManager::ALL.begin(), WeaponManager::ALL.end(), [this](const auto& w) {
        const bool strong = w->stars.level() >= minStars && static_cast<float>(w->level.level()) >= minLevel;
        // An exact model is matched by type and strength; the tag is not consulted.
        if (exactType) return w->shardsType == weaponType && strong;
        return w->HasTag(tag) && (!exactDamageType || w->damageType == damageType) && strong;
    });
}

} // namespace Grimward
