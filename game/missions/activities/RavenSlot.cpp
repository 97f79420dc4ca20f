/*
 * Drives one ship through launch, wall-clock trip and payout. SendRaven() stores the cargo with an
 * absolute UTC end time, status() turns a passed end time into Completed when somebody asks, and
 * ClaimReward() pays and frees the ship. No timer runs here, so a trip goes on while the game is
 * closed. Launch and payout each save the profile at once.
 */
#include "game/missions/activities/RavenSlot.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/Profile.h"
#include "game/app/UI.h"

#include <cstdint>

namespace Grimward {

RavenSlotStatus RavenSlot::status() {
    UpdateStatus();
    return m_status;
}

TimeSpan RavenSlot::timeLeft() const {
    return ExtMethods::TimeFromNow(m_endTime);
}

void RavenSlot::UpdateStatus() {
    // The comparison is strict: at the exact end time the ship still counts as under way.
    if (m_status == RavenSlotStatus::InProgress && m_endTime < Clock::UtcNow())
        m_status = RavenSlotStatus::Completed;
}

void RavenSlot::SendRaven(const Item& item, TimeSpan duration) {
    m_item = item;
    m_endTime = Clock::UtcNow() + duration;
    m_status = RavenSlotStatus::InProgress;
    GameState::SaveProfile();
}

void RavenSlot::ClaimReward() {
    if (status() != RavenSlotStatus::Completed) return;
    // The ship is freed before the payout, so a second claim, even one made from inside these
    // calls, fails the check above.
    m_status = RavenSlotStatus::ReadyToLaunch;
    if (GameState::profile && GameState::profile->inventory) GameState::profile->inventory->Add(m_item);
    UI::ShowItem(m_item);
    GameState::SaveProfile();
}

JSONNode RavenSlot::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["ravenStatus"] = std::string(EnumName(m_status));
    // A ship at home writes its status alone; the loader asks for the trip fields only with
    // another status.
    if (m_status != RavenSlotStatus::ReadyToLaunch) {
        node["missionEndTime"] = static_cast<double>(m_endTime.Ticks());
        node["itemType"] = std::string(EnumName(m_item.itemType));
        node["itemAmount"] = m_item.amount;
    }
    return node;
}

void RavenSlot::LoadFromJSON(const JSONNode& node) {
    m_status = ParseUtils::ParseEnum<RavenSlotStatus>(node["ravenStatus"].Value());
    if (m_status != RavenSlotStatus::ReadyToLaunch) {
        const bool hasTime =
            ExtMethods::KeyExist(node, "missionEndTime") && node["missionEndTime"].AsDouble() > 0;
        const ItemType type = ExtMethods::KeyExist(node, "itemType")
                                  ? ParseUtils::ParseEnum<ItemType>(node["itemType"].Value())
                                  : ItemType::none;
        const int amount = node["itemAmount"].AsInt();
        // A ship that cannot say when it arrives or what it carries would pay nothing: free it.
        if (!hasTime || type == ItemType::none || amount <= 0) {
            Debug::LogWarning("Cargo ship without a complete trip in the save; it is ready to launch again");
            m_status = RavenSlotStatus::ReadyToLaunch;
            m_item = Item();
            m_endTime = DateTime();
        } else {
            m_endTime = DateTime(node["missionEndTime"].AsLong(), DateTimeKind::Utc);
            m_item = Item(type, amount);
        }
    }
    // A trip that ended while the game was closed becomes Completed right at load.
    UpdateStatus();
}

} // namespace Grimward
