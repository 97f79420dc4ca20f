#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/MapGeneratorBase.h"

namespace Grimward {

// A copy of a hand-made map, its rooms filled from the level's species entries in order.
class CustomMapGenerator : public MapGeneratorBase {
public:
    Map* GetMap(const Level& level) override;
    void SpawnEnemies(Map* map, const Level& level);
};

} // namespace Grimward
