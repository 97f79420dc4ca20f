/*
 * Decides whether a room of the map can be entered and what entering it does. The shared
 * currentLine is compared with the room's own line, and completing a room advances it for the
 * whole map. Service rooms act on the owning activity and complete at once; an enemy room only
 * starts a mission there.
 */
#include "game/missions/activities/ViravBaseRoom.h"

#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"

#include <algorithm>

namespace Grimward {

ViravBaseRoom::ViravBaseRoom(BaseViravDailyActivity* baseVirav, int id, int line, int enemiesCount,
                             std::vector<ViravBaseRoom*> parent)
    : id(id), line(line), parent(std::move(parent)), m_baseVirav(baseVirav) {
    if (GameState::Species)
        roomSpecies = ExtMethods::TakeRandom(GameState::Species->GetUnlockedSpecies(), enemiesCount);
}

ViravBaseRoomStatus ViravBaseRoom::status() const {
    if (line > currentLine) return ViravBaseRoomStatus::Locked;
    if (line < currentLine) return completed ? ViravBaseRoomStatus::Completed : ViravBaseRoomStatus::Skipped;
    if (parent.empty()) return ViravBaseRoomStatus::Available;
    // One completed parent is enough to open the room.
    const bool opened =
        std::any_of(parent.begin(), parent.end(), [](const ViravBaseRoom* p) { return p->completed; });
    return opened ? ViravBaseRoomStatus::Available : ViravBaseRoomStatus::Locked;
}

void ViravBaseRoom::RoomCompleted() {
    completed = true;
    // Moving the shared line on closes the siblings too: uncompleted rooms on the old line now
    // read Skipped.
    ++currentLine;
}

void ViravBaseRoom::ExecuteRoom() {
    switch (roomType) {
    case ViravBaseRoomType::MedBay:
        m_baseVirav->RestoreHealth();
        RoomCompleted();
        return;
    case ViravBaseRoomType::Armory:
        m_baseVirav->RestoreRandomWeapon();
        RoomCompleted();
        return;
    case ViravBaseRoomType::Enemy: {
        RoomSpeciesList rooms;
        // Each species gets a room of its own, so three species make a fight of three rooms.
        for (const auto& species : roomSpecies) rooms.push_back({species});
        auto level = std::make_shared<Level>("BaseViravLevel", 0.0f, difficulty(), std::move(rooms));
        level->name = "Base Virav // Level " + std::to_string(currentLine);
        m_baseVirav->StartMission(this, level);
        return;
    }
    }
}

} // namespace Grimward
