#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>

namespace Grimward {

class CSRweapon;

// Throws the grenade weapon's next grenade; one marker per grenade left in its magazine.
class CSRgrenadeButton : public Behaviour {
public:
    static constexpr int kSlots = 3;
    Ref<CSRweapon> weapon;
    std::array<Ref<GameObject>, kSlots> slots;

    void Init(CSRweapon* value);
    void Attack();

protected:
    void Start() override;

private:
    void Redraw();
};

} // namespace Grimward
