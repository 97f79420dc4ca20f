/*
 * Follows crates from the drop cycle through slots and unlocking to the items rolled.
 * LootboxManager hands out types in a fixed repeating order and resolves a type to its shared
 * Lootbox. A LootboxSlot holds one crate, counts its time on Clock and changes state when
 * UpdateStatus is called. All slots share the static unlockingInProgressSlot, so one unlocking
 * blocks the others until it finishes or is forced open. Progress and slots are saved as JSON and
 * must come back in the same state.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/LootboxSlot.h"
#include "game/arsenal/ProfileLootboxes.h"

#include "engine/core/Clock.h"

namespace Grimward::Testing {

class LootboxTest : public ArsenalTest {
protected:
    LootboxManager& manager() { return *GameState::LootboxManager; }
    std::shared_ptr<const Lootbox> Crate(LootboxType type) { return manager().GetLootbox(type); }
};

TEST_F(LootboxTest, CycleOrderAndWrap) {
    const auto& cycle = manager().lootboxCycle;
    // The four counts add up to 100, which makes each type's count its percentage of the cycle.
    EXPECT_EQ(std::count(cycle.begin(), cycle.end(), LootboxType::Common), 75);
    EXPECT_EQ(std::count(cycle.begin(), cycle.end(), LootboxType::Rare), 22);
    EXPECT_EQ(std::count(cycle.begin(), cycle.end(), LootboxType::Epic), 2);
    EXPECT_EQ(std::count(cycle.begin(), cycle.end(), LootboxType::Giant), 1);
    std::vector<LootboxType> got;
    // One draw more than the cycle holds: the last one returns entry 0 again and leaves the
    // position at 1.
    for (int i = 0; i < 101; ++i) got.push_back(manager().GetCycleLootbox()->type);
    EXPECT_EQ(got[2], LootboxType::Rare);
    EXPECT_EQ(got[47], LootboxType::Giant);
    EXPECT_EQ(got[100], LootboxType::Common);
    EXPECT_EQ(manager().cyclePosition, 1);
    // Each refusal steps back one place, from 1 to 0 and then round to 99.
    manager().CycleLootboxRefused();
    manager().CycleLootboxRefused();
    EXPECT_EQ(manager().cyclePosition, 99);

    JSONNode saved = manager().GetObjectJSON();
    EXPECT_EQ(saved.ToString(), R"({"lootboxCyclePosition":99})");
    LootboxManager restored;
    restored.LoadFromJSON(saved);
    // Looking at the next type does not advance the position. Entry 99, the last in the cycle, is
    // Rare.
    EXPECT_EQ(restored.GetNextCycleLootboxType(), LootboxType::Rare);
    // A save without the key resets the position to 0 instead of keeping the 99 loaded before.
    restored.LoadFromJSON(JSONNode::Parse("{}"));
    EXPECT_EQ(restored.cyclePosition, 0);
}

TEST_F(LootboxTest, ForceOpenPrices) {
    struct Case {
        LootboxType type;
        int crystals;
    };
    // The price follows the unlocking time at one crystal for ten minutes: 180 minutes cost 18 and
    // 720 cost 72. A crate that needs no time costs nothing.
    for (const Case c :
         {Case{LootboxType::Common, 18}, Case{LootboxType::Rare, 48}, Case{LootboxType::Epic, 72},
          Case{LootboxType::Giant, 72}, Case{LootboxType::Legendary, 144}, Case{LootboxType::Free, 0}}) {
        // The slot has not started unlocking, so the whole time is charged.
        LootboxSlot slot;
        slot.SetLootbox(Crate(c.type));
        EXPECT_EQ(slot.forceOpenCost().AmountOf(ItemType::crystals), c.crystals) << EnumName(c.type);
    }
    // 179 minutes and a second make 17.9 tens of minutes and still cost 18, so the remainder is
    // not dropped.
    EXPECT_EQ(LootboxManager::GetForceOpenCost(TimeSpan(2, 59, 1)).AmountOf(ItemType::crystals), 18);
    EXPECT_EQ(Crate(LootboxType::Store2)->subtitle(), "PREMIUM CRATE");
    EXPECT_EQ(Crate(LootboxType::Giant)->subtitle(), "WEAPON CRATE");
    // A type with no entry in the catalogue gives null, which callers have to check for.
    EXPECT_EQ(Crate(LootboxType::Tutorial), nullptr);
}

TEST(LootboxRoll, CommonCardStacks) {
    struct Case {
        int n;
        float v;
        std::vector<int> stacks;
    };
    // Small counts pick a fixed split by v, larger ones are cut into shares: 219 gives 77 + 110 +
    // 32. The second stack stays in the list even at zero, as in {5, 0}, while a third appears
    // only when cards are left over. With five cards, v = 0.25 lies on the edge between {5, 0} and
    // {4, 1} and gives {2, 2, 1}, the same as 0.9.
    const Case cases[] = {
        {5, 0.1f, {5, 0}},    {5, 0.3f, {4, 1}},    {5, 0.6f, {3, 1, 1}}, {5, 0.25f, {2, 2, 1}},
        {5, 0.9f, {2, 2, 1}}, {4, 0.1f, {2, 1, 1}}, {4, 0.9f, {3, 1}},    {4, 0.5f, {4, 0}},
        {3, 0.6f, {3, 0}},    {3, 0.5f, {2, 1}},    {9, 0.5f, {4, 5}},    {219, 0.5f, {77, 110, 32}},
        {0, 0.5f, {0, 0}},    {-2, 0.5f, {0, -1}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lootbox::SplitCommonCards(c.n, c.v), c.stacks) << c.n << " " << c.v;
}

TEST_F(LootboxTest, RollDrawsOwnedModelsOnly) {
    // Nothing owned: credits and crystals only, and a log line per stack.
    const ItemsCollection empty = Crate(LootboxType::Rare)->OpenLootbox(0);
    EXPECT_GE(empty.AmountOf(ItemType::credits), 50);
    EXPECT_LE(empty.AmountOf(ItemType::credits), 70);
    for (const Item& item : empty) EXPECT_FALSE(item.isWeapon());
    EXPECT_TRUE(log().Contains("cant find weapon"));

    WeaponManager::AddWeapon(ItemType::w_pistol01);  // Common
    WeaponManager::AddWeapon(ItemType::w_assault01); // Rare
    // The roll is random, so it is repeated; the weapon counts must hold every time while the
    // crystals may vary.
    for (int i = 0; i < 20; ++i) {
        const ItemsCollection roll = Crate(LootboxType::Rare)->OpenLootbox(0);
        // With one Common model owned, all Common stacks land on it and add up to 9, and the
        // single Rare card goes to the only Rare model.
        EXPECT_EQ(roll.AmountOf(ItemType::w_pistol01), 9);
        EXPECT_EQ(roll.AmountOf(ItemType::w_assault01), 1);
        const int crystals = roll.AmountOf(ItemType::crystals);
        EXPECT_TRUE(crystals == 0 || crystals == 2 || crystals == 3);
    }
    // Neither owned model is Legendary, and this crate does not fall back to their rarities.
    const ItemsCollection legendary = Crate(LootboxType::Legendary)->OpenLootbox(0);
    EXPECT_EQ(legendary.AmountOf(ItemType::credits), 0);
    for (const Item& item : legendary) EXPECT_FALSE(item.isWeapon());
}

TEST_F(LootboxTest, SlotStatusMachineOnTheClock) {
    ProfileLootboxes slots;
    EXPECT_TRUE(slots.lootboxSlotAvailable());
    LootboxSlot& first = *slots.lootboxSlots[0];
    LootboxSlot& second = *slots.lootboxSlots[1];
    ASSERT_TRUE(slots.AddLootboxToSlot(Crate(LootboxType::Common)));
    ASSERT_TRUE(slots.AddLootboxToSlot(Crate(LootboxType::Free)));
    EXPECT_EQ(first.UpdateStatus(), LootboxSlotStatus::LootboxInSlot);
    // Before unlocking starts, the time left is the crate's full time.
    EXPECT_EQ(first.timeLeft(), TimeSpan::FromMinutes(180));

    first.StartUnlocking();
    EXPECT_EQ(first.UpdateStatus(), LootboxSlotStatus::UnlockingInProgress);
    EXPECT_EQ(LootboxSlot::unlockingInProgressSlot, &first);
    // The first slot holds the shared pointer, so this call only logs and the second slot keeps
    // its crate locked.
    second.StartUnlocking();
    EXPECT_TRUE(log().Contains("cant start unlocking"));
    EXPECT_EQ(second.UpdateStatus(), LootboxSlotStatus::LootboxInSlot);

    Clock::Advance(TimeSpan::FromMinutes(100));
    EXPECT_EQ(first.timeLeft(), TimeSpan::FromMinutes(80));
    // 80 minutes remain, so forcing the crate open now costs 8 crystals instead of the 18 for the
    // whole time.
    EXPECT_EQ(first.forceOpenCost().AmountOf(ItemType::crystals), 8);
    Clock::Advance(TimeSpan::FromMinutes(80));
    // This call notices that the time is up and releases the shared pointer, so it has to come
    // before the pointer check and before the second slot can start.
    EXPECT_EQ(first.UpdateStatus(), LootboxSlotStatus::ReadyToBeOpened);
    EXPECT_EQ(LootboxSlot::unlockingInProgressSlot, nullptr);
    EXPECT_EQ(first.timeLeft(), TimeSpan::Zero);

    second.StartUnlocking(); // a zero-minute crate is ready at the next check
    EXPECT_EQ(second.UpdateStatus(), LootboxSlotStatus::ReadyToBeOpened);

    std::shared_ptr<const Lootbox> shown;
    // The static callback captures a local by reference, so it is cleared again before the test
    // ends.
    LootboxSlot::showOpeningScreen = [&](std::shared_ptr<const Lootbox> crate) { shown = crate; };
    // Opening hands the crate to the screen and empties the slot.
    first.OpenLootbox();
    EXPECT_EQ(shown, Crate(LootboxType::Common));
    EXPECT_EQ(first.UpdateStatus(), LootboxSlotStatus::Empty);
    LootboxSlot::showOpeningScreen = nullptr;

    LootboxSlot empty;
    empty.StartUnlocking();
    EXPECT_TRUE(log().Contains("no lootbox to open"));
}

TEST_F(LootboxTest, ForceOpenCharges) {
    LootboxSlot slot;
    slot.SetLootbox(Crate(LootboxType::Rare));
    slot.StartUnlocking();
    // Without crystals the call fails and the unlocking carries on undisturbed.
    EXPECT_FALSE(slot.ForceOpenLootbox());
    EXPECT_EQ(slot.UpdateStatus(), LootboxSlotStatus::UnlockingInProgress);
    Give(ItemType::crystals, 50);
    EXPECT_TRUE(slot.ForceOpenLootbox());
    // A Rare crate that has only just started costs 48, leaving 2 of the 50.
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 2);
    EXPECT_EQ(slot.UpdateStatus(), LootboxSlotStatus::Empty);
    // Forcing a crate open must also free the shared pointer, or no other slot could start
    // unlocking.
    EXPECT_EQ(LootboxSlot::unlockingInProgressSlot, nullptr);
}

TEST_F(LootboxTest, SlotsSaveFormat) {
    ProfileLootboxes slots;
    slots.lootboxSlots[1]->SetLootbox(Crate(LootboxType::Epic));
    slots.lootboxSlots[1]->StartUnlocking();
    slots.lootboxSlots[2]->SetLootbox(Crate(LootboxType::Rare));
    const JSONNode saved = slots.GetObjectJSON();
    // The array has an entry for every slot, null for an empty one, so the index alone tells which
    // slot a crate belongs to.
    ASSERT_EQ(saved.Count(), 4);
    EXPECT_TRUE(saved[0].IsNull());
    EXPECT_EQ(saved[1]["lootboxType"].Value(), "Epic");
    EXPECT_TRUE(saved[1]["unlockingStarted"].AsBool());
    EXPECT_EQ(saved[1].Keys(),
              (std::vector<std::string>{"lootboxType", "unlockingEndTime", "unlockingStarted"}));
    // The pointer still refers to a slot of the first object. Clearing it shows that loading sets
    // it by itself.
    LootboxSlot::unlockingInProgressSlot = nullptr;

    ProfileLootboxes restored;
    restored.LoadFromJSON(JSONNode::Parse(saved.ToString()));
    EXPECT_EQ(restored.lootboxSlots[0]->UpdateStatus(), LootboxSlotStatus::Empty);
    EXPECT_EQ(restored.lootboxSlots[1]->UpdateStatus(), LootboxSlotStatus::UnlockingInProgress);
    // The clock has not moved since the start, so all 720 minutes of the Epic crate remain.
    EXPECT_EQ(restored.lootboxSlots[1]->timeLeft(), TimeSpan::FromMinutes(720));
    EXPECT_EQ(LootboxSlot::unlockingInProgressSlot, restored.lootboxSlots[1].get());
    EXPECT_EQ(restored.lootboxSlots[2]->UpdateStatus(), LootboxSlotStatus::LootboxInSlot);
    EXPECT_EQ(restored.lootboxSlots[3]->UpdateStatus(), LootboxSlotStatus::Empty);

    // A short array, and a crate type the catalogue lacks.
    ProfileLootboxes odd;
    // The unknown type is logged and leaves its slot empty without stopping the entry after it.
    // Slots beyond the end of the array stay empty too.
    odd.LoadFromJSON(JSONNode::Parse(
        R"([{"lootboxType":"Store4","unlockingEndTime":0,"unlockingStarted":false},{"lootboxType":"Free","unlockingEndTime":0,"unlockingStarted":false}])"));
    EXPECT_EQ(odd.lootboxSlots[0]->UpdateStatus(), LootboxSlotStatus::Empty);
    EXPECT_TRUE(log().Contains("Store4"));
    EXPECT_EQ(odd.lootboxSlots[1]->UpdateStatus(), LootboxSlotStatus::LootboxInSlot);
    EXPECT_EQ(odd.lootboxSlots[2]->UpdateStatus(), LootboxSlotStatus::Empty);
    // The slot whose crate could not be loaded is the first one free for a new crate.
    EXPECT_EQ(odd.GetNextEmptySlot(), odd.lootboxSlots[0].get());
}

} // namespace Grimward::Testing
