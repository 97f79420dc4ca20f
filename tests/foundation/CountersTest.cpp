/*
 * Checks level counters, the costs of raising them, and the requirements that can hold them back.
 * LevelCounter holds a level with a cap; UpgradeCounter and ChargeableCounter add payment from the
 * inventory, which the profile fixture supplies. Requirements compare the current levels of shared
 * counters when asked, so tests change a level and ask again. A refused upgrade must leave both
 * the level and the inventory untouched.
 */
#include "FoundationFixture.h"

#include "game/foundation/ChargeableCounter.h"
#include "game/foundation/LevelCounter.h"
#include "game/foundation/Requirement.h"
#include "game/foundation/UpgradeCounter.h"

#include "engine/core/Debug.h"

using namespace Grimward;

TEST(LevelCounter, StepsResetsAndForcedLevels) {
    LevelCounter c(1, 3);
    EXPECT_EQ(c.levelsRemaining(), 2);
    std::vector<int> levels;
    for (int i = 0; i < 3; ++i) {
        c.Increment();
        levels.push_back(c.level());
    }
    // The third step meets the cap of 3 and changes nothing.
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 3}));
    EXPECT_TRUE(c.levelCapReached());
    EXPECT_EQ(c.levelsRemaining(), 0);
    c.Reset();
    EXPECT_EQ(c.level(), 1);
    // Forcing a level ignores the cap, so the remaining count can go negative: 3 - 5 = -2.
    // Increment does not pull such a level back down to the cap.
    c.ForceSetLevel(5);
    EXPECT_EQ(c.levelsRemaining(), -2);
    c.Increment();
    EXPECT_EQ(c.level(), 5);
}

// Supplies a three-entry price table that is shorter than the level caps in some tests, so that
// levels past its end can be tried.
class UpgradeCounterTest : public ProfileFixture {
protected:
    std::vector<Price> ThreePrices() {
        return {Price(ItemType::credits, 10), Price(ItemType::credits, 20), Price(ItemType::credits, 30)};
    }
};

TEST_F(UpgradeCounterTest, PaysTheEntryAtTheCurrentLevel) {
    inventory().Add(ItemType::credits, 1000);
    UpgradeCounter c(0, 10, ThreePrices());
    std::vector<int> paid;
    for (int i = 0; i < 5; ++i) {
        paid.push_back(c.upgradeCost().item().amount);
        EXPECT_TRUE(c.Upgrade());
    }
    // The level is the index into the table, and past its end the last entry is used again: 10 +
    // 20 + 30 + 30 + 30 = 120.
    EXPECT_EQ(paid, (std::vector<int>{10, 20, 30, 30, 30}));
    EXPECT_EQ(c.level(), 5);
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 1000 - 120);
}

TEST_F(UpgradeCounterTest, FailedOrCappedUpgradeChargesNothing) {
    inventory().Add(ItemType::credits, 15);
    // Starting at level 1 makes the second entry, 20, the first price, which is 5 more than the
    // player holds.
    UpgradeCounter c(1, 2, ThreePrices());
    EXPECT_FALSE(c.upgradeAvailable()); // costs 20
    EXPECT_FALSE(c.Upgrade());
    EXPECT_EQ(c.level(), 1);
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 15);

    inventory().Add(ItemType::credits, 100);
    EXPECT_TRUE(c.Upgrade());
    EXPECT_TRUE(c.levelCapReached());
    EXPECT_FALSE(c.upgradeAvailable());
    EXPECT_FALSE(c.Upgrade());
    // 15 + 100 - 20 = 95: the upgrade refused at the cap has taken nothing, although the money
    // would have covered it.
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 95);
}

