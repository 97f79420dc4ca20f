/*
 * Keeps the profile's crates in a fixed row of slots that are built with the object and saved in
 * order.
 */
#pragma once
#include "game/Prelude.h"
#include "game/arsenal/LootboxSlot.h"

#include "engine/json/JSONNode.h"

#include <array>
#include <memory>

namespace Grimward {

// The profile's four crate slots.
class ProfileLootboxes {
public:
    static constexpr int kSlots = 4;

    ProfileLootboxes();

    bool lootboxSlotAvailable() const { return GetNextEmptySlot() != nullptr; }
    // Null when no slot is empty; the slot stays owned here.
    LootboxSlot* GetNextEmptySlot() const;
    bool AddLootboxToSlot(std::shared_ptr<const Lootbox> crate);

    JSONNode GetObjectJSON() const; // profile key "lootboxSlots"
    void LoadFromJSON(const JSONNode& node);

    std::array<std::unique_ptr<LootboxSlot>, kSlots> lootboxSlots;
};

} // namespace Grimward
