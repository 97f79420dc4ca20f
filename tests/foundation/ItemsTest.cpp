/*
 * Covers the amount types (a single item, a collection, a price and a growing price) and the
 * inventory that prices are charged to. The plain value tests need no setup; the charging tests
 * need the profile fixture, because a price finds the inventory through GameState. A charge checks
 * the whole price first and then removes it entry by entry, and each removal raises the change
 * callback and a typed event and requests a save. A shortfall reports one type and changes
 * nothing.
 */
#include "FoundationFixture.h"

#include "game/foundation/GrowingPrice.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/Price.h"

#include "engine/core/Debug.h"

#include <climits>

using namespace Grimward;

TEST(Item, TextWeaponTestAndScaling) {
    EXPECT_EQ(Item(ItemType::credits, 250).ToString(), "credits 250");
    EXPECT_TRUE(Item::IsWeapon(ItemType::w_pistol01));
    EXPECT_TRUE(Item(ItemType::w_heavy02, 1).isWeapon());
    EXPECT_FALSE(Item::IsWeapon(ItemType::mod));
    EXPECT_FALSE(Item::IsWeapon(ItemType::none));
    struct Case {
        int amount;
        float factor;
        int scaled;
    };
    // Halves go up, towards positive infinity: 1.5 becomes 2 and 10.5 becomes 11, but -1.5 becomes
    // -1, not -2.
    const Case cases[] = {{3, 0.5f, 2}, {-3, 0.5f, -1}, {7, 1.5f, 11}, {10, 1.0f, 10}};
    for (const auto& c : cases) EXPECT_EQ((Item(ItemType::metal, c.amount) * c.factor).amount, c.scaled);
    EXPECT_EQ(Item(), Item(ItemType::none, 0));
}

TEST(ItemsCollection, MergesAdditionsButCopiesKeepEntries) {
    ItemsCollection c;
    c.Add(ItemType::credits, 5);
    c.Add(Item(ItemType::credits, 5));
    ASSERT_EQ(c.Count(), 1);
    EXPECT_EQ(c[0], Item(ItemType::credits, 10));

    ItemsCollection raw;
    // Filling items directly goes around the merging that Add does, and copying keeps both entries
    // as they are.
    raw.items = {Item(ItemType::credits, 1), Item(ItemType::credits, 9)};
    ItemsCollection copy(raw);
    EXPECT_EQ(copy.Count(), 2);
    // A lookup stops at the first entry of a type, so this is 1 and not 10, and the check for 5
    // below fails although the entries sum to 10.
    EXPECT_EQ(copy.AmountOf(ItemType::credits), 1);
    EXPECT_FALSE(copy.Contains(ItemType::credits, 5));

    ItemsCollection fromArray{Item(ItemType::metal, 1), Item(ItemType::xp, 2), Item(ItemType::metal, 3)};
    // 1 + 3 metal merge into the entry that came first, so the order is that of first appearance.
    // The trailing space belongs to the format.
    EXPECT_EQ(fromArray.AsString(), "metal:4 xp:2 ");
    EXPECT_EQ(ItemsCollection().AsString(), "");
}

TEST(ItemsCollection, ContainsAndLookups) {
    // An entry with amount 0 still counts as present, whereas a type without an entry is not
    // contained even when 0 is asked for.
    ItemsCollection c(ItemType::credits, 0);
    EXPECT_TRUE(c.Contains(ItemType::credits));
    EXPECT_FALSE(c.Contains(Item(ItemType::crystals, 0)));
    EXPECT_TRUE(c.Contains(Item(ItemType::credits, 0)));
    // A miss gives a default item (none, 0) rather than an error.
    EXPECT_EQ(c.GetItem(ItemType::metal), Item());
    EXPECT_TRUE(c.Contains(ItemsCollection()));
    ItemsCollection need{Item(ItemType::credits, 0), Item(ItemType::xp, 1)};
    // Credits 0 is met, but one unmet entry, the xp, fails the whole collection.
    EXPECT_FALSE(c.Contains(need));
}

TEST(ItemsCollection, AddingItselfDoublesOnce) {
    ItemsCollection c{Item(ItemType::credits, 2), Item(ItemType::xp, 3)};
    // Source and target are the same object, so the loop must not pick up amounts it has just
    // changed: 2 + 2 = 4 and 3 + 3 = 6.
    c.Add(c);
    EXPECT_EQ(c.AsString(), "credits:4 xp:6 ");
}

