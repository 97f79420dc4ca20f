#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Text;
class Transform;
}

namespace Grimward {

class ItemUI;
class Weapon;
class WeaponCard;

// Shown after a part or tier upgrade: the weapon, the arsenal's collection progress and the reward.
class WeaponUpgradeCompletePopup : public Behaviour {
public:
    Ref<WeaponCard> weaponCard;
    Ref<Text> collectionValue;
    Ref<ItemUI> rewardUI;

    void Init(std::shared_ptr<Weapon> weapon);
    void Close();

    // "00.00%": at least two integer digits and two decimals.
    static std::string ProgressText(float percent);
};

// The popup after an upgrade: the card, the collection figure and the reward.
WeaponUpgradeCompletePopup* BuildWeaponUpgradeCompletePopup(Transform* parent);

} // namespace Grimward
