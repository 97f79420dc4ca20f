#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Weapon;

// A short weapon summary shown over another screen; a tap anywhere closes it and hands control back.
class WeaponInfoPopup : public Behaviour {
public:
    Ref<Text> weaponType, weaponName, range, slot, statsDmg, statsRpm, statsMag;
    Ref<Image> rankStars, rangeIcon, damageType;
    Ref<Text> damageTypeLabel; // names the damage-type icon

    void Show(std::shared_ptr<Weapon> weapon, std::function<void()> onClose);
    void OnTap();

    static std::string RangeText(WeaponTag rangeTag);
    static std::string DamageTypeText(WeaponTag damageTag);

private:
    std::function<void()> m_onClose;
};

class UI;

// The weapon summary popup over `parent`; a tap anywhere closes it.
WeaponInfoPopup* BuildWeaponInfoPopup(Transform* parent, UI& ui);

} // namespace Grimward
