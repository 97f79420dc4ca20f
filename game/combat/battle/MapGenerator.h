#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/MapGeneratorBase.h"

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Grimward {

// A linear chain of rooms, each placed on the anchor the previous one leaves.
class MapGenerator : public MapGeneratorBase {
public:
    static constexpr const char* kDefaultEndRoom = "EndRoomHangar";
    static constexpr int kUnlimitedRooms = 1000;

    std::vector<GrimwardRoom*> rooms; // placement order
    Ref<Transform> nextRoomOrigin;

    Map* GetMap(const Level& level) override;
    virtual void CreateMap(int roomsCount) = 0;

    GrimwardRoom* AddRoom(const std::string& name);
    GrimwardRoom* AddRoomAndSpecies(const SpeciesRoom& species, const std::string& name, float scale);
    GrimwardRoom* AddSpecialRoom(const std::string& name);
    GrimwardRoom* AddArenaRoom(const std::string& name);
    GrimwardRoom* AddEndRoom(const std::string& name);
    GrimwardRoom* PlaceRoom(GrimwardRoom* room);
    void SpawnPerkTrigger();
    void SpawnEnemies(const std::shared_ptr<Species>& species, int count);
    void SpawnEnemies(const SpeciesRoom& species);
    void SpawnEnemies(const SpeciesRoom& species, int count);

    // max(1, count x scale rounded half to even).
    static int ScaledCount(int count, float scale);
};

} // namespace Grimward
