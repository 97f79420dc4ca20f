#pragma once
#include "game/Prelude.h"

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

// One weapon card of the planning screen (also the item of the planning weapon wheel).
class CombatPlanningWeaponSlot : public Behaviour {
public:
    using Callback = std::function<void(CombatPlanningWeaponSlot*)>;

    static constexpr const char* kNoWeapon = "NO AVAILABLE WEAPON";

    Ref<Image> weaponImage;
    Ref<Text> slotType;
    Ref<Image> starsRank;
    Ref<Text> levelLabel;
    Ref<Image> damageType;
    Ref<Text> dps;
    Ref<Image> rangeIcon;
    Ref<Text> disabledLabel;
    Ref<Image> tierRank; // not driven
    Ref<Text> range;     // not driven

    int id = 0;
    std::shared_ptr<Weapon> weapon;

    void Init(int slotId, std::shared_ptr<Weapon> slotWeapon, Callback onSlotSelected);
    void SetWeapon(std::shared_ptr<Weapon> slotWeapon);
    void TapEnabled(bool state) { m_tapEnabled = state; }
    bool tapEnabled() const { return m_tapEnabled; }
    void DisableSlot(const std::string& message);
    void UpdateVisuals();
    void OnTap();

protected:
    void Awake() override;

private:
    Callback m_onSlotSelected;
    bool m_tapEnabled = true;
};

namespace UIKit {
struct Place;
} // namespace UIKit

// A loadout planning card; the planning wheel reads it as its item too.
CombatPlanningWeaponSlot* BuildCombatPlanningWeaponSlot(Transform* parent, const std::string& name,
                                                        const UIKit::Place& place);

} // namespace Grimward
