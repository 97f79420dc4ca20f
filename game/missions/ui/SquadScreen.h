#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
}

namespace Grimward {

class Operative;
class OperativeUI;
class Weapon;
class WeaponCard;
class WeaponPicker;

// Vestigial: kept from the design; nothing in the game reaches it.
// Picks an operative and fits its two weapon slots from the owned weapons of each slot's class.
class SquadScreen : public ScreenBase {
public:
    Ref<GameObject> mainUI;
    std::vector<Ref<Button>> opButtons;
    Ref<GameObject> opperatorStatsUI;
    Ref<OperativeUI> operativeStatsUI;
    Ref<WeaponCard> primaryWeapon, secondaryWeapon;
    Ref<WeaponPicker> weaponPicker;

    void Show();
    void ShowOperatorStats(int id);
    void UpdateVisuals();
    void CloseOperatorStats();
    void SelectPrimaryWeapon();
    void SelectSecondaryWeapon();
    void OnPrimaryWeaponSelected(std::shared_ptr<Weapon> weapon);
    void OnSecondaryWeaponSelected(std::shared_ptr<Weapon> weapon);

    const std::shared_ptr<Operative>& selectedOperator() const { return m_selectedOperator; }

protected:
    void Init() override;
    void Dispose() override {}

private:
    std::shared_ptr<Operative> m_selectedOperator;
};

} // namespace Grimward
