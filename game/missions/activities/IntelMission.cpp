/*
 * Rolls, runs and stores a single timed mission. Its status moves from Ready through InProgress
 * and Completed to Claimed, and the end time set at the start decides when it is complete. No
 * timer drives this: GetStatus compares the clock each time it is asked. The JSON constructor
 * reads back the keys that GetObjectJSON writes.
 */
#include "game/missions/activities/IntelMission.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/Utils.h"

#include <cmath>

namespace Grimward {

IntelMission::IntelMission(int /*tier*/) {
    static const std::vector<Item> kRewards = {Item(ItemType::credits, 100), Item(ItemType::weaponXP, 100),
                                               Item(ItemType::crystals, 10)};
    // The weights add up to 120, so credits come up in about 60/120 of the draws, weapon XP in
    // 40/120 and crystals in 20/120.
    static const std::vector<float> kWeights = {60, 40, 20};
    reward = Utils::PickRandom(kRewards, kWeights);
    // A draw exactly on the weights' sum picks nothing: the first candidate stands in.
    if (reward.itemType == ItemType::none) reward = kRewards.front();
    const auto tags = Utils::GetEnumValues<WeaponTag>();
    requiredWeaponTags = {tags[size_t(Random::Range(0, int(tags.size())))]};
    duration = Random::value() > 0.5f ? TimeSpan::FromHours(1) : TimeSpan::FromHours(2);
}

IntelMission::IntelMission(const JSONNode& node) {
    duration = TimeSpan(node["duration"].AsLong());
    // The stored ticks are UTC because the end time is compared with Clock::UtcNow.
    m_endTime = DateTime(node["endTime"].AsLong(), DateTimeKind::Utc);
    status = ParseUtils::ParseEnum<IntelMissionStatus>(node["status"].Value());
    reward = Item(ParseUtils::ParseEnum<ItemType>(node["rewardType"].Value()), node["rewardAmount"].AsInt());
    const JSONNode tags = node["requiredWeaponTags"];
    for (int i = 0; tags.IsArray() && i < tags.Count(); ++i)
        requiredWeaponTags.push_back(ParseUtils::ParseEnum<WeaponTag>(tags[i].Value()));
    weaposRequired = node["weaposRequired"].AsInt();
}

void IntelMission::StartMission() {
    // Without this guard a second start would push the end time of a running mission back.
    if (status != IntelMissionStatus::Ready) return;
    status = IntelMissionStatus::InProgress;
    m_endTime = Clock::UtcNow() + duration;
}

// Completion is recorded here on demand, so callers need this method and not the status field,
// which can still say InProgress after the time is up.
IntelMissionStatus IntelMission::GetStatus() {
    if (status == IntelMissionStatus::InProgress && m_endTime <= Clock::UtcNow())
        status = IntelMissionStatus::Completed;
    return status;
}

// Turns negative once the end time has passed.
TimeSpan IntelMission::timeleft() const {
    return m_endTime - Clock::UtcNow();
}

void IntelMission::RewardClaimed() {
    status = IntelMissionStatus::Claimed;
}

int IntelMission::durationHours() const {
    return static_cast<int>(std::lround(duration.TotalHours()));
}

JSONNode IntelMission::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["duration"] = static_cast<double>(duration.Ticks());
    node["endTime"] = static_cast<double>(m_endTime.Ticks());
    // Enums are saved by name and parsed back by name, so renaming a member breaks stored data
    // while reordering does not.
    node["status"] = std::string(EnumName(status));
    node["rewardType"] = std::string(EnumName(reward.itemType));
    node["rewardAmount"] = reward.amount;
    JSONNode tags = JSONNode::Array();
    for (WeaponTag tag : requiredWeaponTags) tags.Add(JSONNode(std::string(EnumName(tag))));
    node["requiredWeaponTags"] = tags;
    node["weaposRequired"] = weaposRequired;
    return node;
}

} // namespace Grimward
