#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Lootbox.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/Price.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"

#include <functional>
#include <memory>

namespace Grimward {

enum class LootboxSlotStatus : int {
    Empty = 0,
    LootboxInSlot = 1,
    UnlockingInProgress = 2,
    ReadyToBeOpened = 3
};

template <> struct EnumNames<LootboxSlotStatus> {
    static constexpr EnumMember<LootboxSlotStatus> members[] = {
        {LootboxSlotStatus::Empty, "Empty"},
        {LootboxSlotStatus::LootboxInSlot, "LootboxInSlot"},
        {LootboxSlotStatus::UnlockingInProgress, "UnlockingInProgress"},
        {LootboxSlotStatus::ReadyToBeOpened, "ReadyToBeOpened"},
    };
};

// One of the profile's four crate slots; one slot at a time unlocks over real UTC time.
class LootboxSlot {
public:
    // The one slot whose unlocking runs, shared by all slots.
    static inline LootboxSlot* unlockingInProgressSlot = nullptr;
    // Shows the crate-opening screen; the crate screens set it.
    static inline std::function<void(std::shared_ptr<const Lootbox>)> showOpeningScreen;

    LootboxSlot() = default;
    ~LootboxSlot();
    LootboxSlot(const LootboxSlot&) = delete;
    LootboxSlot& operator=(const LootboxSlot&) = delete;

    LootboxSlotStatus UpdateStatus();
    bool unlockingCanBeStarted() const;
    TimeSpan timeLeft() const;
    Price forceOpenCost() const;

    void SetLootbox(std::shared_ptr<const Lootbox> crate);
    void StartUnlocking();
    bool ForceOpenLootbox();
    void OpenLootbox();

    // null for an empty slot, else {"lootboxType","unlockingEndTime","unlockingStarted"}.
    JSONNode GetObjectJSON() const;
    void LoadFromJSON(const JSONNode& node);

    std::shared_ptr<const Lootbox> lootbox;
    bool m_unlockingStarted = false;
    DateTime m_unlockEndTime = DateTime::MaxValue;

private:
    LootboxSlotStatus Status() const;
    void ShowOpening();
};

} // namespace Grimward
