#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Image;
}

namespace Grimward {

class GearSlot;
class Weapon;

// Vestigial: kept from the design; nothing in the game reaches it.
// One gear slot of a weapon's current tier: the fitted gear, or whether it can be fitted.
class GearSlotUI : public Behaviour {
public:
    int id = 0;
    Ref<Image> gearImage;
    Ref<GameObject> equipable, levelRestricted;
    std::shared_ptr<Weapon> weapon;
    std::shared_ptr<GearSlot> slot;

    void Init(std::shared_ptr<Weapon> weaponToShow);
    void UpdateVisuals();
    void OnTap();

protected:
    void Start() override;
};

} // namespace Grimward
