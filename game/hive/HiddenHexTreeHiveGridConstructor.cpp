/*
 * Builds the run map through the shared tree shape with the cover switched on, then opens it room
 * by room. The base class marks a room completed and calls UpdateGrid, which unlocks the locked
 * rooms around it. The run ends once a final hex is completed.
 */
#include "game/hive/HiddenHexTreeHiveGridConstructor.h"

#include "game/hive/TreeGridShape.h"

namespace Grimward {

HiddenHexTreeHiveGridConstructor::HiddenHexTreeHiveGridConstructor(std::string uid, std::string name,
                                                                   int length, float requiredDPS)
    : TheHiveGrid(std::move(uid), std::move(name), length, requiredDPS) {}

HiddenHexTreeHiveGridConstructor::HiddenHexTreeHiveGridConstructor(const JSONNode& node) : TheHiveGrid(node) {
    LoadGridSpecificJSON(node);
}

void HiddenHexTreeHiveGridConstructor::CreateGrid() {
    TreeGridShape::Build(m_hexGrid, m_length, true, this);
}

void HiddenHexTreeHiveGridConstructor::UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) {
    // Opens everything around, sideways and downward too; nothing is skipped.
    for (int direction = 0; direction < 6; ++direction) {
        // A neighbour cell without a room comes back null. Only Locked rooms change, so a
        // Completed neighbour is not reopened, and going through SetState is what lifts the cover.
        auto hex = m_hexGrid[comlpetedHex->position.Neighbor(direction)];
        if (hex && hex->state == HiveHexState::Locked) hex->SetState(HiveHexState::Available);
    }
}

bool HiddenHexTreeHiveGridConstructor::IsGridCompleted() const {
    return FinalHexCompleted();
}

std::vector<int> HiddenHexTreeHiveGridConstructor::GetDirections2(int level) {
    return TreeGridShape::GetDirections2(level);
}

std::vector<int> HiddenHexTreeHiveGridConstructor::GetDirections(int level) {
    return TreeGridShape::GetDirections(level);
}

void HiddenHexTreeHiveGridConstructor::SetType(float share, HiveHexType type) {
    TreeGridShape::SetType(m_hexGrid, share, type);
}

} // namespace Grimward
