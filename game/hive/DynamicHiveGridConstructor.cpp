/*
 * Grows the hive map while it is played: it starts with one enemy room, and a completed room
 * sprouts new ones, a tier deeper, on its empty neighbours. Once a completed room is deep enough,
 * the next room created becomes the boss room, whose completion finishes the grid.
 * m_finalRoomCreated keeps that room unique and is worked out from the rooms after a load.
 */
#include "game/hive/DynamicHiveGridConstructor.h"
#include "game/hive/HiveRandom.h"

#include "game/foundation/ExtMethods.h"
#include "game/foundation/Utils.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace Grimward {

DynamicHiveGridConstructor::DynamicHiveGridConstructor(std::string uid, std::string name, int length,
                                                       float requiredDPS)
    : TheHiveGrid(std::move(uid), std::move(name), length, requiredDPS) {}

DynamicHiveGridConstructor::DynamicHiveGridConstructor(const JSONNode& node) : TheHiveGrid(node) {
    // Runs in this constructor's body because a virtual call from the base constructor would not
    // reach this override. The rooms must be in m_hexGrid by now, as the flag is read from them.
    LoadGridSpecificJSON(node);
}

void DynamicHiveGridConstructor::LoadGridSpecificJSON(const JSONNode&) {
    // A saved run must not grow a second final room.
    m_finalRoomCreated =
        std::any_of(m_hexGrid.begin(), m_hexGrid.end(), [](const auto& hex) { return hex->finalHex; });
}

void DynamicHiveGridConstructor::CreateGrid() {
    // Reset along with the rooms; a flag left over from an earlier grid would keep the new one
    // from ever getting its final room.
    m_finalRoomCreated = false;
    m_hexGrid = HexGrid();
    m_hexGrid.Add(NewRoom(HexCoord(0, 0), HiveHexType::Enemy, 1));
}

// Only builds the room. Adding it to the grid is left to the caller, which lets UpdateGrid
// announce it first.
std::shared_ptr<HiveHex> DynamicHiveGridConstructor::NewRoom(HexCoord position, HiveHexType type,
                                                             int tier) const {
    auto hex = std::make_shared<HiveHex>(position, this);
    hex->SetType(type);
    hex->SetTier(tier);
    hex->SetState(HiveHexState::Available);
    return hex;
}

void DynamicHiveGridConstructor::UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) {
    // The first completion branches wider than later ones. The test expects the room just
    // completed to be counted already.
    const int base = m_completedHexCount == 1 ? 2 : 1;
    const int count = Random::Range(base, base + 2);
    // Only empty positions are offered, so existing rooms are not overwritten, and a completed
    // room with no empty neighbour adds nothing.
    const auto chosen = HiveRandom::TakeRandom(m_hexGrid.GetEmptyNeighbours(comlpetedHex->position), count);
    for (const HexCoord& position : chosen) {
        auto hex = NewRoom(position, RandomType(), comlpetedHex->tier + 1);
        // The map view hears of the room before the final-room decision and redraws it on
        // the update event that follows.
        OnHexCreated(hex);
        m_hexGrid.Add(hex);
        // With length 5, completing a tier 4 room makes the first new tier 5 room the boss,
        // replacing its random type; the others in the batch keep theirs. Using >= still lets a
        // deeper room create it when an earlier one had no space around it.
        if (comlpetedHex->tier >= m_length - 1 && !m_finalRoomCreated) {
            hex->SetFinalHex();
            hex->SetType(HiveHexType::Boss);
            m_finalRoomCreated = true;
        }
    }
}

bool DynamicHiveGridConstructor::IsGridCompleted() const {
    return FinalHexCompleted();
}

HiveHexType DynamicHiveGridConstructor::RandomType() {
    // Types and weights pair up by index, so they must be edited together. The weights add up to
    // 1.2, and PickRandom draws over their sum: Enemy comes up half the time, Elite a quarter,
    // Armory and Loot an eighth each. Boss is absent because UpdateGrid assigns it.
    static const std::vector<HiveHexType> types{HiveHexType::Enemy, HiveHexType::Elite, HiveHexType::Armory,
                                                HiveHexType::Loot};
    static const std::vector<float> weights{0.6f, 0.3f, 0.15f, 0.15f};
    return Utils::PickRandom(types, weights);
}

} // namespace Grimward
