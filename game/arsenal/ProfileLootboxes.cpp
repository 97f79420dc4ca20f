/*
 * Fills the first empty crate slot and saves or loads the slots by position, so their order is
 * part of the saved form.
 */
#include "game/arsenal/ProfileLootboxes.h"

namespace Grimward {

// Gives each position its slot object, which the other methods then dereference without a check.
ProfileLootboxes::ProfileLootboxes() {
    for (auto& slot : lootboxSlots) slot = std::make_unique<LootboxSlot>();
}

LootboxSlot* ProfileLootboxes::GetNextEmptySlot() const {
    for (const auto& slot : lootboxSlots)
        if (slot->UpdateStatus() == LootboxSlotStatus::Empty) return slot.get();
    return nullptr;
}

bool ProfileLootboxes::AddLootboxToSlot(std::shared_ptr<const Lootbox> crate) {
    LootboxSlot* slot = GetNextEmptySlot();
    // With no slot empty, the crate is not stored.
    if (!slot) return false;
    slot->SetLootbox(std::move(crate));
    return true;
}

JSONNode ProfileLootboxes::GetObjectJSON() const {
    JSONNode array = JSONNode::Array();
    for (const auto& slot : lootboxSlots) array.Add(slot->GetObjectJSON());
    return array;
}

void ProfileLootboxes::LoadFromJSON(const JSONNode& node) {
    for (int i = 0; i < kSlots; ++i) lootboxSlots[static_cast<size_t>(i)]->LoadFromJSON(node[i]);
}

} // namespace Grimward
