/*
 * Lays out the complete hive map in advance and afterwards only changes room states. CreateGrid
 * stacks rows on two open starting rooms; UpdateGrid then opens the way up from a completed room
 * and closes off the rest of its row. The grid counts as completed once the final room is.
 */
#include "game/hive/BasicHiveGridConstructor.h"

namespace Grimward {

BasicHiveGridConstructor::BasicHiveGridConstructor(std::string uid, std::string name, int length,
                                                   float requiredDPS)
    : TheHiveGrid(std::move(uid), std::move(name), length, requiredDPS) {}

BasicHiveGridConstructor::BasicHiveGridConstructor(const JSONNode& node) : TheHiveGrid(node) {
    LoadGridSpecificJSON(node);
}

void BasicHiveGridConstructor::CreateGrid() {
    m_hexGrid = HexGrid();
    // Rooms in a row are two columns apart, and rows alternate between even and odd columns.
    auto add = [this](int r, int q, HiveHexState state) {
        auto hex = std::make_shared<HiveHex>(r, q, this);
        hex->SetState(state);
        m_hexGrid.Add(hex);
        return hex;
    };
    add(0, 0, HiveHexState::Available);
    add(2, 0, HiveHexState::Available);
    int lastRow = 0;
    // Each turn adds a row of three and a row of two. Lengths 4 and 5 both run with i = 1 and 3,
    // filling rows 1 to 4 and putting the final room in row 5.
    for (int i = 1; i < m_length; i += 2) {
        add(-1, i, HiveHexState::Locked);
        add(1, i, HiveHexState::Locked);
        add(3, i, HiveHexState::Locked);
        add(0, i + 1, HiveHexState::Locked);
        add(2, i + 1, HiveHexState::Locked);
        lastRow = i + 1;
    }
    // Directly above the last row, so a completion there always opens it (for even lengths
    // this is row length + 1).
    add(1, lastRow + 1, HiveHexState::Locked)->SetFinalHex();
}

void BasicHiveGridConstructor::UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) {
    const HexCoord at = comlpetedHex->position;
    for (const HexCoord up : {at.UpperLeftNeighbor(), at.UpperRightNeighbor()})
        if (auto hex = m_hexGrid[up]) hex->SetState(HiveHexState::Available);
    // Two steps each way reach the whole row even from the end of a row of three. Positions
    // without a room come back null and are passed over.
    for (const HexCoord side : {at.LeftNeighbor(), at.LeftNeighbor().LeftNeighbor(), at.RightNeighbor(),
                                at.RightNeighbor().RightNeighbor()})
        if (auto hex = m_hexGrid[side]) hex->SetState(HiveHexState::Skipped);
}

bool BasicHiveGridConstructor::IsGridCompleted() const {
    return FinalHexCompleted();
}

} // namespace Grimward
