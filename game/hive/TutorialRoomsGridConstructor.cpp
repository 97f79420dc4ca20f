/*
 * Grows a three-step run from the base's completed count: a Dog room at the origin, then an Armory
 * and a Loot room side by side, then a final Zombie room. Rooms are added only as the player
 * advances, and battle rooms get their mission before entering the grid.
 */
#include "game/hive/TutorialRoomsGridConstructor.h"

#include "game/hive/TutorialMissions.h"

namespace Grimward {

TutorialRoomsGridConstructor::TutorialRoomsGridConstructor(std::string uid, std::string name, int length,
                                                           float requiredDPS)
    : DynamicHiveGridConstructor(std::move(uid), std::move(name), length, requiredDPS) {}

void TutorialRoomsGridConstructor::CreateGrid() {
    m_hexGrid = HexGrid();
    auto first = NewRoom(HexCoord(0, 0), HiveHexType::Enemy, 1);
    first->level = GetLevelTwo();
    m_hexGrid.Add(first);
}

void TutorialRoomsGridConstructor::UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) {
    // The count must already include the hex passed in; after the Boss it is past 2 and neither
    // branch runs.
    if (m_completedHexCount == 1) {
        auto armory = NewRoom(comlpetedHex->position.UpperLeftNeighbor(), HiveHexType::Armory, 2);
        auto loot = NewRoom(comlpetedHex->position.UpperRightNeighbor(), HiveHexType::Loot, 2);
        m_hexGrid.Add(armory);
        m_hexGrid.Add(loot);
        // Both rooms are in the grid before this single call, which passes the Loot room.
        OnHexCreated(loot);
    } else if (m_completedHexCount == 2) {
        // Above both the Armory and the Loot room, so either one leads to it.
        auto boss = NewRoom(HexCoord(0, 2), HiveHexType::Boss, 3);
        boss->SetFinalHex();
        boss->level = GetLevelOne();
        m_hexGrid.Add(boss);
        OnHexCreated(boss);
    }
}

std::shared_ptr<Level> TutorialRoomsGridConstructor::GetLevelOne() const {
    return TutorialMissions::Build(*this, TutorialMissions::Room::Zombie, true);
}

std::shared_ptr<Level> TutorialRoomsGridConstructor::GetLevelTwo() const {
    return TutorialMissions::Build(*this, TutorialMissions::Room::Dog, false);
}

} // namespace Grimward
