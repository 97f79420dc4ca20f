/*
 * Answers questions about a fixed set of cargo ships and prices the cargo they can carry. The
 * counts and the nearest arrival are worked out afresh from the slots on each call, and asking a
 * slot for its status also moves a finished trip to Completed. GetItem() only fills in a cargo and
 * a trip length; sending the ship is left to the caller. Saving and loading pass through to the
 * slots, matched by array position.
 */
#include "game/missions/activities/RavenActivity.h"

#include "engine/core/Random.h"
#include "game/missions/activities/ITimeToRewardConverter.h"

#include <algorithm>

namespace Grimward {

RavenActivity::RavenActivity(std::shared_ptr<ITimeToRewardConverter> converter)
    : m_timeToRewardConverter(std::move(converter)) {
    for (auto& raven : ravens) raven = std::make_shared<RavenSlot>();
}

int RavenActivity::ravensAvailable() const {
    int count = 0;
    for (const auto& raven : ravens)
        if (raven->status() != RavenSlotStatus::InProgress) ++count;
    return count;
}

bool RavenActivity::cargoArrived() const {
    return std::any_of(ravens.begin(), ravens.end(),
                       [](const auto& raven) { return raven->status() == RavenSlotStatus::Completed; });
}

TimeSpan RavenActivity::nextETA() const {
    bool any = false;
    TimeSpan least = TimeSpan::Zero;
    for (const auto& raven : ravens) {
        if (raven->status() != RavenSlotStatus::InProgress) continue;
        const TimeSpan left = raven->timeLeft();
        // The flag marks the first ship under way, as the starting Zero would otherwise beat every
        // real time left. With trips of 40 and 15 minutes left, the result is 15.
        if (!any || left < least) least = left;
        any = true;
    }
    return least;
}

void RavenActivity::GetItem(int id, Item& item, TimeSpan& duration) const {
    const ITimeToRewardConverter& c = *m_timeToRewardConverter;
    switch (id) {
    case 0:
        item = c.GetCreditsReward(30);
        duration = TimeSpan::FromMinutes(1);
        return;
    case 1:
        item = c.GetWeaponXPReward(60);
        duration = TimeSpan::FromHours(1);
        return;
    case 2:
        item = c.GetMetalReward(60);
        duration = TimeSpan::FromHours(1);
        return;
    case 3:
        // Drawn anew on each call, so a caller that shows the amount must send that same Item.
        item = Item(ItemType::crystals, Random::Range(50, 200));
        duration = TimeSpan::FromHours(6);
        return;
    case 4:
        item = Item(ItemType::yellowEnergy, 5);
        duration = TimeSpan::FromHours(6);
        return;
    case 5:
        item = Item(ItemType::rareShards, Random::Range(10, 30));
        duration = TimeSpan::FromHours(6);
        return;
    default:
        item = c.GetCreditsReward(10);
        duration = TimeSpan::FromMinutes(1);
        return;
    }
}

JSONNode RavenActivity::GetObjectJSON() const {
    JSONNode array = JSONNode::Array();
    for (const auto& raven : ravens) array.Add(raven->GetObjectJSON());
    return array;
}

void RavenActivity::LoadFromJSON(const JSONNode& node) {
    if (!node.IsArray()) return;
    for (int i = 0; i < shipsCount && i < node.Count(); ++i) {
        const JSONNode& ship = node[i];
        if (ship.IsNull()) continue;
        ravens[size_t(i)]->LoadFromJSON(ship);
    }
}

} // namespace Grimward
