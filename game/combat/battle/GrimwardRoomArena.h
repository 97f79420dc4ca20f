#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/GrimwardRoom.h"

namespace Grimward {

// A room whose enemies wait hidden until the arena's trigger calls Spawn.
class GrimwardRoomArena : public GrimwardRoom {
public:
    void OnRoomEnter() override;
    // Shows the enemies and starts them through the same set-up as any room, so the director counts
    // their kills and rations their attacks. Runs once.
    void Spawn();

    bool spawned() const { return m_spawned; }

private:
    bool m_spawned = false;
};

} // namespace Grimward
