#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemsCollection.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class ItemUI;

// Offers two weapons and gives the player the chosen one, equipped.
class SelectStartingWeapon : public Behaviour {
public:
    std::array<Ref<ItemUI>, 2> weaponButtons;
    Ref<Transform> selection;
    Ref<Text> weaponName, tags, description;
    Ref<GameObject> slotType;
    Ref<Button> Take;

    void Init(const ItemsCollection& items);
    void WeaponSelected(int id);
    void WeaponPicked();
    int itemSelected() const { return m_itemSelected; }

private:
    ItemsCollection m_items;
    int m_itemSelected = 0;
};

// The starting weapon choice under `parent`, built hidden: two weapons and TAKE.
void BuildSelectStartingWeapon(Transform* parent);

} // namespace Grimward
