#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace engine {
class ScrollRect;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Weapon;
class WeaponCard;
class WeaponsList;

// Chooses one owned weapon of one slot type and hands it back.
class WeaponSelectionScreen : public ScreenBase {
public:
    Ref<WeaponsList> weaponList;
    Ref<Text> subtitle;
    Ref<ScrollRect> weaponScroll;
    // Said instead of an empty grid when no owned weapon fits the slot.
    Ref<GameObject> noWeapon;

    static constexpr const char* kNoWeapon = "NO WEAPON FOR THIS SLOT";

    void Show(WeaponTag tag, std::function<void(std::shared_ptr<Weapon>)> onWeaponSelected);
    void WeaponCardSelected(WeaponCard* card);

protected:
    void Init() override;
    void Dispose() override;
};

class UI;

// The weapon selection of one loadout slot under `screens`: a grid of weapon cards.
WeaponSelectionScreen* BuildWeaponSelectionScreen(Transform* screens, UI& ui);

} // namespace Grimward
