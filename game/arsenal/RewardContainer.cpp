/*
 * Grants a list of rewards as one, answers questions about them and stores them as JSON. Resolving
 * passes one result object through the rewards in list order and may attach a cycle crate at the
 * end. Loading replaces the list with rewards that RewardParser builds from the saved objects.
 */
#include "game/arsenal/RewardContainer.h"
#include "game/arsenal/LootboxManager.h"
#include "game/app/GameState.h"
#include "game/arsenal/RewardParser.h"

#include <stdexcept>

namespace Grimward {

RewardContainer::RewardContainer(std::shared_ptr<Reward> r) {
    reward.push_back(std::move(r));
}

void RewardContainer::Add(const RewardContainer& other) {
    // A copy first: other may be this container.
    const std::vector<std::shared_ptr<Reward>> rewards = other.reward;
    reward.insert(reward.end(), rewards.begin(), rewards.end());
    // Once either side asks for the crate, the merged container does; two requests still mean one
    // crate.
    cycleLootbox = cycleLootbox || other.cycleLootbox;
}

const std::shared_ptr<Reward>& RewardContainer::firstItem() const {
    if (reward.empty()) throw std::logic_error("RewardContainer::firstItem of an empty container");
    return reward.front();
}

ResolvedReward RewardContainer::ResolveReward() const {
    ResolvedReward result;
    for (const auto& r : reward) r->ResolveReward(result);
    if (cycleLootbox && GameState::LootboxManager)
        result.cycleLootbox = GameState::LootboxManager->GetCycleLootbox();
    return result;
}

// Reads the first matching ItemReward and does not sum: entries of 100 and 50 credits give 100.
// Other reward kinds are passed over, so HasItem can be true while this returns 0.
int RewardContainer::AmountOf(ItemType type) const {
    for (const auto& r : reward)
        if (auto item = std::dynamic_pointer_cast<ItemReward>(r); item && item->itemType == type)
            return item->minAmount();
    return 0;
}

bool RewardContainer::HasItem(ItemType type) const {
    for (const auto& r : reward)
        if (r->itemType == type) return true;
    return false;
}

JSONNode RewardContainer::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["cycleLootbox"] = cycleLootbox;
    JSONNode rewards = JSONNode::Array();
    for (const auto& r : reward) rewards.Add(r->GetObjectJSON());
    node["rewards"] = rewards;
    return node;
}

void RewardContainer::LoadObjectFromJSON(const JSONNode& node) {
    cycleLootbox = node["cycleLootbox"].AsBool();
    reward.clear();
    const JSONNode& rewards = node["rewards"];
    for (int i = 0; i < rewards.Count(); ++i)
        reward.push_back(RewardParser::CreateRewardFromJSON(rewards[i]));
}

} // namespace Grimward