class PriceTest : public ProfileFixture {};

TEST_F(PriceTest, ChargeIsAllOrNothingAndReportsFirstShortType) {
    std::vector<ItemType> shortTypes;
    inventory().onInsufficientCurrency.Add([&](ItemType t) { shortTypes.push_back(t); });
    inventory().Add(ItemType::credits, 150);
    inventory().Add(ItemType::crystals, 2);
    // The two additions requested saves; clearing the flag lets the check below speak for Charge
    // alone.
    GameState::profileSaveOnLateUpdateRequired = false;

    // 150 credits cover the 100, but 2 crystals do not cover 5, so the credits stay untouched as
    // well.
    Price price(ItemType::credits, 100, ItemType::crystals, 5);
    EXPECT_FALSE(price.chargeAvailable());
    EXPECT_TRUE(shortTypes.empty()); // the test alone reports nothing
    EXPECT_FALSE(price.Charge());
    EXPECT_EQ(shortTypes, std::vector<ItemType>{ItemType::crystals});
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 150);
    EXPECT_FALSE(GameState::profileSaveOnLateUpdateRequired);

    shortTypes.clear();
    // Both types are short here, 2 of 5 and 150 of 1000, and just the first in the price's own
    // order is reported.
    Price both(ItemType::crystals, 5, ItemType::credits, 1000);
    EXPECT_FALSE(both.Charge());
    EXPECT_EQ(shortTypes, std::vector<ItemType>{ItemType::crystals});
}

TEST_F(PriceTest, SuccessfulChargeRemovesEachEntry) {
    inventory().Add(ItemType::credits, 500);
    inventory().Add(ItemType::metal, 20);
    int changes = 0;
    inventory().onInventoryChange.Add([&] { ++changes; });
    CurrencyEvents events;
    GameState::profileSaveOnLateUpdateRequired = false;

    Price price(ItemType::credits, 100, ItemType::metal, 10);
    EXPECT_TRUE(price.Charge());
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 400);
    EXPECT_EQ(inventory().AmountOf(ItemType::metal), 10);
    // One callback for each entry removed, not one for the charge.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(events.removed,
              (std::vector<std::pair<ItemType, int>>{{ItemType::credits, 100}, {ItemType::metal, 10}}));
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
    // An empty price can always be paid, but it has no first entry for item() to return, so that
    // throws.
    EXPECT_TRUE(Price().Charge());
    EXPECT_THROW(Price().item(), std::logic_error);
}

TEST_F(PriceTest, TwoPairsOfOneTypeMerge) {
    Price p(ItemType::xp, 1, ItemType::xp, 2, ItemType::metal, 3, ItemType::xp, 4);
    // 1 + 2 + 4 = 7 xp, kept in front because xp was named first.
    EXPECT_EQ(p.AsString(), "xp:7 metal:3 ");
    Price sum(ItemType::metal, 1);
    sum.Add(p);
    EXPECT_EQ(sum.AsString(), "metal:4 xp:7 ");
}

TEST_F(PriceTest, GrowingPriceClimbsAndStaysOnLast) {
    inventory().Add(ItemType::crystals, 1000);
    const ItemsCollection rows[] = {ItemsCollection(ItemType::crystals, 10),
                                    ItemsCollection(ItemType::crystals, 20),
                                    ItemsCollection(ItemType::crystals, 30)};
    GrowingPrice price{std::span<const ItemsCollection>(rows)};
    std::vector<int> paid;
    for (int i = 0; i < 5; ++i) {
        paid.push_back(price.item().amount);
        EXPECT_TRUE(price.Charge());
    }
    // The price stays on the last row after the third purchase while the count goes on to 5. The
    // total is 10 + 20 + 30 + 30 + 30 = 120.
    EXPECT_EQ(paid, (std::vector<int>{10, 20, 30, 30, 30}));
    EXPECT_EQ(price.purchaseCount(), 5);
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 1000 - 120);
    price.Reset();
    EXPECT_EQ(price.item().amount, 10);

    GrowingPrice expensive(ItemType::crystals, 5000);
    // Only 880 crystals are left against 5000, and a failed charge must not move on to the next
    // row.
    EXPECT_FALSE(expensive.Charge());
    EXPECT_EQ(expensive.index, 0);
    // A count beyond the rows is accepted and held at the last one, here the only one.
    expensive.ForceSetPurchasesCount(3);
    EXPECT_EQ(expensive.price().AsString(), "crystals:5000 ");
    EXPECT_THROW(expensive.ForceSetPurchasesCount(-1), std::invalid_argument);
}

