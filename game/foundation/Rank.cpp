/*
 * Keeps a fixed ladder of ranks and moves the player up it in exchange for experience. This object
 * stores the index of the current rank, while the experience is read from the inventory of
 * GameState::profile, so that profile must be in place before progress or promotion is asked for.
 * Promote() empties the held experience, which makes each threshold a separate price and not a
 * running total. The index alone is saved, and loading forces it back into the table.
 */
#include "game/foundation/Rank.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Grimward {

// Table order is rank order, and saves hold a position in it, so inserting or removing an entry in
// the middle changes the rank of existing players. Each number is what it takes to enter that rank
// from the one before: 100 for index 1, then a fresh 120 for index 2. The cap follows from the
// table's size, here 70 entries with 69 as the last index.
Rank::Rank()
    : ranks{
          {0, "Private I", 1},
          {100, "Private II", 1},
          {120, "Private III", 1},
          {130, "Private First Class I", 2},
          {145, "Private First Class II", 2},
          {160, "Private First Class III", 2},
          {175, "Specialist I", 3},
          {195, "Specialist II", 3},
          {215, "Specialist III", 3},
          {235, "Corporal I", 4},
          {260, "Corporal II", 4},
          {285, "Corporal III", 4},
          {315, "Sergeant I", 5},
          {345, "Sergeant II", 5},
          {380, "Sergeant III", 5},
          {420, "Staff Sergeant I", 6},
          {460, "Staff Sergeant II", 6},
          {505, "Staff Sergeant III", 6},
          {555, "Sergeant First Class I", 7},
          {610, "Sergeant First Class II", 7},
          {675, "Sergeant First Class III", 7},
          {740, "Master Sergeant I", 8},
          {815, "Master Sergeant II", 8},
          {895, "Master Sergeant III", 8},
          {985, "First Sergeant I", 9},
          {1080, "First Sergeant II", 9},
          {1190, "First Sergeant III", 9},
          {1310, "Sergeant Major I", 10},
          {1445, "Sergeant Major II", 10},
          {1585, "Sergeant Major III", 10},
          {1745, "Command Sergeant Major I", 11},
          {1920, "Command Sergeant Major II", 11},
          {2111, "Command Sergeant Major III", 11},
          {2325, "2nd Lieutenant I", 12},
          {2555, "2nd Lieutenant II", 12},
          {2810, "2nd Lieutenant III", 12},
          {3090, "1st Lieutenant I", 13},
          {3400, "1st Lieutenant II", 13},
          {3740, "1st Lieutenant III", 13},
          {4115, "Captain I", 14},
          {4525, "Captain II", 14},
          {4980, "Captain III", 14},
          {5475, "Major I", 15},
          {6025, "Major II", 15},
          {6625, "Major III", 15},
          {7290, "Lieutenant Colonel I", 16},
          {8020, "Lieutenant Colonel II", 16},
          {8820, "Lieutenant Colonel III", 16},
          {9700, "Lieutenant Colonel IV", 16},
          {10670, "Colonel I", 17},
          {11740, "Colonel II", 17},
          {12910, "Colonel III", 17},
          {14200, "Colonel IV", 17},
          {15620, "Brigadier General I", 18},
          {17190, "Brigadier General II", 18},
          {18900, "Brigadier General III", 18},
          {20800, "Brigadier General IV", 18},
          {22870, "Major General I", 19},
          {25160, "Major General II", 19},
          {27680, "Major General III", 19},
          {30450, "Major General IV", 19},
          {33500, "Lieutenant General I", 20},
          {36850, "Lieutenant General II", 20},
          {40500, "Lieutenant General III", 20},
          {44600, "Lieutenant General IV", 20},
          {49000, "General I", 21},
          {54000, "General II", 21},
          {59500, "General III", 21},
          {65300, "General IV", 21},
          {72000, "Commander", 22},
      } {}

const RankData& Rank::nextRank() const {
    // The top rank has no successor, so it stands in for its own next rank and the index + 1 below
    // stays inside the table.
    if (rankCapReached()) return currentRank();
    return ranks[static_cast<size_t>(currentRankId + 1)];
}

int Rank::playerXP() const {
    return GameState::profile->inventory->AmountOf(ItemType::xp);
}

float Rank::nextRankProgress() const {
    const float required = static_cast<float>(nextRank().XPRequired);
    // Guards the division. In this table just the first entry needs 0, and nextRank() does not
    // return that one.
    if (required <= 0) return 1.0f;
    // With 90 held and 120 needed this gives 0.75; holding 300 is cut to 1.
    return std::clamp(static_cast<float>(playerXP()) / required, 0.0f, 1.0f);
}

void Rank::Promote() {
    if (rankCapReached()) return;
    if (playerXP() < nextRank().XPRequired) return;
    // Takes everything held, not just the threshold: with 150 held and 100 needed, the other 50 do
    // not carry over to the next rank.
    GameState::profile->inventory->Remove(ItemType::xp, playerXP());
    ++currentRankId;
    // Saving comes last so that the spent experience and the new rank are stored together.
    GameState::SaveProfile();
}

JSONNode Rank::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["rank"] = currentRankId;
    return node;
}

void Rank::LoadFromJSON(const JSONNode& node) {
    const int saved = node["rank"].AsInt();
    // An index beyond the ladder would read past the table.
    currentRankId = std::clamp(saved, 0, static_cast<int>(ranks.size()) - 1);
    if (saved != currentRankId)
        Debug::LogWarning("Saved rank " + std::to_string(saved) + " is off the rank ladder");
}

} // namespace Grimward
