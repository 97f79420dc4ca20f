#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/ResolvedReward.h"
#include "game/foundation/Reward.h"

#include "engine/json/JSONNode.h"

#include <memory>
#include <vector>

namespace Grimward {

// The rewards one occasion grants together, optionally with the next crate of the crate cycle.
class RewardContainer {
public:
    RewardContainer() = default;
    explicit RewardContainer(std::shared_ptr<Reward> reward);
    explicit RewardContainer(std::vector<std::shared_ptr<Reward>> rewards) : reward(std::move(rewards)) {}

    void AddReward(std::shared_ptr<Reward> r) { reward.push_back(std::move(r)); }
    void Add(const RewardContainer& other);
    // The first reward; the list must not be empty.
    const std::shared_ptr<Reward>& firstItem() const;

    // Grants everything anew on every call.
    ResolvedReward ResolveReward() const;
    int AmountOf(ItemType type) const;
    bool HasItem(ItemType type) const;

    JSONNode GetObjectJSON() const; // {"cycleLootbox", "rewards"}
    void LoadObjectFromJSON(const JSONNode& node);
    void debug_log_data() const {}

    std::vector<std::shared_ptr<Reward>> reward;
    bool cycleLootbox = false;
};

} // namespace Grimward
