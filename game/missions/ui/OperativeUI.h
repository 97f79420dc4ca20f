#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace Grimward {

class Operative;
class Weapon;
class WeaponCard;

// An operative's two weapon cards; an empty slot hides its card.
class OperativeUI : public Behaviour {
public:
    Ref<WeaponCard> primaryWeapon, secondaryWeapon;

    void Init(std::shared_ptr<Operative> operative);
    // One card for one fitted weapon, or hidden without one.
    static void ShowWeapon(WeaponCard* card, const std::shared_ptr<Weapon>& weapon);

private:
    std::shared_ptr<Operative> m_operative;
};

} // namespace Grimward
