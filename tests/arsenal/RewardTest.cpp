/*
 * Grants rewards and checks two outcomes: what changes in the player's inventory, weapons and
 * mods, and what the ResolvedReward lists. A RewardContainer resolves its rewards into one new
 * result, while a single reward writes into a result the caller passes in. Resolving changes the
 * shared game state, so the order of calls within a test matters. The later tests take rewards
 * through JSON with RewardParser and build them from table rows.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/ModInventory.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/DiscreteRangeReward.h"
#include "game/arsenal/ModReward.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/RandomRangeReward.h"
#include "game/arsenal/RewardContainer.h"
#include "game/arsenal/RewardParser.h"
#include "game/foundation/StochasticReward.h"
#include "game/arsenal/WeaponReward.h"

#include <set>

namespace Grimward::Testing {

class RewardTest : public ArsenalTest {};

TEST_F(RewardTest, BasicRewardsMergeInTheResult) {
    RewardContainer container;
    container.AddReward(std::make_shared<BasicReward>(ItemType::credits, 100));
    container.AddReward(std::make_shared<BasicReward>(Item(ItemType::credits, 100)));
    // The container keeps the two rewards apart; only the result joins them, 100 + 100 into one
    // entry of 200.
    EXPECT_EQ(container.reward.size(), 2u);
    const ResolvedReward result = container.ResolveReward();
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 200);
    ASSERT_EQ(result.items.Count(), 1);
    EXPECT_EQ(result.firstItem(), Item(ItemType::credits, 200));
    container.ResolveReward(); // grants again
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 400);
}

TEST(StochasticRule, SureAndImpossibleChances) {
    struct Case {
        int probability;
        float u;
        bool granted;
    };
    // The roll must be strictly below the chance: at 50 percent 0.49 wins and 0.5 does not. That
    // comparison alone would refuse 100 percent at a roll of 1.0, so a sure reward has to be
    // granted whatever the roll.
    const Case cases[] = {{0, 0.0f, false},  {0, 0.5f, false},  {100, 1.0f, true}, {100, 0.0f, true},
                          {50, 0.49f, true}, {50, 0.5f, false}, {1, 0.0f, true}};
    for (const auto& c : cases)
        EXPECT_EQ(StochasticReward(ItemType::metal, 1, c.probability).Granted(c.u), c.granted)
            << c.probability << " " << c.u;
}

TEST_F(RewardTest, RangesAndAmountTexts) {
    RandomRangeReward fixed(ItemType::metal, 5, 5);
    ResolvedReward result;
    // With equal ends each draw gives 5, and ten draws into the same result add up to 50.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(fixed.ResolveReward(result));
    EXPECT_EQ(result.items.AmountOf(ItemType::metal), 50);

    DiscreteRangeReward discrete(ItemType::credits, {10, 50, 20});
    // The two ends are the first and last entries of the list, not the smallest and largest: {10,
    // 50, 20} reads as 10-20 although 50 can be drawn.
    EXPECT_EQ(discrete.minAmount(), 10);
    EXPECT_EQ(discrete.maxAmount(), 20);
    EXPECT_EQ(discrete.AmountToString(), "10-20");
    std::set<int> seen;
    // With 200 draws it is very unlikely that one of three amounts never turns up. Each draw gets
    // a new result, since a shared one would add the amounts together.
    for (int i = 0; i < 200; ++i) {
        ResolvedReward one;
        discrete.ResolveReward(one);
        seen.insert(one.items.AmountOf(ItemType::credits));
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 50}));

    // 1500 keeps its digits and gets a comma, while 25000 is shortened to 25K.
    EXPECT_EQ(RandomRangeReward(ItemType::credits, 1500, 25000).AmountToString(), "1,500-25K");
    EXPECT_EQ(BasicReward(ItemType::credits, 250).AmountToString(), "250");
}

TEST_F(RewardTest, WeaponRewardsGiveNewWeaponsAtTheirStars) {
    RewardContainer container(std::make_shared<WeaponReward>(ItemType::w_pistol01, 6));
    container.AddReward(std::make_shared<WeaponReward>(ItemType::w_smg03, 2)); // not in the catalogue
    const ResolvedReward result = container.ResolveReward();
    // The model that could not be added leaves no entry at all, not even a null one, so the list
    // can be walked without a check for it.
    ASSERT_EQ(result.weapons.size(), 1u);
    EXPECT_EQ(result.weapons[0]->stars.level(), 6);
    EXPECT_EQ(WeaponManager::count(), 1);
    // Weapon rewards are listed as weapon objects only and do not show up again as item amounts.
    EXPECT_TRUE(result.items.items.empty());
}

TEST_F(RewardTest, ItemRewardOfAWeaponModelRecordsTheAmount) {
    BasicReward reward(ItemType::w_sniper01, 3);
    ResolvedReward result;
    reward.ResolveReward(result);
    // The inventory turns a weapon model into one new weapon whatever the amount, while the result
    // still notes the 3 that were asked for.
    EXPECT_EQ(WeaponManager::count(), 1);
    EXPECT_EQ(result.items.AmountOf(ItemType::w_sniper01), 3);
}

TEST_F(RewardTest, ModRewardsRecordOnlyModsThatArrived) {
    ModReward reward(0, 1);
    EXPECT_EQ(reward.itemType, ItemType::mod);
    ResolvedReward result;
    // The mod arrives although the call returns false, so success has to be read from the result's
    // mods and not from the return value.
    EXPECT_FALSE(reward.ResolveReward(result));
    ASSERT_EQ(result.mods.size(), 1u);
    EXPECT_EQ(GameState::profile->modInventory->Count(), 1);

    // Fill the inventory to its limit, so that the next mod has no place to go and must not be
    // listed as received.
    ModInventory& inv = *GameState::profile->modInventory;
    while (!inv.full()) inv.Add(GameState::Mods->GenerateMod());
    ResolvedReward full;
    reward.ResolveReward(full);
    EXPECT_TRUE(full.mods.empty());
    // HasItem answers from the reward's item type, without resolving anything.
    EXPECT_TRUE(RewardContainer(std::make_shared<ModReward>(0, 1)).HasItem(ItemType::mod));
}

TEST_F(RewardTest, CycleCrateTakesTheNextOfTheCycle) {
    RewardContainer container(std::make_shared<BasicReward>(ItemType::credits, 1));
    container.cycleLootbox = true;
    EXPECT_EQ(container.ResolveReward().cycleLootbox->type, LootboxType::Common);
    // The result is dropped, but the cycle still moves on one step, so the Rare crate below is the
    // third of the cycle.
    container.ResolveReward();
    EXPECT_EQ(container.ResolveReward().cycleLootbox->type, LootboxType::Rare);

    ResolvedReward merged;
    // The crate has to be carried over along with the items when one result is added to another.
    merged.AddReward(container.ResolveReward());
    EXPECT_TRUE(merged.cycleLootbox);
    EXPECT_EQ(merged.items.AmountOf(ItemType::credits), 1);
}

TEST(ResolvedRewardMerge, AddingAResultToItselfDoublesIt) {
    ResolvedReward result;
    result.items.Add(ItemType::credits, 5);
    // Appending eight entries to eight will usually make the vectors grow while they are also the
    // source. A plain append from itself could then read storage that was already released.
    for (int i = 0; i < 8; ++i) {
        result.mods.push_back(std::make_shared<Mod>());
        result.weapons.push_back(nullptr);
    }
    const auto firstMod = result.mods.front();
    result.AddReward(result);
    EXPECT_EQ(result.items.AmountOf(ItemType::credits), 10);
    ASSERT_EQ(result.mods.size(), 16u);
    // Index 8 is the first appended entry. It points to the same Mod as index 0: the pointers are
    // doubled, not the mods.
    EXPECT_EQ(result.mods[8], firstMod);
    EXPECT_EQ(result.weapons.size(), 16u);
}

TEST_F(RewardTest, JsonFormsRoundTrip) {
    // Each form is compared as text after a load and a save, so the order of the keys and the way
    // numbers are written count too.
    const char* forms[] = {
        R"({"rewardType":"Basic","itemType":"credits","itemAmount":500})",
        R"({"rewardType":"Stochastic","itemType":"metal","itemAmount":3,"probability":40})",
        R"({"rewardType":"RandomRange","itemType":"weaponXP","minAmount":10,"maxAmount":30})",
        R"({"rewardType":"DiscreteRange","itemType":"crystals","amount":[10,50,20]})",
        R"({"rewardType":"Weapon","itemType":"w_assault01","stars":4})",
        R"({"rewardType":"Mod","minStars":1,"maxStars":3})",
    };
    RewardContainer container;
    for (const char* form : forms) {
        auto reward = RewardParser::CreateRewardFromJSON(JSONNode::Parse(form));
        EXPECT_EQ(reward->GetObjectJSON().ToString(), form);
        container.AddReward(reward);
    }
    container.cycleLootbox = true;
    const std::string text = container.GetObjectJSON().ToString();
    RewardContainer loaded;
    loaded.LoadObjectFromJSON(JSONNode::Parse(text));
    EXPECT_TRUE(loaded.cycleLootbox);
    EXPECT_EQ(loaded.GetObjectJSON().ToString(), text);
    // For a range the container reports the lower end, 10 of 10 to 30; an item that no reward
    // gives counts as 0.
    EXPECT_EQ(loaded.AmountOf(ItemType::weaponXP), 10);
    EXPECT_EQ(loaded.AmountOf(ItemType::tickets), 0);
}

TEST_F(RewardTest, ParserFallbacks) {
    // A type name in small letters still gives a usable reward with its amount read.
    auto lower = RewardParser::CreateRewardFromJSON(
        JSONNode::Parse(R"({"rewardType":"stochastic","itemType":"metal","itemAmount":7,"probability":5})"));
    auto basic = std::dynamic_pointer_cast<BasicReward>(lower);
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->m_amount, 7);

    auto weapon = RewardParser::CreateRewardFromJSON(
        JSONNode::Parse(R"({"rewardType":"Weapon","itemType":"w_laser9","stars":2})"));
    // An unknown model does not make the parser return null: the reward comes back with the item
    // type none, and the bad name is logged.
    EXPECT_EQ(weapon->itemType, ItemType::none);
    EXPECT_TRUE(log().Contains("w_laser9 is not a member of the enumeration. This Error is CRITICAL."));

    auto missing = RewardParser::CreateRewardFromJSON(JSONNode::Parse("{}"));
    EXPECT_TRUE(std::dynamic_pointer_cast<BasicReward>(missing));

    RewardContainer empty;
    // Missing keys are allowed and mean no rewards and no crate.
    empty.LoadObjectFromJSON(JSONNode::Parse("{}"));
    EXPECT_FALSE(empty.cycleLootbox);
    EXPECT_TRUE(empty.reward.empty());
}

} // namespace Grimward::Testing

namespace Grimward::Testing {

TEST(RewardRows, TableCellsBecomeRewards) {
    // The first cell names the kind, the second the item, and the numbers follow. The test picks
    // the parse method for each row itself.
    const auto table =
        CSVReader::ReadLevelsText("Basic,credits,500\nStochastic,metal,3,40\nRange,weaponXP,10,30\n"
                                  "Discrete,CRYSTALS,10,50,20\n");
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(ParseUtils::ParseBasicReward(table[0])->GetObjectJSON().ToString(),
              R"({"rewardType":"Basic","itemType":"credits","itemAmount":500})");
    EXPECT_EQ(ParseUtils::ParseStochasticReward(table[1])->probability, 40);
    EXPECT_EQ(ParseUtils::ParseRandomRangeReward(table[2])->AmountToString(), "10-30");
    const auto discrete = ParseUtils::ParseDescreteRangeReward(table[3]);
    // The item name is found although the table writes it in capitals.
    EXPECT_EQ(discrete->itemType, ItemType::crystals);
    // All cells after the item become amounts, in the order of the row.
    EXPECT_EQ(discrete->m_amount, (std::vector<int>{10, 50, 20}));
}

} // namespace Grimward::Testing
