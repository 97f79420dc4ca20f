#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/WeaponTag.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Text;
class Transform;
}

namespace Grimward {

class Weapon;
class WeaponCard;
class WeaponsList;

// The modal chooser of one weapon over a weapon list; hands the choice to a callback and closes.
class WeaponPicker : public Behaviour {
public:
    using Callback = std::function<void(std::shared_ptr<Weapon>)>;
    using Weapons = std::vector<std::shared_ptr<Weapon>>;

    static constexpr const char* kNotAvailable = "NOT AVAILABLE";
    static constexpr const char* kAlreadyUsed = "ALREADY USED";
    static constexpr const char* kUnsuitable = "UNSUITABLE";
    static constexpr const char* kRefusedSuffix = " is not available for this mission.";
    static constexpr int kCloseFrames = 3;

    Ref<Text> weaponTypeLabel;
    Ref<WeaponsList> weaponList;

    // Slot forms: the filter is the selected weapon's slot, or given. Unavailable weapons read as
    // those lacking a required tag do.
    void Init(std::shared_ptr<Weapon> selectedWeapon, const std::vector<WeaponTag>* requiredWeaponsTags,
              const Weapons* disabledWeapons, Callback onWeaponSelected,
              const Weapons* unavailableWeapons = nullptr);
    void Init(std::shared_ptr<Weapon> selectedWeapon, WeaponTag filter,
              const std::vector<WeaponTag>* requiredWeaponsTags, const Weapons* disabledWeapons,
              Callback onWeaponSelected, const Weapons* unavailableWeapons = nullptr);
    // Requirement form.
    void Init(const WeaponRequirement& requirement, std::shared_ptr<Weapon> selectedWeapon,
              Callback onWeaponSelected, const Weapons* disabledWeapons);
    // Material form; starsCount and exactType are accepted and not used.
    void Init(const std::string& header, const std::shared_ptr<Weapon>& mergeTarget,
              const std::shared_ptr<Weapon>& exceptWeapon, std::shared_ptr<Weapon> alreadySelectedWeapon,
              int starsCount, bool exactType, std::function<bool(const Weapon&)> matchPredicate,
              Callback onWeaponSelected);
    void Close();

    bool closing() const { return m_closing; }

private:
    void Open(Callback onWeaponSelected, std::shared_ptr<Weapon> selectedWeapon);
    void OnCardTap(WeaponCard* card);
    Routine CloseAfterFrames(std::shared_ptr<Weapon> chosen);
    void Finish();

    Callback m_onWeaponSelected;
    std::shared_ptr<Weapon> m_selectedWeapon;
    std::optional<WeaponRequirement> m_requirements;
    bool m_closing = false;
};

// The modal weapon picker over a grid of weapon cards, shared by every screen that picks a weapon.
WeaponPicker* BuildWeaponPicker(Transform* parent);

} // namespace Grimward
