/*
 * Builds the map from the level's own lists, so the requested room count has no effect and m_level
 * must be set beforehand.
 */
#include "game/combat/battle/TimeLimitMapGenerator.h"

#include "game/missions/Level.h"

namespace Grimward {

void TimeLimitMapGenerator::CreateMap(int /*roomsCount*/) {
    AddRoom(m_level->startRoom.empty() ? std::string(kDefaultStartRoom) : m_level->startRoom);
    for (const auto& entry : m_level->roomSpecies) AddRoomAndSpecies(entry, std::string(), speciesCountScale);
    AddEndRoom(m_level->endRoom.empty() ? std::string(kDefaultEndRoom) : m_level->endRoom);
}

} // namespace Grimward
