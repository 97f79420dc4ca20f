#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/Item.h"

#include <vector>

namespace Grimward {

enum class IntelMissionStatus { Ready = 0, InProgress = 1, Completed = 2, Claimed = 3 };

template <> struct EnumNames<IntelMissionStatus> {
    static constexpr EnumMember<IntelMissionStatus> members[] = {
        {IntelMissionStatus::Ready, "Ready"},
        {IntelMissionStatus::InProgress, "InProgress"},
        {IntelMissionStatus::Completed, "Completed"},
        {IntelMissionStatus::Claimed, "Claimed"},
    };
};

// One timed intel mission: two weapons away for one or two hours of wall-clock time.
class IntelMission {
public:
    explicit IntelMission(int tier);
    explicit IntelMission(const JSONNode& node);

    TimeSpan duration;
    IntelMissionStatus status = IntelMissionStatus::Ready;
    Item reward;
    std::vector<WeaponTag> requiredWeaponTags;
    int weaposRequired = 2;

    void StartMission();
    IntelMissionStatus GetStatus();
    TimeSpan timeleft() const;
    void RewardClaimed();
    // Duration in whole hours, as the marker shows it.
    int durationHours() const;

    JSONNode GetObjectJSON() const;

private:
    DateTime m_endTime;
};

} // namespace Grimward