class InventoryTest : public ProfileFixture {};

TEST_F(InventoryTest, FreshInventory) {
    ItemManager fresh;
    int count = 0;
    for (auto [type, amount] : fresh) {
        // Iteration follows the enumeration from 0 without gaps, so the position equals the type's
        // value.
        EXPECT_EQ(static_cast<int>(type), count++);
        EXPECT_EQ(amount, 0);
    }
    EXPECT_EQ(count, 48);
    // Each type has a slot here, so the form without an amount needs more than 0, unlike a
    // collection, where a zero entry is enough.
    EXPECT_FALSE(fresh.Contains(ItemType::credits));
    EXPECT_TRUE(fresh.Contains(ItemType::credits, 0));
    EXPECT_EQ(fresh.GetObjectJSON().ToString(0), "{}");
    // ToString lists zero amounts too and leaves a comma before the closing bracket, so it is not
    // JSON to be loaded back; GetObjectJSON is.
    std::string text = fresh.ToString();
    EXPECT_TRUE(text.starts_with("[{\"none\":0},{\"credits\":0},"));
    EXPECT_TRUE(text.ends_with("{\"w_heavy02\":0},]"));
}

TEST_F(InventoryTest, AddRaisesCallbackEventAndSave) {
    int changes = 0;
    inventory().onInventoryChange.Add([&] { ++changes; });
    CurrencyEvents events;
    inventory().Add(Item(ItemType::credits, 0));
    // Adding 0 is not skipped: callback, event and save request all happen.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(events.added, (std::vector<std::pair<ItemType, int>>{{ItemType::credits, 0}}));
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);

    inventory().Add(ItemsCollection{Item(ItemType::metal, 3), Item(ItemType::xp, 4)});
    // One callback for the earlier addition and one for each of the two entries.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(inventory().AmountOf(ItemType::xp), 4);
}

TEST_F(InventoryTest, WeaponModelsNeverBecomeAmounts) {
    int changes = 0;
    inventory().onInventoryChange.Add([&] { ++changes; });
    CurrencyEvents events;
    inventory().Add(Item(ItemType::w_pistol01, 3));
    EXPECT_EQ(inventory().AmountOf(ItemType::w_pistol01), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(events.added.empty());
    // The amount stays 0 and nobody is notified, yet a save is still requested.
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
}

TEST_F(InventoryTest, RemoveRefusesShortfall) {
    std::vector<ItemType> shortTypes;
    inventory().onInsufficientCurrency.Add([&](ItemType t) { shortTypes.push_back(t); });
    inventory().Add(ItemType::crystals, 4);
    GameState::profileSaveOnLateUpdateRequired = false;
    EXPECT_FALSE(inventory().Remove(ItemType::crystals, 5));
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 4);
    EXPECT_EQ(shortTypes, std::vector<ItemType>{ItemType::crystals});
    EXPECT_FALSE(GameState::profileSaveOnLateUpdateRequired);
    // Without an amount, Remove takes one: 4 becomes 3.
    EXPECT_TRUE(inventory().Remove(ItemType::crystals));
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 3);
}

TEST_F(InventoryTest, CollectionRemovalIsAllOrNothing) {
    std::vector<ItemType> shortTypes;
    inventory().onInsufficientCurrency.Add([&](ItemType t) { shortTypes.push_back(t); });
    inventory().Add(ItemType::credits, 500);
    EXPECT_FALSE(
        inventory().Remove(ItemsCollection{Item(ItemType::credits, 100), Item(ItemType::metal, 10)}));
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 500);
    // Credits come first and suffice, but nothing is taken before every type has been checked.
    EXPECT_EQ(shortTypes, std::vector<ItemType>{ItemType::metal});

    // Repeated entries of one type are summed before anything goes.
    shortTypes.clear();
    ItemsCollection repeated;
    // Each 300 would pass against 500 on its own; only the sum of 600 shows the shortfall.
    repeated.items = {Item(ItemType::credits, 300), Item(ItemType::credits, 300)};
    EXPECT_FALSE(inventory().Remove(repeated));
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 500);
    EXPECT_EQ(shortTypes, std::vector<ItemType>{ItemType::credits});
    // Now 300 + 200 uses exactly 500, and emptying the amount is allowed.
    repeated.items[1].amount = 200;
    EXPECT_TRUE(inventory().Remove(repeated));
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 0);
}

