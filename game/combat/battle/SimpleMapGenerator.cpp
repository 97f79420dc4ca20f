/*
 * Builds a chain of a start room, a zombie fight, and a special room plus mixed fight for each
 * further count, closed by an end room.
 */
#include "game/combat/battle/SimpleMapGenerator.h"

#include "game/missions/SpeciesDB.h"

namespace Grimward {

void SimpleMapGenerator::CreateMap(int roomsCount) {
    AddRoom("StartRoomElevator");
    AddRoom(std::string());
    SpawnEnemies(SpeciesDB::Zombie, 1);
    if (roomsCount > 1) {
        AddSpecialRoom(std::string());
        AddRoom(std::string());
        SpawnEnemies(SpeciesRoom{SpeciesDB::Zombie, SpeciesDB::FireImp});
    }
    // Two fights are already placed, so roomsCount 5 runs this three times.
    for (int i = 0; i < roomsCount - 2; ++i) {
        AddSpecialRoom(std::string());
        AddRoom(std::string());
        SpawnEnemies(SpeciesRoom{SpeciesDB::FireImp, SpeciesDB::Minigunner});
    }
    AddEndRoom(kDefaultEndRoom);
}

} // namespace Grimward
