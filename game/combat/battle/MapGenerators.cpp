#include "game/combat/battle/MapGenerators.h"
#include "game/combat/battle/CustomMapGenerator.h"
#include "game/combat/battle/TimeLimitMapGenerator.h"
#include "game/missions/Level.h"

namespace Grimward {

void RegisterMapGenerators() {
    Level::mapBuilder = [](const Level& level, std::shared_ptr<DamageDirector> damageDirector,
                           std::shared_ptr<DropSpawner> dropSpawner) -> Map* {
        if (!level.customLevel.empty())
            return CustomMapGenerator().GenerateMap(level, std::move(damageDirector), std::move(dropSpawner));
        TimeLimitMapGenerator generator;
        // The generator's own default of 1 is always replaced: a level that never set it hands over 0.
        generator.SetSpeciesCount(level.speciesCountScale);
        return generator.GenerateMap(level, std::move(damageDirector), std::move(dropSpawner));
    };
}

} // namespace Grimward
