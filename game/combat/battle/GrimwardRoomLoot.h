#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/GrimwardRoom.h"

namespace Grimward {

// A room with a loot spot: reaching it stops the hero and opens the loot popup.
class GrimwardRoomLoot : public GrimwardRoom {
public:
    void TriggerBehaviour();
};

} // namespace Grimward
