/*
 * Grows a two-room run one step at a time: CreateGrid places a Zombie room at the origin, and
 * UpdateGrid adds the final Dog room to its upper right. The base's completed count drives the
 * step, and each room receives its mission before it joins the grid.
 */
#include "game/hive/TutorialBasicGridConstructor.h"

#include "game/hive/TutorialMissions.h"

namespace Grimward {

TutorialBasicGridConstructor::TutorialBasicGridConstructor(std::string uid, std::string name, int length,
                                                           float requiredDPS)
    : DynamicHiveGridConstructor(std::move(uid), std::move(name), length, requiredDPS) {}

void TutorialBasicGridConstructor::CreateGrid() {
    m_hexGrid = HexGrid();
    auto first = NewRoom(HexCoord(0, 0), HiveHexType::Enemy, 1);
    first->level = GetLevelOne();
    m_hexGrid.Add(first);
}

void TutorialBasicGridConstructor::UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) {
    // The count must already include the hex passed in: 1 means the first room was just won, and
    // any other value adds nothing.
    if (m_completedHexCount != 1) return;
    // No creation event: the run screen rebuilds the map when it returns from the battle.
    auto boss = NewRoom(comlpetedHex->position.UpperRightNeighbor(), HiveHexType::Boss, 2);
    boss->SetFinalHex();
    boss->level = GetLevelTwo();
    m_hexGrid.Add(boss);
}

std::shared_ptr<Level> TutorialBasicGridConstructor::GetLevelOne() const {
    return TutorialMissions::Build(*this, TutorialMissions::Room::Zombie, false);
}

std::shared_ptr<Level> TutorialBasicGridConstructor::GetLevelTwo() const {
    return TutorialMissions::Build(*this, TutorialMissions::Room::Dog, true);
}

} // namespace Grimward
