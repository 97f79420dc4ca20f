#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/MapGenerator.h"

#include <memory>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Grows the map during the battle: each completed room adds the next one. Make it with
// std::make_shared; the map's completion callback keeps it alive for the map's life.
class OnTheFlyMapGenerator : public MapGenerator, public std::enable_shared_from_this<OnTheFlyMapGenerator> {
public:
    void CreateMap(int roomsCount) override;
    virtual void SpawnNextRoom();

    int totalRoomsCount() const { return m_totalRoomsCount; }
    int roomsCreated() const { return m_roomsCreated; }

protected:
    // The room count of the next normal room: 2-3, 3-4, 4-5 enemies, then round again.
    int NextEnemyCount();
    void SpawnNormalRoom();
    void SpawnFinalRoom();
    void OnRoomComplete();

    int m_totalRoomsCount = 0;
    int m_roomsCreated = 0;
    int m_difficulty = 0;
    float m_specialRoomChance = 0;
    bool m_ended = false;
    virtual bool specialRoomsGrow() const { return true; }
};

// The same without special rooms.
class OnTheFlyShortMapGenerator : public OnTheFlyMapGenerator {
protected:
    bool specialRoomsGrow() const override { return false; }
};

// One arena after another: each new arena replaces the one before it.
class ArenasMapGenerator : public OnTheFlyMapGenerator {
public:
    void CreateMap(int roomsCount) override;
    void SpawnNextRoom() override;
};

} // namespace Grimward
