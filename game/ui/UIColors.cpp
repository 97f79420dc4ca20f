#include "game/ui/UIColors.h"
#include "game/arsenal/WeaponManager.h"

namespace Grimward {

Color UIColors::RarityColor(WeaponTag rarity) const {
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

Color UIColors::RarityGlowColor(WeaponTag rarity) const {
    switch (rarity) {
    case WeaponTag::Rare:
        return rareGlow;
    case WeaponTag::Epic:
        return epicGlow;
    case WeaponTag::Legendary:
        return legendaryGlow;
    default:
        return commonGlow;
    }
}

Color UIColors::RarityColor(ItemType weaponType) const {
    return RarityColor(WeaponManager::GetRarity(weaponType));
}

Color UIColors::RarityGlowColor(ItemType weaponType) const {
    return RarityGlowColor(WeaponManager::GetRarity(weaponType));
}

} // namespace Grimward
