/*
 * Runs a tree-shaped map whose layout and typing are delegated to TreeGridShape, applied to the
 * base class's m_hexGrid. Progress lives in the hex states: each completion closes one row and
 * opens hexes in the next, and the run ends when the base reports the final hex completed.
 */
#include "game/hive/TreeHiveGridConstructor.h"

#include "game/hive/TreeGridShape.h"

namespace Grimward {

TreeHiveGridConstructor::TreeHiveGridConstructor(std::string uid, std::string name, int length,
                                                 float requiredDPS)
    : TheHiveGrid(std::move(uid), std::move(name), length, requiredDPS) {}

TreeHiveGridConstructor::TreeHiveGridConstructor(const JSONNode& node) : TheHiveGrid(node) {
    // Runs after the base constructor has read the same node, so base fields are already filled.
    LoadGridSpecificJSON(node);
}

void TreeHiveGridConstructor::CreateGrid() {
    TreeGridShape::Build(m_hexGrid, m_length, false, this);
}

void TreeHiveGridConstructor::UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) {
    // The rest of the row closes, whatever its state.
    const int row = comlpetedHex->position.q;
    // Covers r from -40 to 39; gaps give null and the completed hex keeps its own state.
    for (int r = -40; r < 40; ++r) {
        auto hex = m_hexGrid(r, row);
        if (hex && hex != comlpetedHex) hex->SetState(HiveHexState::Skipped);
    }
    for (const HexCoord up :
         {comlpetedHex->position.UpperLeftNeighbor(), comlpetedHex->position.UpperRightNeighbor()})
        if (auto hex = m_hexGrid[up]) hex->SetState(HiveHexState::Available);
}

bool TreeHiveGridConstructor::IsGridCompleted() const {
    return FinalHexCompleted();
}

std::vector<int> TreeHiveGridConstructor::GetDirections2(int level) {
    return TreeGridShape::GetDirections2(level);
}

std::vector<int> TreeHiveGridConstructor::GetDirections(int level) {
    return TreeGridShape::GetDirections(level);
}

void TreeHiveGridConstructor::SetType(float share, HiveHexType type) {
    TreeGridShape::SetType(m_hexGrid, share, type);
}

} // namespace Grimward
