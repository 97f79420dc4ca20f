/*
 * Picks the plain or glow colour for a rarity. Both palettes go through one switch, so they group
 * the tags alike.
 */
#include "game/ui/UIColors.h"
#include "game/arsenal/WeaponManager.h"

namespace Grimward {

namespace {
// Rare, Epic and Legendary have their own colour; every other tag takes the common one.
const Color& ByRarity(WeaponTag rarity, const Color& common, const Color& rare, const Color& epic,
                      const Color& legendary) {
    // Returns a reference to one of the arguments, so they must outlive its use; the callers pass
    // members and copy the result.
    switch (rarity) {
    case WeaponTag::Rare:
        return rare;
    case WeaponTag::Epic:
        return epic;
    case WeaponTag::Legendary:
        return legendary;
    default:
        return common;
    }
}
} // namespace

Color UIColors::RarityColor(WeaponTag rarity) const {
    return ByRarity(rarity, common, rare, epic, legendary);
}

Color UIColors::RarityGlowColor(WeaponTag rarity) const {
    return ByRarity(rarity, commonGlow, rareGlow, epicGlow, legendaryGlow);
}

// The weapon's tag is looked up first, then the tag overload chooses the colour.
Color UIColors::RarityColor(ItemType weaponType) const {
    return RarityColor(WeaponManager::GetRarity(weaponType));
}

Color UIColors::RarityGlowColor(ItemType weaponType) const {
    return RarityGlowColor(WeaponManager::GetRarity(weaponType));
}

} // namespace Grimward