TEST_F(InventoryTest, JsonFormSkipsZerosAndLoadSetsAmounts) {
    inventory().Add(ItemType::tickets, 7);
    inventory().Add(ItemType::credits, 250);
    inventory().Add(ItemType::crystals, -3);
    JSONNode json = inventory().GetObjectJSON();
    // The negative crystals are left out, and the order is that of the types, not of the
    // additions.
    EXPECT_EQ(json.ToString(0), R"({"credits":250,"tickets":7})");

    ItemManager loaded;
    loaded.Add(ItemType::credits, 10);
    int changes = 0;
    loaded.onInventoryChange.Add([&] { ++changes; });
    LogCapture log;
    // Names match regardless of case, numbers in strings are read, 3.9 is cut to 3, and text that
    // is no number gives 0. An unknown name is logged and its amount lands on none.
    loaded.LoadFromJSON(JSONNode::Parse(R"({"CREDITS":40,"metal":"12","xp":3.9,"gold":5,"tickets":"x"})"));
    // Loading sets rather than adds, so the earlier 10 is replaced and the result is not 50.
    EXPECT_EQ(loaded.AmountOf(ItemType::credits), 40);
    EXPECT_EQ(loaded.AmountOf(ItemType::metal), 12);
    EXPECT_EQ(loaded.AmountOf(ItemType::xp), 3);
    EXPECT_EQ(loaded.AmountOf(ItemType::none), 5);
    EXPECT_EQ(loaded.AmountOf(ItemType::tickets), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(log.Contains("gold is not a member of the enumeration. This Error is CRITICAL."));
    // Types missing from the document keep their amounts, so an empty one clears nothing.
    loaded.LoadFromJSON(JSONNode::Parse("{}"));
    EXPECT_EQ(loaded.AmountOf(ItemType::credits), 40);
}

// Only positive amounts are written: a negative or absurd one is a damaged save and is held in range.
TEST_F(InventoryTest, SavedAmountsOutOfRangeAreHeldInRange) {
    ItemManager loaded;
    loaded.LoadFromJSON(JSONNode::Parse(
        R"({"yellowEnergy":-2147483648,"credits":1e30,"metal":-1,"crystals":2147483647,"tickets":[5]})"));
    EXPECT_EQ(loaded.AmountOf(ItemType::yellowEnergy), 0);
    // 1e30 does not fit an int, so it has to be limited before the conversion.
    EXPECT_EQ(loaded.AmountOf(ItemType::credits), INT_MAX);
    EXPECT_EQ(loaded.AmountOf(ItemType::metal), 0);
    EXPECT_EQ(loaded.AmountOf(ItemType::crystals), INT_MAX);
    EXPECT_EQ(loaded.AmountOf(ItemType::tickets), 0);
}

TEST_F(InventoryTest, CopyHasAmountsButNoSubscribers) {
    inventory().Add(ItemType::metal, 9);
    int changes = 0;
    inventory().onInventoryChange.Add([&] { ++changes; });
    // Copied callbacks would report changes of the copy to listeners of the original, so only
    // amounts are taken over.
    ItemManager copy(inventory());
    copy.Add(ItemType::metal, 1);
    EXPECT_EQ(copy.AmountOf(ItemType::metal), 10);
    EXPECT_EQ(inventory().AmountOf(ItemType::metal), 9);
    EXPECT_EQ(changes, 0);
}

TEST_F(InventoryTest, AmountsStopAtTheEndsOfTheRange) {
    inventory().Add(ItemType::credits, 2147483000);
    // The true sum, 4294966000, exceeds an int, so the addition stops at the largest value instead
    // of overflowing.
    inventory().Add(ItemType::credits, 2147483000);
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 2147483647);
    ItemsCollection c(ItemType::metal, -2147483000);
    c.Add(ItemType::metal, -2147483000);
    // The smallest int is written as a subtraction, because 2147483648 alone does not fit an int.
    EXPECT_EQ(c.AmountOf(ItemType::metal), -2147483647 - 1);
    // Scaling is limited in the same way: 8000000000 becomes the largest int.
    EXPECT_EQ((Item(ItemType::xp, 2000000000) * 4.0f).amount, 2147483647);
}
