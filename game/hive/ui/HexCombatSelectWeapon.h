#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/WeaponSetRequirements.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Grimward {

class Weapon;
class WeaponCard;
class WeaponPicker;

// One slot of the start-of-run pick, bound to one weapon condition.
class HexCombatSelectWeaponSlot : public Behaviour {
public:
    Ref<WeaponPicker> weaponPicker;
    Ref<WeaponCard> weaponCard;
    Ref<Button> slotButton;
    Ref<GameObject> weaponAvailableLabel;
    // Shown while the slot shows no card: what the slot takes.
    Ref<Text> emptyLabel;

    void Init(const WeaponRequirement& requirement, std::shared_ptr<Weapon> weapon);
    void SelectWeapon();
    void EquipWeapon(std::shared_ptr<Weapon> weapon);
    const std::shared_ptr<Weapon>& equippedWeapon() const { return m_weapon; }

protected:
    void Start() override;

private:
    void Redraw();

    std::optional<WeaponRequirement> m_requirement;
    std::shared_ptr<Weapon> m_weapon;
};

// The start-of-run pick: up to five weapons carried through the whole run.
class HexCombatSelectWeapon : public Behaviour {
public:
    using Completed = std::function<void(std::vector<std::shared_ptr<Weapon>>)>;
    static constexpr const char* kPickRequired = "Pick required weapons to start the mission";
    static constexpr const char* kPickOne = "Pick at least one weapon before entering The Hive";

    Ref<Text> recommendedPower;
    std::vector<Ref<HexCombatSelectWeaponSlot>> slot;

    void Init(const WeaponSetRequirements& requirements, float power, Completed onSelectionCompleted,
              std::function<void()> onCancel);
    void Deploy();
    void Cancel();
    void ShowTutorial();

private:
    WeaponSetRequirements m_requirements;
    Completed m_onSelectionCompleted;
    std::function<void()> m_onCancel;
};

} // namespace Grimward
