/*
 * Sells a fund that pays crystals for finished campaign acts. The offer starts in the first
 * session on a five-day clock; EnableSpecial marks it purchased and moves it from the clock to a
 * condition, so from then on it ends through the claimed flags. Those flags drive the badge, the
 * claims and the end, and together with the purchase they are all that this kind saves.
 */
#include "game/meta/SpecialCrystalFund.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Statistic.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"

#include <algorithm>

namespace Grimward {

SpecialCrystalFund::SpecialCrystalFund()
    : Special("CrystalFund", "CrystalFundToggle", "CrystalFundPanel", SpecialExpirationType::Duration,
              TimeSpan::FromDays(5)) {
    // Both tables are read by tier index: tier 4, for instance, pays 3600 crystals for act 9.
    static constexpr std::array<int, kTiers> kActs = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
    static constexpr std::array<int, kTiers> kCrystals = {2700, 2700, 2700, 2700, 3600,
                                                          3600, 5400, 5400, 8100, 8100};
    for (int i = 0; i < kTiers; ++i) {
        rewardedAct[size_t(i)] = kActs[size_t(i)];
        reward[size_t(i)] = Item(ItemType::crystals, kCrystals[size_t(i)]);
    }
}

int SpecialCrystalFund::completedActs() const {
    if (!GameState::Activities || !GameState::Activities->campaign) return 0;
    // The act at actIndex is still being played, so it is not counted: an actIndex of 4 gives 3
    // completed acts, which opens the tiers for acts 1 and 3. The lower bound keeps an index of 0
    // from giving -1.
    return std::max(0, GameState::Activities->campaign->actIndex - 1);
}

bool SpecialCrystalFund::allRewardsClaimed() const {
    return std::all_of(rewardsClaimed.begin(), rewardsClaimed.end(), [](bool claimed) { return claimed; });
}

bool SpecialCrystalFund::CanBeStarted() const {
    // From the second session on this is false, so a fund that has ended does not start again
    // then.
    return Statistic::GetValue("totalSessions") == 1;
}

bool SpecialCrystalFund::TierRewardAvailable(int tier) const {
    if (tier < 0 || tier >= kTiers) return false;
    return !rewardsClaimed[size_t(tier)] && completedActs() >= rewardedAct[size_t(tier)];
}

void SpecialCrystalFund::Update(bool forceNotify) {
    // A purchased fund asks for attention whenever a tier can be claimed; before the purchase only
    // a forced update does. Nothing here clears the flag.
    if (purchased) {
        for (int tier = 0; tier < kTiers; ++tier)
            if (TierRewardAvailable(tier)) notify = true;
    } else if (forceNotify) {
        notify = true;
    }
}

bool SpecialCrystalFund::Claim(int tier) {
    if (!purchased || tier < 0 || tier >= kTiers || rewardsClaimed[size_t(tier)]) return false;
    rewardsClaimed[size_t(tier)] = true;
    if (GameState::profile && GameState::profile->inventory)
        GameState::profile->inventory->Add(reward[size_t(tier)]);
    return true;
}

void SpecialCrystalFund::EnableSpecial(const std::function<void(bool)>& callback) {
    purchased = true;
    // Taken, the fund no longer runs out: it ends once every tier is claimed.
    expirationType = SpecialExpirationType::Condition;
    // The save comes after both changes, so it records the purchase together with the new way of
    // ending.
    GameState::SaveProfile();
    if (callback) callback(true);
}

JSONNode SpecialCrystalFund::GetSpecialJSON() const {
    JSONNode node = JSONNode::Object();
    node["purchased"] = purchased;
    JSONNode claimed = JSONNode::Array();
    // Flags are stored by position alone, so reordering the tiers would attach old claims to other
    // rewards.
    for (bool c : rewardsClaimed) claimed.Add(JSONNode(c));
    node["rewardsClaimed"] = std::move(claimed);
    return node;
}

void SpecialCrystalFund::LoadSpecialFromJSON(const JSONNode& node) {
    purchased = node["purchased"].AsBool();
    rewardsClaimed.fill(false);
    const std::vector<JSONNode> saved = node["rewardsClaimed"].Children();
    for (size_t i = 0; i < saved.size() && i < rewardsClaimed.size(); ++i)
        rewardsClaimed[i] = saved[i].AsBool();
}

} // namespace Grimward
