#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class CombatPlanningDemonSlot;
class CombatPlanningWeaponSlot;
class DropSlot;
class Level;
class Weapon;
class WeaponPicker;
class WeaponScrollPicker;
class WeaponSet;
class ZVButton;

// Between an activity and its battle: one enemy column and one weapon card per room; cards are
// swapped by dragging and replaced through the picker; start checks, charges and hands the set on.
class CombatPlanningScreen : public ScreenBase {
public:
    using SetCallback = std::function<void(std::shared_ptr<WeaponSet>)>;
    using Weapons = std::vector<std::shared_ptr<Weapon>>;

    static constexpr int kRooms = 3;
    static constexpr const char* kInvalidMessage = "All weapons selected must be valid for this mission";
    static constexpr const char* kLoadoutQuestSuffix = "_loadout";

    Ref<Text> levelName, recommendedPower, bonusDamage, powerEstimate;
    Ref<ZVButton> StartButton;
    std::array<Ref<DropSlot>, kRooms> roomSlots;
    std::array<Ref<CombatPlanningWeaponSlot>, kRooms> slot;
    std::vector<Ref<CombatPlanningDemonSlot>> enemySlots;
    Ref<WeaponPicker> weaponPicker;
    Ref<WeaponScrollPicker> weaponScrollPicker; // present, not driven
    Ref<Image> bonusDamageType;                 // present, not driven

    int enemiesCount = 0;
    std::function<void()> onWeaponSelected; // tutorial hook after each pick

    void Show(std::shared_ptr<Level> level, SetCallback selectedWeaponsCallback,
              std::shared_ptr<WeaponSet> lastSelectedWeapons, const std::string& cinematicName,
              Weapons unavailableWeapons = {});
    void Show(std::shared_ptr<Level> level, Weapons disabledWeapons,
              std::shared_ptr<WeaponSet> lastSelectedWeapons, SetCallback selectedWeaponsCallback);

    void StartBattle();

    // Tutorial hooks.
    std::shared_ptr<Weapon> GetSlotWeapon(int roomIndex) const;
    CombatPlanningWeaponSlot* WeaponSlotFromRoomIndex(int roomIndex) const;
    void SetRoomWeapon(int roomIndex, std::shared_ptr<Weapon> weapon);
    void WeaponSlotsTapEnabled(bool state);
    void SetDraggableActive(int roomIndex, bool state);
    void debug_log_slot_order() const;

    std::shared_ptr<WeaponSet> GetSelectedWeapons() const;
    const std::shared_ptr<Level>& level() const { return m_level; }
    const Weapons& disabledWeapons() const { return m_disabledWeapons; }

    // The rating lines, over a chosen loadout.
    static std::string BonusDamageText(const WeaponSet& set);
    static std::string PowerEstimateText(const WeaponSet& set, float requiredDPS);

protected:
    void Init() override;
    void Dispose() override;

private:
    void InitEnemies();
    void InitEquipedWeapons();
    void OpenWeaponSelectionPopup(CombatPlanningWeaponSlot* card);
    void OnWeaponSelected(std::shared_ptr<Weapon> weapon);
    void SetSlotStatus(CombatPlanningWeaponSlot& card);
    void ShowBonusDamage();
    void ShowPowerEstimate();
    void PlayCinematic();
    bool Disabled(const Weapon* weapon) const;
    bool Unavailable(const Weapon* weapon) const;
    // Weapons an empty room is never filled with: the disabled and the unavailable ones.
    Weapons Excluded() const;

    std::shared_ptr<Level> m_level;
    Weapons m_disabledWeapons;
    Weapons m_unavailableWeapons; // this mission cannot take them (a run's room: left at home)
    Ref<CombatPlanningWeaponSlot> m_selectedSlot;
};

class UI;

// Loadout planning under `screens`: the rooms' enemies over their stage, a weapon card per room,
// the weapon picker and the planning wheel.
CombatPlanningScreen* BuildCombatPlanningScreen(Transform* screens, UI& ui);

} // namespace Grimward
