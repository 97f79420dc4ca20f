#include "game/arsenal/ui/LootboxItemUI.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/render/VisualEffects.h"
#include "game/ui/ItemUI.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void LootboxItemUI::Init(const Item& item) {
    m_item = item;
    gameObject()->SetActive(true);
    StopAllCoroutines();
    if (flash) flash->Play();
    if (itemUI) itemUI->Init(item, nullptr);
    const bool weapon = Item::IsWeapon(item.itemType);
    if (!weapon) {
        if (itemUI && itemUI->image) itemUI->image->gameObject()->SetActive(true);
        if (weaponCard) weaponCard->gameObject()->SetActive(false);
        return;
    }
    if (itemUI && itemUI->image) itemUI->image->gameObject()->SetActive(false);
    if (!weaponCard) return;
    weaponCard->gameObject()->SetActive(true);
    weaponCard->Init(item.itemType, nullptr);
    const auto owned = WeaponManager::GetWeapon(item.itemType);
    const auto& profile = GameState::profile;
    if (!owned || !profile || !profile->inventory) return;
    const int held = profile->inventory->AmountOf(owned->shardsType);
    m_count = StartCoroutine(CountShards(held - item.amount, held));
}

Routine LootboxItemUI::CountShards(int from, int to) {
    for (int value = from; value <= to; ++value) {
        if (weaponCard) weaponCard->UpdateSlider(value);
        if (value < to) co_await Wait::Realtime(kCountStep);
    }
}

} // namespace Grimward
