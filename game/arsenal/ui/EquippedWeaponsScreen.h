#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Text;
class Transform;
}

namespace Grimward {

class Weapon;
class WeaponCard;

// One loadout slot: the equipped weapon's card, or the invitation to equip one.
class EquippedWeaponsScreenSlot : public Behaviour {
public:
    Ref<WeaponCard> weaponCard;
    Ref<Text> noWeaponAvailable;
    Ref<Text> tapToEquip;
    Ref<GameObject> removeButton;
    WeaponTag m_tag = WeaponTag::Sidearm;

    void Init(WeaponTag tag);
    void UpdateVisuals();
    void OnSlotSelected();
    void RemoveSlotWeapon();
    void EquipSlot(std::shared_ptr<Weapon> weapon);
    const std::shared_ptr<Weapon>& slotWeapon() const { return m_slotWeapon; }

private:
    std::shared_ptr<Weapon> WeaponOfSlot() const;
    std::shared_ptr<Weapon> m_slotWeapon;
};

// The hub's loadout: sidearm, primary and special with their total power.
class EquippedWeaponsScreen : public ScreenBase {
public:
    Ref<EquippedWeaponsScreenSlot> slot1, slot2, slot3;
    Ref<Text> power;
    Ref<Button> skillTreeButton;

    void Show();
    void OpenArmory();
    void OpenSkillTree();

protected:
    void Init() override;
};

// Three loadout slots that can sit on any screen; redrawn whenever shown.
class EquippedWeaponPanel : public Behaviour {
public:
    Ref<EquippedWeaponsScreenSlot> slot0, slot1, slot2;

    void Init();

protected:
    void OnEnable() override { Init(); }
};

class UI;

// The loadout under `screens`: a slot per weapon kind and the total power.
EquippedWeaponsScreen* BuildEquippedWeaponsScreen(Transform* screens, UI& ui);

} // namespace Grimward
