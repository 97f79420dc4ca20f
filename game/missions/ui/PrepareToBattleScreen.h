#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Level;
class UI;
class Weapon;
class WeaponCard;

// One weapon slot of the preparation screen: open when some owned weapon of its kind is unlocked.
class PrepareToBattleSlot : public Behaviour {
public:
    Ref<WeaponCard> weaponCard;
    Ref<Text> notAvailable;
    Ref<Button> button;

    void Init(WeaponTag filter, const std::vector<WeaponTag>& tags);
    void SetWeapon(std::shared_ptr<Weapon> weapon);
    const std::shared_ptr<Weapon>& GetWeapon() const { return m_selectedWeapon; }
    const std::vector<std::shared_ptr<Weapon>>& weaponList() const { return m_weaponList; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Weapon> m_selectedWeapon;
    std::vector<std::shared_ptr<Weapon>> m_weaponList;
};

// A four-slot preparation screen; registered as UI.PrepareToBattle, nothing in the game opens it.
class PrepareToBattleScreen : public ScreenBase {
public:
    static constexpr const char* kErrorHeader = "Error";
    static constexpr const char* kNoWeapon = "No weapon selected";

    Ref<PrepareToBattleSlot> SidearmSlot, SecondarySlot, PrimarySlot, SpecialSlot;
    Ref<Button> Battle;
    std::shared_ptr<Level> level;

    void Show(std::shared_ptr<Level> shownLevel);
    void StartBattle();

protected:
    void Awake() override;
    void Init() override;
};

// Builds the empty pre-battle screen and registers it with the UI.
PrepareToBattleScreen* BuildPrepareToBattleScreen(Transform* screens, UI& ui);

} // namespace Grimward
