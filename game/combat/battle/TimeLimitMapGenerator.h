#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/MapGenerator.h"

namespace Grimward {

// Start room, one fighting room per species entry of the level, end room.
class TimeLimitMapGenerator : public MapGenerator {
public:
    static constexpr const char* kDefaultStartRoom = "StartRoomElevator";
    static constexpr const char* kDefaultEndRoom = "EndRoomElevator";

    float speciesCountScale = 1;

    void SetSpeciesCount(float scale) { speciesCountScale = scale; }
    void CreateMap(int roomsCount) override;
};

} // namespace Grimward
