#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/MapGenerator.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A fixed chain: zombies first, then special rooms between ever harder mixed rooms.
class SimpleMapGenerator : public MapGenerator {
public:
    void CreateMap(int roomsCount) override;
};

} // namespace Grimward
