/*
 * Checks how a weapon lives in the player's profile: creation from the catalogue, paid upgrades of
 * level, parts and tier, dismantling, ratings, saving and loading, and fitting mods. Weapons come
 * from WeaponManager, and costs are drawn from the shared inventory, which the tests fill with
 * Give before an upgrade is expected to succeed. Forced levels skip payment, so a test can reach a
 * state directly and then check which rules apply there. Mods move between the mod inventory and
 * the weapon, and the stats follow.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/ModInventory.h"

namespace Grimward::Testing {

class WeaponTest : public ArsenalTest {};

TEST_F(WeaponTest, StartStarsAndCapsByRarity) {
    struct Case {
        ItemType type;
        int stars, maxStars;
        bool capped;
    };
    const Case cases[] = {{ItemType::w_pistol01, 1, 1, true},
                          {ItemType::w_assault01, 2, 7, false},
                          {ItemType::w_sniper01, 4, 10, false}};
    for (const auto& c : cases) {
        auto w = WeaponManager::AddWeapon(c.type);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->stars.level(), c.stars);
        EXPECT_EQ(w->maxStars(), c.maxStars);
        EXPECT_EQ(w->starsCapReached(), c.capped);
        // The level cap follows the current stars, not the star cap: 1, 2 and 4 stars all give
        // 100.
        EXPECT_EQ(w->maxLevel(), 100);
        EXPECT_TRUE(w->unlocked());
    }
}

TEST(WeaponRules, MaxLevelByStars) {
    // Indexed by stars. From 5 stars each one adds 20 levels up to 200 at 9, then 10 stars jump to
    // 240. Values outside 1..10 also give 240, as 0 and 11 show.
    const int expected[] = {240, 100, 100, 100, 100, 120, 140, 160, 180, 200, 240, 240};
    for (int stars = 0; stars <= 11; ++stars) EXPECT_EQ(Weapon::MaxLevel(stars), expected[stars]) << stars;
}

TEST_F(WeaponTest, PartsBySlotAndSeparateCopies) {
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    auto names = [](const Weapon& w) {
        std::vector<std::string> n;
        for (const auto& p : w.weaponParts) n.push_back(p->name);
        return n;
    };
    // The order matters as well as the names, because other tests pick parts by index: 2 is the
    // Bolt and 3 the L. Receiver.
    EXPECT_EQ(names(*pistol), (std::vector<std::string>{"Barrel", "U. Receiver", "Bolt"}));
    EXPECT_EQ(names(*sniper), (std::vector<std::string>{"Barrel", "U. Receiver"}));
    EXPECT_EQ(names(*rifle),
              (std::vector<std::string>{"Barrel", "U. Receiver", "Bolt", "L. Receiver", "Buttstock"}));

    auto second = WeaponManager::AddWeapon(ItemType::w_pistol01);
    Give(ItemType::credits, 1000);
    Give(ItemType::argent1, 100);
    ASSERT_TRUE(pistol->UpgradePart(*pistol->weaponParts[0]));
    EXPECT_EQ(pistol->weaponParts[0]->level(), 1);
    // Parts belong to one weapon; sharing them between two pistols of the same model would raise
    // this one as well.
    EXPECT_EQ(second->weaponParts[0]->level(), 0);
    // Part price k and k+5 are equal; levels 6..10 repeat level 5.
    const auto& prices = pistol->weaponParts[0]->levelCounter.costTable();
    EXPECT_EQ(prices.size(), 15u);
    EXPECT_EQ(prices[1].items, prices[6].items);
    // The price at index k pays for the step from level k to k + 1, so index 0 is what the upgrade
    // above cost.
    EXPECT_EQ(prices[0].AmountOf(ItemType::credits), 200);
    EXPECT_EQ(prices[0].AmountOf(ItemType::argent1), 5);
}

TEST_F(WeaponTest, LevelUpChargesRaisesEventsAndRecomputes) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    int upgraded = 0;
    // The callback holds references to locals of this test, so it has to be removed before they go
    // out of scope.
    auto token = EventManager::onWeaponUpgraded.Add([&](std::shared_ptr<Weapon> w) {
        EXPECT_EQ(w, rifle);
        ++upgraded;
    });
    const float before = rifle->stats.impact;
    // A refused upgrade leaves the level alone and raises no event, which is why the counter below
    // ends at 1 after two calls.
    EXPECT_FALSE(rifle->Upgrade()); // 10 credits and 1 weaponXP missing
    EXPECT_EQ(rifle->level.level(), 1);
    Give(ItemType::credits, 10);
    Give(ItemType::weaponXP, 1);
    EXPECT_TRUE(rifle->Upgrade());
    EXPECT_EQ(rifle->level.level(), 2);
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 0);
    EXPECT_GT(rifle->stats.impact, before);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(Statistic::GetValue("totalUpgrades"), 1);
    EXPECT_EQ(Statistic::GetValue("highest_weapon_level"), 2);
    EventManager::onWeaponUpgraded.Remove(token);
}

TEST_F(WeaponTest, TiersNeedEveryPartAtTheTierEnd) {
    auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    EXPECT_FALSE(sniper->tierUpgradeUnlocked());
    for (const auto& p : sniper->weaponParts) p->levelCounter.ForceSetLevel(5);
    // Unlocked looks at the parts alone; available also needs the price in the inventory, so it
    // stays false until the credits are given.
    EXPECT_TRUE(sniper->tierUpgradeUnlocked());
    EXPECT_EQ(sniper->weaponPartsTier.upgradeCost().AmountOf(ItemType::credits), 2000);
    EXPECT_FALSE(sniper->tierUpgradeAvailable());
    Give(ItemType::credits, 2000);
    EXPECT_TRUE(sniper->tierUpgradeAvailable());
    EXPECT_TRUE(sniper->UpgradeTier());
    // The upgrade moves the tier's end from 5 to 10, so parts still at 5 no longer stand at it.
    EXPECT_FALSE(sniper->tierEndReached());
    for (const auto& p : sniper->weaponParts) p->levelCounter.ForceSetLevel(10);
    EXPECT_TRUE(sniper->tierUpgradeUnlocked());
    EXPECT_EQ(sniper->weaponPartsTier.upgradeCost().AmountOf(ItemType::credits), 10000);
    sniper->weaponPartsTier.ForceSetLevel(2);
    // Tier 2 is the highest that loading accepts, and parts at 10 open nothing beyond it.
    EXPECT_FALSE(sniper->tierUpgradeUnlocked());
}

TEST_F(WeaponTest, PartUpgradeAvailabilityIgnoresTheTierLimit) {
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    pistol->weaponParts[0]->levelCounter.ForceSetLevel(5);
    EXPECT_FALSE(pistol->partUpgradeAvailable());
    Give(ItemType::credits, 200);
    Give(ItemType::argent1, 5);
    // The Barrel stands at the end of tier 0, yet it is offered as soon as it can be paid for. Its
    // price at index 5 equals the one at index 0, so 200 credits and 5 argent1 are exactly enough.
    EXPECT_TRUE(pistol->partUpgradeAvailable());
    EXPECT_EQ(pistol->availableUpgrade(), pistol->weaponParts[0]);
    EXPECT_TRUE(pistol->anyUpgradeAvailable());
}

TEST_F(WeaponTest, DismantleValue) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    ItemsCollection fresh = rifle->GetConsumedResources();
    EXPECT_EQ(fresh.AmountOf(ItemType::weaponScrap), 160);
    EXPECT_EQ(fresh.AmountOf(ItemType::metal), 5);
    // Count is the number of different items, not the sum of their amounts.
    EXPECT_EQ(fresh.Count(), 2);

    // Level 3 paid rows 1 and 2; the Barrel at 2 paid its prices 0 and 1.
    rifle->level.ForceSetLevel(3);
    rifle->weaponParts[0]->levelCounter.ForceSetLevel(2);
    ItemsCollection paid = rifle->GetConsumedResources();
    EXPECT_EQ(paid.AmountOf(ItemType::weaponScrap), 160);
    EXPECT_EQ(paid.AmountOf(ItemType::metal), 5 + 1);
    // The weapon's levels give 10 + 20 and the part's give 200 + 400, so 630 credits in all.
    EXPECT_EQ(paid.AmountOf(ItemType::credits), 10 + 20 + 200 + 400);
    EXPECT_EQ(paid.AmountOf(ItemType::weaponXP), 1 + 2);
    EXPECT_EQ(paid.AmountOf(ItemType::argent1), 15);

    // Beyond the level table the last row is paid again.
    rifle->level.ForceSetLevel(7);
    rifle->weaponParts[0]->levelCounter.ForceSetLevel(0);
    // Level 7 means six paid steps: four rows of 10 to 40, then 40 twice more, which makes 180.
    EXPECT_EQ(rifle->GetConsumedResources().AmountOf(ItemType::credits), 10 + 20 + 30 + 40 + 40 + 40);

    rifle->Dismantle();
    // Dismantling both takes the weapon out of the registry and pays its value into the inventory.
    EXPECT_TRUE(WeaponManager::ALL.empty());
    EXPECT_EQ(inventory().AmountOf(ItemType::weaponScrap), 160);
}

TEST_F(WeaponTest, Ratings) {
    auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01); // 4 stars, 2 parts
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    // Equal stars on both weapons leave the parts as the difference.
    rifle->debug_force_set_stars(4);
    rifle->weaponParts[0]->levelCounter.ForceSetLevel(3);
    // The figures fit 10 per star and 5 per part level: 4 * 10 + 3 * 5 = 55, against 40 for the
    // sniper with its parts at 0.
    EXPECT_EQ(rifle->performedUpgradesRating(), 55);
    EXPECT_EQ(rifle->overallUpgradesRating(), 150);
    EXPECT_EQ(sniper->performedUpgradesRating(), 40);
    EXPECT_EQ(sniper->overallUpgradesRating(), 120);
    // Ratings are summed over the weapons before dividing, (55 + 40) / (150 + 120), and the square
    // root lifts the result from about 35 to 59 percent.
    EXPECT_NEAR(WeaponManager::GetUpgradesProgress(), std::sqrt(95.0f / 270.0f) * 100, 1e-3);
}

TEST_F(WeaponTest, ShardsNeededAndHandling) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    EXPECT_EQ(rifle->shardsNeeded(), 25); // star price at 2 stars
    rifle->debug_force_set_stars(10);
    // Minus one means there is no next star to buy, which keeps it apart from a price.
    EXPECT_EQ(rifle->shardsNeeded(), -1);
    EXPECT_EQ(rifle->handlingSpeed(), 1);
    EXPECT_EQ(WeaponManager::AddWeapon(ItemType::w_pistol01)->handlingSpeed(), 0);
    EXPECT_EQ(WeaponManager::AddWeapon(ItemType::w_sniper01)->handlingSpeed(), 2);
}

TEST_F(WeaponTest, JsonRoundTrip) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    rifle->level.ForceSetLevel(37);
    rifle->debug_force_set_stars(6);
    rifle->weaponPartsTier.ForceSetLevel(1);
    rifle->weaponParts[3]->levelCounter.ForceSetLevel(7);
    rifle->UpdateStats();
    const JSONNode json = rifle->GetObjectJSON();
    // The whole text is compared, so key names and their order are part of the format. Parts are
    // stored by partID with their level.
    EXPECT_EQ(json.ToString(),
              "{\"shardsType\":\"w_assault01\",\"level\":37,\"stars\":6,\"tier\":1,\"weaponParts\":["
              "{\"partID\":\"Barrel\",\"level\":0},{\"partID\":\"U. Receiver\",\"level\":0},"
              "{\"partID\":\"Bolt\",\"level\":0},{\"partID\":\"L. Receiver\",\"level\":7},"
              "{\"partID\":\"Buttstock\",\"level\":0}]}");

    auto copy = WeaponManager::GetWeaponProto(ItemType::w_assault01)->CreateWeapon();
    copy->LoadObjectFromJSON(JSONNode::Parse(json.ToString()));
    EXPECT_EQ(copy->GetObjectJSON().ToString(), json.ToString());
    // Stats are not in the JSON, so equality here shows that loading recomputes them from the
    // levels and stars.
    EXPECT_EQ(copy->stats, rifle->stats);
    // The star cap is not saved either; it comes from the prototype that created the copy.
    EXPECT_EQ(copy->maxStars(), 7);
}

TEST_F(WeaponTest, LoadingToleratesOldAndDamagedData) {
    auto proto = WeaponManager::GetWeaponProto(ItemType::w_assault01);
    struct Case {
        const char* json;
        int level, stars, tier, barrel;
    };
    // In order: a missing tier reads as 0; a null tier and an unknown part are ignored; values too
    // high are clamped to 240, 10, 2 and 10; values too low rise to 1, 1, 0 and 0. Stars are
    // clamped to 10 even though this rifle's own cap is 7.
    const Case cases[] = {
        {R"({"shardsType":"w_assault01","level":5,"stars":3,"weaponParts":[{"partID":"Barrel","level":2}]})",
         5, 3, 0, 2},
        {R"({"level":5,"stars":3,"tier":null,"weaponParts":[{"partID":"Scope","level":4}]})", 5, 3, 0, 0},
        {R"({"level":900,"stars":44,"tier":9,"weaponParts":[{"partID":"Barrel","level":99}]})", 240, 10, 2,
         10},
        {R"({"level":-3,"stars":-1,"tier":-1,"weaponParts":[{"partID":"Barrel","level":-5}]})", 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        auto w = proto->CreateWeapon();
        w->LoadObjectFromJSON(JSONNode::Parse(c.json));
        EXPECT_EQ(w->level.level(), c.level) << c.json;
        EXPECT_EQ(w->stars.level(), c.stars) << c.json;
        EXPECT_EQ(w->weaponPartsTier.level(), c.tier) << c.json;
        EXPECT_EQ(w->weaponParts[0]->level(), c.barrel) << c.json;
        EXPECT_TRUE(std::isfinite(w->stats.impact));
    }
}

TEST_F(WeaponTest, FittingAndRemovingMods) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    ModInventory& modInventory = *GameState::profile->modInventory;
    // All these mods share one shape, so on a weapon they compete for the same place.
    auto square = [&](float value) {
        auto mod = std::make_shared<Mod>();
        mod->shape = ModShape::Square;
        mod->set = GameState::Mods->modSets[1];
        mod->primaryStat = {WeaponStatType::Damage, value};
        return mod;
    };
    auto first = square(10);
    auto second = square(20);
    ASSERT_TRUE(modInventory.Add(first));
    ASSERT_TRUE(modInventory.Add(second));
    const float bare = rifle->stats.impact;
    EXPECT_NEAR(rifle->GetStatsWithMod(first).impact, bare * 1.1f, 1e-4);
    EXPECT_TRUE(rifle->EquipMod(first));
    EXPECT_NEAR(rifle->stats.impact, bare * 1.1f, 1e-4);
    // GetModStats gives only what the mod adds, a tenth of the bare impact.
    EXPECT_NEAR(rifle->GetModStats().impact, bare * 0.1f, 1e-4);
    // The preview replaces the fitted mod of the same shape; stacking both would give 1.3 times
    // the bare impact.
    EXPECT_NEAR(rifle->GetStatsWithMod(second).impact, bare * 1.2f, 1e-4);

    // A swap of the same shape returns the old mod, even from a full inventory.
    while (modInventory.Count() < ModInventory::inventoryCapacity) modInventory.Add(square(1));
    EXPECT_TRUE(rifle->EquipMod(second));
    EXPECT_EQ(rifle->mods, ModList{second});
    // The incoming mod leaves the inventory and frees the slot that the old one takes, so the
    // count stays at capacity.
    EXPECT_EQ(modInventory.Count(), ModInventory::inventoryCapacity);
    EXPECT_NE(std::find(modInventory.begin(), modInventory.end(), first), modInventory.end());

    // Taking a mod off into a full inventory is refused.
    EXPECT_FALSE(rifle->RemoveMod(second));
    EXPECT_EQ(rifle->mods.size(), 1u);
    // One free slot is enough for the removal to succeed.
    modInventory.Remove(first);
    EXPECT_TRUE(rifle->RemoveMod(second));
    EXPECT_TRUE(rifle->mods.empty());
    EXPECT_FLOAT_EQ(rifle->stats.impact, bare);
}

} // namespace Grimward::Testing
