#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/ui/SpriteManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace Grimward {

namespace {
std::string OneDecimal(float value) {
    if (!std::isfinite(value)) value = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}
} // namespace

std::string WeaponInfoPopup::RangeText(WeaponTag rangeTag) {
    const char* word = "";
    if (rangeTag == WeaponTag::Long_Range) word = "LONG";
    if (rangeTag == WeaponTag::Medium_Range) word = "MEDIUM";
    if (rangeTag == WeaponTag::Short_Range) word = "SHORT";
    return std::string("RANGE <color=white>") + word + "</color>";
}

// The weapon page's help names the damage type the same way ("Impact damage").
std::string WeaponInfoPopup::DamageTypeText(WeaponTag damageTag) {
    const char* word = nullptr;
    if (damageTag == WeaponTag::Impact) word = "IMPACT";
    if (damageTag == WeaponTag::Puncture) word = "PUNCTURE";
    if (damageTag == WeaponTag::Slash) word = "SLASH";
    return word ? std::string("<color=white>") + word + "</color> DAMAGE" : std::string();
}

void WeaponInfoPopup::Show(std::shared_ptr<Weapon> weapon, std::function<void()> onClose) {
    m_onClose = std::move(onClose);
    gameObject()->SetActive(true);
    if (!weapon) return;
    const Weapon& w = *weapon;
    if (weaponType) weaponType->text = ArsenalText::TagTitle(w.weaponType);
    if (weaponName) weaponName->text = w.name;
    if (rankStars) rankStars->sprite = SpriteManager::GetStarsRank(w.stars.level());
    if (range) range->text = RangeText(w.range);
    if (rangeIcon) rangeIcon->sprite = SpriteManager::GetRangeSprite(w.range);
    if (slot) slot->text = "SLOT <color=white>" + ToUpper(ToString(w.slotType)) + "</color>";
    if (damageType) damageType->sprite = SpriteManager::GetSprite(w.damageType);
    if (damageTypeLabel) damageTypeLabel->text = DamageTypeText(w.damageType);
    if (statsDmg) statsDmg->text = OneDecimal(w.stats.impact);
    if (statsRpm) statsRpm->text = ArsenalText::Whole(w.stats.fireRate * 60);
    if (statsMag) statsMag->text = ArsenalText::Whole(w.stats.ammo);
}

void WeaponInfoPopup::OnTap() {
    gameObject()->SetActive(false);
    if (auto close = std::move(m_onClose)) close();
}

} // namespace Grimward
