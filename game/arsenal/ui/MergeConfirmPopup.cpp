#include "game/arsenal/ui/MergeConfirmPopup.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/ui/SpriteManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace Grimward {

std::string MergeConfirmPopup::StatsText(float power, int stars) {
    char multiplier[32];
    // The default number format: 1.2 reads "1.2", 2 reads "2".
    std::snprintf(multiplier, sizeof multiplier, "%g", double(Weapon::StarsMultiplayer(stars)));
    return ArsenalText::Whole(power) + "\n" + std::to_string(Weapon::MaxLevel(stars)) + "\nx" + multiplier;
}

void MergeConfirmPopup::Init(std::shared_ptr<Weapon> weapon, std::shared_ptr<Weapon> material1,
                             std::shared_ptr<Weapon> material2, std::function<void()> onTap) {
    gameObject()->SetActive(true);
    m_onTap = std::move(onTap);
    if (!weapon) return;
    const int stars = weapon->stars.level();
    if (starsRank) starsRank->sprite = SpriteManager::GetStarsRank(stars + 1);
    if (tierRank) tierRank->sprite = SpriteManager::GetTierRank(weapon->weaponPartsTier.level());
    if (statsFrom) statsFrom->text = StatsText(weapon->stats.power(), stars);
    if (statsTo) statsTo->text = StatsText(weapon->GetNextRarityStats().power(), stars + 1);
    if (mainSelectedWeaponPop) mainSelectedWeaponPop->Init(std::move(weapon), nullptr);
    if (secondWeaponCardPop) secondWeaponCardPop->Init(std::move(material1), nullptr);
    if (thirdWeaponCardPop) {
        thirdWeaponCardPop->gameObject()->SetActive(material2 != nullptr);
        if (material2) thirdWeaponCardPop->Init(std::move(material2), nullptr);
    }
}

void MergeConfirmPopup::OnTap() {
    if (auto action = std::move(m_onTap)) action();
    gameObject()->SetActive(false);
}

} // namespace Grimward
