#include "game/hive/TutorialRoomsGridConstructor.h"

#include "game/hive/TutorialMissions.h"

namespace Grimward {

TutorialRoomsGridConstructor::TutorialRoomsGridConstructor(std::string uid, std::string name, int length,
                                                           float requiredDPS)
    : DynamicHiveGridConstructor(std::move(uid), std::move(name), length, requiredDPS) {}

void TutorialRoomsGridConstructor::CreateGrid() {
    m_hexGrid = HexGrid();
    auto first = std::make_shared<HiveHex>(0, 0, this);
    first->SetType(HiveHexType::Enemy);
    first->SetState(HiveHexState::Available);
    first->SetTier(1);
    first->level = GetLevelTwo();
    m_hexGrid.Add(first);
}

void TutorialRoomsGridConstructor::UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) {
    if (m_completedHexCount == 1) {
        auto armory = std::make_shared<HiveHex>(comlpetedHex->position.UpperLeftNeighbor(), this);
        armory->SetType(HiveHexType::Armory);
        armory->SetState(HiveHexState::Available);
        armory->SetTier(2);
        auto loot = std::make_shared<HiveHex>(comlpetedHex->position.UpperRightNeighbor(), this);
        loot->SetType(HiveHexType::Loot);
        loot->SetState(HiveHexState::Available);
        loot->SetTier(2);
        m_hexGrid.Add(armory);
        m_hexGrid.Add(loot);
        OnHexCreated(loot);
    } else if (m_completedHexCount == 2) {
        // Above both the Armory and the Loot room, so either one leads to it.
        auto boss = std::make_shared<HiveHex>(0, 2, this);
        boss->SetType(HiveHexType::Boss);
        boss->SetState(HiveHexState::Available);
        boss->SetTier(3);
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
