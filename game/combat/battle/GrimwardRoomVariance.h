#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Shows one of a room's visual variants, chosen at random when the room is made.
class GrimwardRoomVariance : public Behaviour {
public:
    std::vector<Ref<GameObject>> variants;

protected:
    void Awake() override;
};

} // namespace Grimward
