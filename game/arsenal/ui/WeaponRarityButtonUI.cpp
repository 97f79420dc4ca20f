/*
 * Shows a weapon's shard count against what its next step costs, as a coloured label and a slider.
 * Init stores the weapon and UpdateVisuals redraws from it, reading the shards held from the
 * profile's inventory.
 */
#include "game/arsenal/ui/WeaponRarityButtonUI.h"
#include "game/arsenal/Weapon.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward {

std::string WeaponRarityButtonUI::ShardsText(int have, int need) {
    // The division is done in float, so 30 of 50 gives 0.6 and stays red, while 50 of 50 gives 1
    // and turns lime.
    const bool enough = need > 0 && float(have) / float(need) >= 1;
    return std::string(enough ? "<color=lime>" : "<color=red>") + std::to_string(have) + "</color>/" +
           std::to_string(need);
}

void WeaponRarityButtonUI::Start() {
    if (auto* toggle = GetComponent<Toggle>()) m_toggleGroup = toggle->group();
    if (selection) selection->SetActive(false);
}

void WeaponRarityButtonUI::Init(std::shared_ptr<Weapon> weapon) {
    m_weapon = std::move(weapon);
    UpdateVisuals();
}

void WeaponRarityButtonUI::UpdateVisuals() {
    if (!m_weapon) return;
    if (m_weapon->stars.levelCapReached()) {
        if (shardsSlider) shardsSlider->SetValue(1);
        if (shardsCount) shardsCount->text = "MAX";
        return;
    }
    // Without a profile or inventory the count falls back to 0.
    const ItemManager* inventory = GameState::profile ? GameState::profile->inventory.get() : nullptr;
    const int have = inventory ? inventory->AmountOf(m_weapon->shardsType) : 0;
    // A locked weapon is measured against its unlock cost, an unlocked one against its next star.
    const ItemsCollection& price = m_weapon->locked() ? m_weapon->unlockCost : m_weapon->stars.upgradeCost();
    const int need = price.AmountOf(m_weapon->shardsType);
    // A need of none reads as full rather than dividing by zero.
    if (shardsSlider) shardsSlider->SetValue(need > 0 ? float(have) / float(need) : 1);
    if (shardsCount) shardsCount->text = ShardsText(have, need);
}

} // namespace Grimward
