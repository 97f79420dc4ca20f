#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
} // namespace engine

namespace Grimward {

class EnabledFlash;
class ItemUI;
class WeaponCard;

// One revealed entry of an opened crate: an item view, or the weapon's card whose shard bar counts up.
class LootboxItemUI : public Behaviour {
public:
    static constexpr float kCountStep = 0.04f; // real seconds per shard

    Ref<ItemUI> itemUI;
    Ref<WeaponCard> weaponCard;
    Ref<EnabledFlash> flash;

    void Init(const Item& item);

    const Item& item() const { return m_item; }

private:
    Routine CountShards(int from, int to);

    Item m_item;
    Coroutine m_count;
};

// One revealed entry of an opened crate: the item, or the card of a weapon, with a flash.
LootboxItemUI* BuildLootboxItemUI(Transform* parent);

} // namespace Grimward
