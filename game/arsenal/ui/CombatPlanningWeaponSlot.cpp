#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {

template <class T> void Show(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void SetAlpha(const Ref<Image>& image, float alpha) {
    if (image) image->color = Color(1, 1, 1, alpha);
}

} // namespace

void CombatPlanningWeaponSlot::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.Add(this, &CombatPlanningWeaponSlot::OnTap);
}

void CombatPlanningWeaponSlot::OnTap() {
    if (m_tapEnabled && weapon && m_onSlotSelected) m_onSlotSelected(this);
}

void CombatPlanningWeaponSlot::Init(int slotId, std::shared_ptr<Weapon> slotWeapon, Callback onSlotSelected) {
    id = slotId;
    weapon = std::move(slotWeapon);
    m_onSlotSelected = std::move(onSlotSelected);
    UpdateVisuals();
}

void CombatPlanningWeaponSlot::SetWeapon(std::shared_ptr<Weapon> slotWeapon) {
    weapon = std::move(slotWeapon);
    UpdateVisuals();
}

void CombatPlanningWeaponSlot::DisableSlot(const std::string& message) {
    SetAlpha(weaponImage, 0.5f);
    if (disabledLabel) {
        disabledLabel->gameObject()->SetActive(true);
        disabledLabel->text = ToUpper(message);
    }
}

void CombatPlanningWeaponSlot::UpdateVisuals() {
    if (!weapon) {
        if (slotType) slotType->text = "N/A";
        if (disabledLabel) {
            disabledLabel->gameObject()->SetActive(true);
            disabledLabel->text = kNoWeapon;
        }
        Show(weaponImage, false);
        Show(starsRank, false);
        Show(levelLabel, false);
        Show(damageType, false);
        Show(dps, false);
        Show(rangeIcon, false);
        return;
    }
    const Weapon& w = *weapon;
    Show(disabledLabel, false);
    if (weaponImage) {
        weaponImage->gameObject()->SetActive(true);
        weaponImage->sprite = SpriteManager::GetSprite(w.shardsType);
    }
    if (dps) {
        dps->gameObject()->SetActive(true);
        dps->text = "POWER <color=white>" + ArsenalText::Whole(w.stats.dps()) + "</color>";
    }
    if (rangeIcon) {
        rangeIcon->gameObject()->SetActive(true);
        rangeIcon->sprite = SpriteManager::GetRangeSprite(w.range);
    }
    if (slotType) slotType->text = ToUpper(ToString(w.slotType));
    if (w.unlocked()) {
        SetAlpha(weaponImage, 1);
        if (damageType) {
            damageType->gameObject()->SetActive(true);
            damageType->sprite = SpriteManager::GetSprite(w.damageType);
        }
        if (starsRank) {
            starsRank->gameObject()->SetActive(true);
            starsRank->sprite = SpriteManager::GetStarsRank(w.stars.level());
        }
        if (levelLabel) {
            levelLabel->gameObject()->SetActive(true);
            levelLabel->text = "LEVEL " + std::to_string(w.level.level());
        }
    } else {
        SetAlpha(weaponImage, 0.5f);
        Show(starsRank, false);
        Show(levelLabel, false);
        Show(damageType, false);
    }
}

} // namespace Grimward
