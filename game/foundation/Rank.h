#pragma once
#include "game/Prelude.h"

#include "engine/json/JSONNode.h"

#include <string>
#include <vector>

namespace Grimward {

struct RankData {
    int XPRequired = 0;
    std::string name;
    int spriteId = 0;
};

// The ladder of military ranks, climbed by spending all experience held.
class Rank {
public:
    static constexpr int kRankCount = 70;

    Rank();

    std::vector<RankData> ranks;
    int currentRankId = 0;

    const RankData& currentRank() const { return ranks[static_cast<size_t>(currentRankId)]; }
    const RankData& nextRank() const;
    const std::string& name() const { return currentRank().name; }
    bool rankCapReached() const { return currentRankId == static_cast<int>(ranks.size()) - 1; }
    int playerXP() const;
    int totalXpToNextRank() const { return nextRank().XPRequired; }
    bool promotionAvailable() const { return playerXP() >= nextRank().XPRequired; }
    float nextRankProgress() const;

    // At most one rank per call; all experience held is spent.
    void Promote();

    JSONNode GetObjectJSON() const;
    void LoadFromJSON(const JSONNode& node);
};

} // namespace Grimward