TEST_F(UpgradeCounterTest, PriceSums) {
    UpgradeCounter c(1, 10, ThreePrices());
    c.ForceSetLevel(4);
    // Summed from the starting level 1 up to the forced level 4: 20 + 30 + 30, where position 3
    // lies past the table and repeats the last price.
    EXPECT_EQ(c.GetConsumedResources().AsString(), "credits:80 "); // positions 1, 2, 3
    LogCapture log;
    // Asking for the current level costs nothing and is not an error, while a lower level also
    // gives an empty price but logs one.
    EXPECT_EQ(c.GetUpgradePrice(4).Count(), 0);
    EXPECT_EQ(log.Count(), 0u);
    // Going from level 4 to 6 uses positions 4 and 5, both past the table, so 30 + 30.
    EXPECT_EQ(c.GetUpgradePrice(6).AsString(), "credits:60 ");
    EXPECT_EQ(c.GetUpgradePrice(2).Count(), 0);
    EXPECT_TRUE(log.Contains("Error, desired level smaller than current level"));
}

TEST_F(UpgradeCounterTest, SharesItsTable) {
    auto table = std::make_shared<const std::vector<Price>>(ThreePrices());
    UpgradeCounter a(0, 5, table), b(0, 5, table);
    // Compares addresses, not contents: counters of the same kind must refer to one table rather
    // than hold copies.
    EXPECT_EQ(&a.costTable(), &b.costTable());
}

TEST(Requirements, ListsAndLevels) {
    // A list without requirements counts as met, so an upgrade with none attached is not blocked.
    EXPECT_TRUE(RequirementList().IsRequirementMet());
    auto context = std::make_shared<LevelCounter>(10, 99);
    struct Case {
        int contextLevel;
        bool met;
    };
    // The number is an upper limit: the requirement holds at level 10 and below, and fails at 11.
    for (const Case& c : {Case{10, true}, Case{3, true}, Case{11, false}}) {
        context->ForceSetLevel(c.contextLevel);
        EXPECT_EQ(PlayerLevelRequirement(context, 10).IsRequirementMet(), c.met) << c.contextLevel;
    }
    auto subject = std::make_shared<LevelCounter>(4, 99);
    LevelLesserRequirement lesser(context, subject);
    context->ForceSetLevel(5);
    // The comparison is strict: 4 against 5 passes, but 5 against 5 does not.
    EXPECT_TRUE(lesser.IsRequirementMet());
    subject->ForceSetLevel(5);
    EXPECT_FALSE(lesser.IsRequirementMet());
    RequirementList list;
    list.push_back(std::make_shared<PlayerLevelRequirement>(context, 10));
    list.push_back(std::make_shared<LevelLesserRequirement>(context, subject));
    // At context level 5 the first requirement holds and the second fails, so one failure is
    // enough to fail the list.
    EXPECT_FALSE(list.IsRequirementMet());
}

// Uses the profile fixture as it is, for its inventory and player level.
class ChargeableCounterTest : public ProfileFixture {};

TEST_F(ChargeableCounterTest, NeedsRequirementsCapAndCost) {
    auto costs = std::make_shared<const std::vector<ItemsCollection>>(
        std::vector<ItemsCollection>{ItemsCollection(ItemType::metal, 5)});
    ChargeableCounter c(0, 2, costs);
    // Nothing is held yet, so the cost of 5 metal cannot be paid.
    EXPECT_FALSE(c.Upgrade());
    inventory().Add(ItemType::metal, 20);
    auto gate = std::make_shared<LevelCounter>(0, 5);
    c.AddRequirement(std::make_shared<PlayerLevelRequirement>(gate, 0));
    EXPECT_TRUE(c.Upgrade());
    // Level 1 exceeds the limit of 0, so the gate closes. The 15 metal left would pay for another
    // upgrade, and it must stay at 15.
    gate->ForceSetLevel(1);
    EXPECT_FALSE(c.Upgrade());
    EXPECT_EQ(c.level(), 1);
    EXPECT_EQ(inventory().AmountOf(ItemType::metal), 15);
}

TEST_F(ChargeableCounterTest, WeaponLevelCapFollowsThePlayer) {
    auto weaponLevel = std::make_shared<LevelCounter>(1, 100);
    auto cap = RequirementFactory::WeaponLevelCap(weaponLevel);
    // The weapon must be strictly below the player's level: 1 against 1 is refused, and 0 against
    // 1 is allowed.
    EXPECT_FALSE(cap->IsRequirementMet()); // player level 1
    weaponLevel->ForceSetLevel(0);
    EXPECT_TRUE(cap->IsRequirementMet());
}
