#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/Item.h"

namespace Grimward {

enum class RavenSlotStatus { ReadyToLaunch = 0, InProgress = 1, Completed = 2 };

template <> struct EnumNames<RavenSlotStatus> {
    static constexpr EnumMember<RavenSlotStatus> members[] = {
        {RavenSlotStatus::ReadyToLaunch, "ReadyToLaunch"},
        {RavenSlotStatus::InProgress, "InProgress"},
        {RavenSlotStatus::Completed, "Completed"},
    };
};

// One cargo ship: sent with a cargo on a wall-clock trip, collected once it has arrived.
class RavenSlot {
public:
    // Refreshes first: an arrival that passed while nobody looked reads as Completed.
    RavenSlotStatus status();
    TimeSpan timeLeft() const;
    void UpdateStatus();
    void SendRaven(const Item& item, TimeSpan duration);
    // Pays the cargo once; does nothing unless the ship has arrived.
    void ClaimReward();

    const Item& item() const { return m_item; }
    DateTime endTime() const { return m_endTime; }

    // {"ravenStatus": name, "missionEndTime": ticks, "itemType": name, "itemAmount": n}
    JSONNode GetObjectJSON() const;
    void LoadFromJSON(const JSONNode& node);

private:
    RavenSlotStatus m_status = RavenSlotStatus::ReadyToLaunch;
    DateTime m_endTime;
    Item m_item;
};

} // namespace Grimward
