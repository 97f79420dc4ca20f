/*
 * Runs a crate slot from empty through waiting and unlocking to ready. The status is not stored
 * but derived from the crate, the started flag and the end time against the UTC clock, so time
 * passes without any update call. The static unlockingInProgressSlot ties the slots together:
 * starting claims it, and emptying, refilling or destroying the slot releases it.
 */
#include "game/arsenal/LootboxSlot.h"
#include "game/arsenal/LootboxManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ParseUtils.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

namespace Grimward {

LootboxSlot::~LootboxSlot() {
    // The static pointer would otherwise dangle and be dereferenced by the next
    // unlockingCanBeStarted.
    if (unlockingInProgressSlot == this) unlockingInProgressSlot = nullptr;
}

LootboxSlotStatus LootboxSlot::Status() const {
    if (!lootbox) return LootboxSlotStatus::Empty;
    if (!m_unlockingStarted) return LootboxSlotStatus::LootboxInSlot;
    if (m_unlockEndTime > Clock::UtcNow()) return LootboxSlotStatus::UnlockingInProgress;
    return LootboxSlotStatus::ReadyToBeOpened;
}

// Besides returning the status, this releases the shared pointer once the slot's own time has run
// out.
LootboxSlotStatus LootboxSlot::UpdateStatus() {
    const LootboxSlotStatus status = Status();
    if (status == LootboxSlotStatus::ReadyToBeOpened && unlockingInProgressSlot == this)
        unlockingInProgressSlot = nullptr;
    return status;
}

bool LootboxSlot::unlockingCanBeStarted() const {
    // Asks the other slot for its status, so a finished unlocking does not block a new one even if
    // its pointer was never released.
    return !unlockingInProgressSlot ||
           unlockingInProgressSlot->Status() != LootboxSlotStatus::UnlockingInProgress;
}

TimeSpan LootboxSlot::timeLeft() const {
    switch (Status()) {
    case LootboxSlotStatus::ReadyToBeOpened:
        return TimeSpan::Zero;
    case LootboxSlotStatus::UnlockingInProgress:
        return m_unlockEndTime - Clock::UtcNow();
    default:
        // A crate whose unlocking has not started reports its full duration, so forcing it open
        // costs the price of the whole wait.
        return lootbox ? lootbox->openingDuration : TimeSpan::Zero;
    }
}

Price LootboxSlot::forceOpenCost() const {
    return LootboxManager::GetForceOpenCost(timeLeft());
}

void LootboxSlot::SetLootbox(std::shared_ptr<const Lootbox> crate) {
    if (unlockingInProgressSlot == this) unlockingInProgressSlot = nullptr;
    lootbox = std::move(crate);
    m_unlockingStarted = false;
    m_unlockEndTime = DateTime::MaxValue;
}

void LootboxSlot::StartUnlocking() {
    if (!lootbox) {
        Debug::LogError("no lootbox to open");
        return;
    }
    if (!unlockingCanBeStarted()) {
        Debug::LogError("cant start unlocking");
        return;
    }
    m_unlockEndTime = Clock::UtcNow() + lootbox->openingDuration;
    m_unlockingStarted = true;
    unlockingInProgressSlot = this;
    // Saves after the fields are set, so that the profile holds the new end time.
    GameState::SaveProfile();
}

void LootboxSlot::ShowOpening() {
    if (showOpeningScreen) showOpeningScreen(lootbox);
}

bool LootboxSlot::ForceOpenLootbox() {
    if (!lootbox) return false;
    // Charging comes before any change, so a refused payment leaves the crate and its timer as
    // they were.
    if (!forceOpenCost().Charge()) return false;
    if (unlockingInProgressSlot == this) unlockingInProgressSlot = nullptr;
    ShowOpening();
    SetLootbox(nullptr);
    return true;
}

void LootboxSlot::OpenLootbox() {
    // The screen receives the crate from the slot, so it must be shown before the slot is emptied.
    // The status is not checked here; the caller decides when to open.
    ShowOpening();
    SetLootbox(nullptr);
}

JSONNode LootboxSlot::GetObjectJSON() const {
    if (!lootbox) return JSONNode(nullptr);
    JSONNode node = JSONNode::Object();
    node["lootboxType"] = std::string(EnumName(lootbox->type));
    node["unlockingEndTime"] = static_cast<double>(m_unlockEndTime.Ticks());
    node["unlockingStarted"] = m_unlockingStarted;
    return node;
}

void LootboxSlot::LoadFromJSON(const JSONNode& node) {
    if (node.IsNull()) return;
    const std::string typeName = node["lootboxType"].Value();
    const LootboxType type = ParseUtils::ParseEnum<LootboxType>(typeName);
    // The catalogue must exist before slots are loaded; without it the lookup gives null and the
    // slot is emptied.
    auto crate = GameState::LootboxManager ? GameState::LootboxManager->GetLootbox(type) : nullptr;
    if (!crate) {
        Debug::LogError("Saved crate slot holds " + typeName +
                        ", which is no crate of the catalogue; the slot stays empty");
        SetLootbox(nullptr);
        return;
    }
    // SetLootbox resets the flag and the end time, so the saved values are restored after it.
    SetLootbox(crate);
    m_unlockingStarted = node["unlockingStarted"].AsBool();
    m_unlockEndTime =
        m_unlockingStarted ? DateTime(node["unlockingEndTime"].AsLong(), DateTimeKind::Utc) : DateTime(0);
    // An unlocking that ended while the game was closed is already ready here and does not claim
    // the shared pointer.
    if (Status() == LootboxSlotStatus::UnlockingInProgress) unlockingInProgressSlot = this;
}

} // namespace Grimward
