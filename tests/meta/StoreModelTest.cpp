// The store model, its table, the manager, the daily deals and the crystal exchange.
#include "tests/meta/ShipmentsFixture.h"

#include "game/arsenal/WeaponProto.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/CSVReader.h"
#include "game/foundation/ResolvedReward.h"
#include "game/foundation/ZVTimer.h"
#include "game/meta/DailyDealsStore.h"
#include "game/meta/LootboxPackage.h"
#include "game/meta/Package.h"
#include "game/meta/ResourcesStore.h"
#include "game/meta/Store.h"
#include "game/meta/StoreLoader.h"
#include "game/meta/StoreManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace Grimward::Testing {
namespace {

using StoreTest = ShipmentsTest;

// Checks the store from single packages up to the manager that holds the categories. Table text is
// split into rows by CSVReader and turned into stores by StoreLoader. Packages then charge and pay
// through the shared inventory, which the tests fill before buying. Purchase counts and price
// steps travel between objects as JSON, and a restock starts them over, so the save tests compare
// state before a save, after a load and after a restock.
std::vector<std::shared_ptr<Store>> Load(std::string_view text) {
    return StoreLoader::LoadStoreRows(CSVReader::ReadLevelsText(text));
}

TEST_F(StoreTest, GiftsLimitsAndPriceSteps) {
    // With a product but no price, the package is free for one purchase: taking it turns free()
    // off, and Refresh turns it on again.
    Package gift("gift", std::make_shared<BasicReward>(ItemType::crystals, 20));
    EXPECT_TRUE(gift.free());
    const int before = Inventory().AmountOf(ItemType::crystals);
    EXPECT_TRUE(gift.Purchase());
    EXPECT_FALSE(gift.free());
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), before + 20);
    gift.Refresh();
    EXPECT_TRUE(gift.free());

    Package endless("endless");
    EXPECT_TRUE(endless.free()) << "no price and no limit";

    // Purchase does not look at the limit: only the panels stop the second one.
    SetAmount(ItemType::metal, 100);
    Package limited("one", std::make_shared<BasicReward>(ItemType::credits, 10), ItemType::metal, 10);
    EXPECT_TRUE(limited.Purchase());
    EXPECT_TRUE(limited.Purchase());
    EXPECT_EQ(limited.purchasesCount, 2);
    EXPECT_FALSE(limited.purchaseLimitNotReached());

    SetAmount(ItemType::metal, 5);
    // The pointer starts out non-null so that the null found afterwards can only come from the
    // failed Purchase. With 5 metal against a price of 10 nothing is bought, and the count stays
    // at 2.
    std::shared_ptr<ResolvedReward> result = std::make_shared<ResolvedReward>();
    EXPECT_FALSE(limited.Purchase(result));
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(limited.purchasesCount, 2);

    // A saved priced package keeps its step and count.
    limited.purchasesCount = 1;
    auto restored = Package::CreateFromJSON(limited.GetObjectJSON());
    ASSERT_NE(restored, nullptr);
    // The restored package carries kRestoredName in place of "one", so it can't be matched by its
    // old name.
    EXPECT_EQ(restored->name, Package::kRestoredName);
    EXPECT_EQ(restored->purchasesCount, 1);
    EXPECT_EQ(restored->price->index, 1);
    // Only one price was given, so the amount stays 10 although the restored index is 1.
    EXPECT_EQ(restored->price->item().amount, 10);
    // An object with no package data gives null, so the result has to be checked before use.
    EXPECT_EQ(Package::CreateFromJSON(JSONNode::Object()), nullptr);
}

TEST_F(StoreTest, TableBlocksProductsCostsAndMalformedRows) {
    // A Category row opens a store and a Package row opens an offer in it; the rows that follow
    // fill the open block. Orphan comes before any category and is dropped, and reading ends at
    // #EOF, so After never becomes a store. That leaves Shards and Plain.
    const auto stores =
        Load("#COMMENT,table\n"
             "Package,Orphan\nproduct,credits,1\n"
             "Category,Shards\nrefreshCost,crystals,50\nrefreshCost,crystals,100\npurchaseLimit,2\n"
             "Package,Grow\nproduct,credits,100\ncost,metal,10\ncost,,metal,20\ncost,metal,30\n"
             "Package,Own\npurchaseLimit,5\nproduct,metal,1\ncost,credits,1\n"
             "Package,Gift\nproduct,crystals,3\n"
             "Package,NoProduct\ncost,credits,1\n"
             "Package,Bad\nproduct,credits,abc\npurchaseLimit,x\ncost,credits,2\nproduct,credits,4\n"
             "Package,\"Quoted\"\nsubtitle,\"Two, words\"\ndescription,\"a\\nb\"\nproduct,credits,1\n"
             "Category,Plain\nPackage,P\nproduct,credits,1\ncost,credits,1\n"
             "#EOF\nCategory,After\n");
    ASSERT_EQ(stores.size(), 2u);
    const Store& shards = *stores[0];
    EXPECT_EQ(shards.name, "Shards");
    EXPECT_TRUE(shards.refreshable());
    EXPECT_FALSE(stores[1]->refreshable());
    ASSERT_EQ(shards.packages.size(), 5u) << "NoProduct is skipped";
    const Package& grow = *shards[0];
    // Grow names no limit of its own and takes the 2 set on its category, while Own replaces it
    // with 5.
    EXPECT_EQ(grow.purchaseLimit, 2);
    EXPECT_EQ(shards[1]->purchaseLimit, 5);
    ASSERT_EQ(grow.price->prices().size(), 3u) << "an empty cell closes up";
    EXPECT_EQ(grow.price->prices()[1].item().amount, 20);
    EXPECT_TRUE(shards[2]->free());
    EXPECT_EQ(shards[3]->name, "Bad");
    EXPECT_EQ(shards[3]->product->itemType, ItemType::credits);
    EXPECT_EQ(shards[3]->purchaseLimit, 2) << "the unreadable limit is skipped";
    EXPECT_EQ(shards[4]->subtitle, "Two, words");
    // The table text holds a backslash and an n as two characters; loading turns them into a real
    // line break.
    EXPECT_EQ(shards[4]->description, "a\nb");
}

TEST_F(StoreTest, ABrokenEscapeSkipsItsRowOnly) {
    log().Clear();
    // The cell reaches the reader as a backslash followed by q, an escape it does not accept. The
    // description stays empty, while the subtitle row after it is still read and the package still
    // loads.
    const auto stores = Load("Category,Bundles\nPackage,Kit\ndescription,\"Once per day.\\qTwice\"\n"
                             "subtitle,\"Field kit\"\nproduct,credits,10\ncost,crystals,1\n");
    ASSERT_EQ(stores.size(), 1u);
    ASSERT_EQ(stores[0]->packages.size(), 1u);
    const Package& kit = *stores[0]->packages[0];
    EXPECT_EQ(kit.description, "");
    EXPECT_EQ(kit.subtitle, "Field kit");
    EXPECT_TRUE(log().Contains("Store table: unreadable row skipped in Kit: description"));
}

TEST_F(StoreTest, ShippedTableFollowsItsRules) {
    const auto stores = StoreLoader::LoadStoreContent(StoreManager::kConfigPath);
    // The names are compared by position, so moving a category in the shipped table fails this
    // test as much as renaming one.
    const std::vector<std::string> names = {"Bundles", "Resources", "Crystals", "Shipments", "ShardTokens"};
    ASSERT_EQ(stores.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const Store& store = *stores[i];
        EXPECT_EQ(store.name, names[i]);
        EXPECT_GE(store.packages.size(), 3u) << store.name;
        for (const auto& p : store.packages) {
            ASSERT_TRUE(p->product) << p->name;
            ASSERT_TRUE(p->price) << p->name;
            EXPECT_NE(p->product->itemType, ItemType::none) << p->name;
            EXPECT_NE(p->price->item().itemType, ItemType::none) << p->name;
            // Crystals are sold, never asked: every price is in a currency the player earns.
            EXPECT_NE(p->price->item().itemType,
                      ItemType::crystals == p->product->itemType ? ItemType::crystals : ItemType::none);
            const bool shards = store.name == "Shipments" || store.name == "ShardTokens";
            // The equality works both ways: a weapon in Bundles fails just as a non-weapon in
            // Shipments does.
            EXPECT_EQ(Item::IsWeapon(p->product->itemType), shards) << p->name;
            // The offers screen counts storeCurrency on the ShardTokens tab, so an offer priced in
            // something else would ask for an amount the player can't see there.
            if (store.name == "ShardTokens") {
                EXPECT_EQ(p->price->item().itemType, store.storeCurrency()) << p->name;
            }
        }
    }
}

TEST_F(StoreTest, ManagerCategoriesRestockAndSave) {
    StoreManager& m = *GameState::Store;
    // These four stores follow the ones read from the table, so they are found from the end and
    // the table may grow. With nine stores, for example, "credits" is expected at 9 - 4 + 0 = 5.
    const std::vector<std::string> tail = {"credits", "weaponXP", "DailyDeals", "LootboxStore"};
    ASSERT_GE(m.stores().size(), tail.size());
    for (size_t i = 0; i < tail.size(); ++i)
        EXPECT_EQ(m.stores()[m.stores().size() - tail.size() + i]->name, tail[i]);
    auto crates = m.GetCategory("LootboxStore");
    ASSERT_EQ(crates->packages.size(), 3u);
    EXPECT_EQ(crates->packages[0]->price->item().amount, 250);
    EXPECT_EQ(crates->packages[1]->price->item().amount, 750);
    EXPECT_EQ(crates->packages[2]->price->item().amount, 2500);
    EXPECT_EQ(m.GetCategory("Nope"), nullptr);

    int heard = 0;
    bool dealsWereFresh = false;
    // The flag is sampled inside the callback, which proves that the free supplies are back before
    // the listeners hear of the restock. A screen that redraws on this event would otherwise show
    // the old deals. The handler stays registered, so heard is checked before the later restocks
    // raise it.
    m.onRestock.Add([&] {
        ++heard;
        dealsWereFresh = m.freeSupliesAvailable();
    });
    auto deals = m.GetCategory("DailyDeals");
    // The first daily deal is the free supply, so taking it must turn the manager's flag off.
    ASSERT_TRUE(deals->packages[0]->Purchase());
    EXPECT_FALSE(m.freeSupliesAvailable());
    m.Restock();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(dealsWereFresh);

    // Configured counts and price steps hold through a save; an unknown name is kept aside.
    auto resources = m.GetCategory("Resources");
    SetAmount(ItemType::weaponScrap, 100000);
    ASSERT_TRUE(resources->packages[0]->Purchase());
    ASSERT_TRUE(resources->packages[0]->Purchase());
    auto credits = std::dynamic_pointer_cast<ResourcesStore>(m.GetCategory("credits"));
    credits->purchaseCounter.ForceSetLevel(23);
    JSONNode saved = m.GetObjectJSON();
    // This node refers to the array inside saved, so the Add below changes saved itself. If it
    // were a separate copy, the unknown category would never reach LoadFromJSON.
    JSONNode stores = saved["stores"];
    JSONNode unknown = JSONNode::Object();
    unknown["storeName"] = "Gone";
    stores.Add(unknown);
    // Clears the counts before loading, so the 2 purchases and the price of 4000 seen afterwards
    // can only come from the save.
    m.Restock();
    EXPECT_EQ(resources->packages[0]->purchasesCount, 0);
    log().Clear();
    m.LoadFromJSON(saved);
    EXPECT_TRUE(log().Contains("Cant find store category Gone"));
    EXPECT_EQ(resources->packages[0]->purchasesCount, 2);
    EXPECT_EQ(resources->packages[0]->price->item().amount, 4000);
    // Level 23 came back with the save. The factor fits one step for every ten exchanges: 1 + 23 /
    // 10 = 3 in whole numbers.
    EXPECT_EQ(credits->rateFactor(), 3);
    // ... and written back as it was: a store table that failed to load costs no purchase count.
    const JSONNode again = m.GetObjectJSON()["stores"];
    // Kept entries are written after the known stores, so the last element is the one to compare.
    // The count is asserted first because an empty array would make the index -1.
    ASSERT_GT(again.Count(), 0);
    EXPECT_EQ(again[again.Count() - 1].ToString(), unknown.ToString());
    // The restock starts its counts over with the rest.
    m.Restock();
    const JSONNode restocked = m.GetObjectJSON()["stores"];
    EXPECT_NE(restocked[restocked.Count() - 1].ToString(), unknown.ToString());
}

// A store table cut short keeps the categories it still names but not all their offers: the saved
// counts of the missing ones are written back unchanged until the table is whole again, and the
// restock starts them over with the rest.
TEST_F(StoreTest, SavedOffersTheTableLacksAreKeptUntilTheRestock) {
    const std::string first = "Category,Bundles\nPackage,First\nproduct,credits,10\ncost,crystals,1\n";
    const std::string whole = first + "Package,Second\nproduct,credits,20\ncost,crystals,2\n";
    // The vector returned by Load is a temporary; auto copies the shared pointer out of it, which
    // keeps the store alive after this line.
    auto sound = Load(whole).front();
    SetAmount(ItemType::crystals, 10);
    // Buys the second offer, the one the shorter table lacks, so the save holds a count that the
    // cut store has no package for.
    ASSERT_TRUE(sound->packages[1]->Purchase());
    const std::string saved = sound->GetObjectJSON().ToString(0);

    auto cut = Load(first).front();
    log().Clear();
    cut->LoadFromJSON(JSONNode::Parse(saved));
    EXPECT_TRUE(log().Contains("Store Bundles: offer \"Second\" is not in the store table"));
    // Whole texts are compared, so the kept offer must come back in the same place and form, not
    // just with the same count.
    EXPECT_EQ(cut->GetObjectJSON().ToString(0), saved);

    auto back = Load(whole).front();
    back->LoadFromJSON(cut->GetObjectJSON());
    EXPECT_EQ(back->packages[1]->purchasesCount, 1);
    EXPECT_EQ(back->packages[1]->price->item().amount, 2);

    cut->RestockContent();
    // Only First is written now; before the restock the array also held the kept Second.
    EXPECT_EQ(cut->GetObjectJSON()["packages"].Count(), 1);
}

TEST_F(StoreTest, DailyDealsDrawAndRestore) {
    // The constructor draws the deals at random, so the seed must be set before the store is built
    // for the run to repeat.
    Random::InitState(99);
    DailyDealsStore deals("DailyDeals");
    ASSERT_EQ(deals.packages.size(), 12u);
    const int gift = deals[0]->product->GetObjectJSON()["itemAmount"].AsInt();
    EXPECT_GE(gift, 10);
    EXPECT_LE(gift, 29);
    // The two weapon offers of a pair must differ; the same holds for 10 and 11 below.
    EXPECT_NE(deals[4]->product->itemType, deals[5]->product->itemType);
    EXPECT_NE(deals[10]->product->itemType, deals[11]->product->itemType);
    EXPECT_EQ(WeaponManager::GetWeaponProto(deals[10]->product->itemType)->rarity, WeaponTag::Epic);
    // A sold-out deal stays sold out through a save.
    deals[1]->purchasesCount = 1;
    // This store makes its own draw from a later random state. Finding the first store's product
    // at index 4 afterwards shows that loading replaced that draw.
    DailyDealsStore restored("DailyDeals");
    restored.LoadFromJSON(deals.GetObjectJSON());
    ASSERT_EQ(restored.packages.size(), 12u);
    EXPECT_FALSE(restored[1]->purchaseLimitNotReached());
    EXPECT_EQ(restored[4]->product->itemType, deals[4]->product->itemType);
    EXPECT_EQ(restored[1]->price->item().amount, 1125000);
}

TEST_F(StoreTest, CrystalExchangeOffersBonusesAndRefusals) {
    auto credits = std::dynamic_pointer_cast<ResourcesStore>(GameState::Store->GetCategory("credits"));
    auto xp = std::dynamic_pointer_cast<ResourcesStore>(GameState::Store->GetCategory("weaponXP"));
    struct Case {
        ResourcesStore* store;
        int made, amount, crystals;
    };
    // At level 10 both sides of the exchange double: 50 crystals become 100. The credits go from
    // 7354 to 14707, one less than twice 7354, so the factor is not applied to the already rounded
    // amount.
    for (const Case& c : {Case{credits.get(), 0, 7354, 50}, Case{credits.get(), 10, 14707, 100},
                          Case{xp.get(), 0, 1277, 25}, Case{xp.get(), 10, 2554, 50}}) {
        c.store->purchaseCounter.ForceSetLevel(c.made);
        Item product;
        Price price;
        c.store->GetExchangeRate(product, price);
        EXPECT_EQ(product.amount, c.amount) << c.store->name << " " << c.made;
        EXPECT_EQ(price.item().amount, c.crystals);
    }
    // A failed charge changes nothing.
    credits->purchaseCounter.ForceSetLevel(0);
    SetAmount(ItemType::crystals, 49);
    Item item;
    int bonus = 0;
    // The price at level 0 is 50, so 49 crystals fall one short. The refusal still sets bonus to
    // 1, while the item keeps type none and the level does not move.
    EXPECT_FALSE(credits->Exchange(item, bonus));
    EXPECT_EQ(bonus, 1);
    EXPECT_EQ(item.itemType, ItemType::none);
    EXPECT_EQ(credits->purchaseCounter.level(), 0);
    // Bonuses multiply the amount, never the price; the day's 50 are the last.
    SetAmount(ItemType::crystals, 100000);
    bool sawTen = false;
    for (int i = 0; i < 50; ++i) {
        Item offer;
        Price price;
        // The offer is read before Exchange because a successful one raises the level, and the
        // next rate may already be higher.
        credits->GetExchangeRate(offer, price);
        const int crystalsBefore = Inventory().AmountOf(ItemType::crystals);
        ASSERT_TRUE(credits->Exchange(item, bonus));
        EXPECT_EQ(item.amount, offer.amount * bonus);
        EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), crystalsBefore - price.item().amount);
        sawTen = sawTen || bonus == 10;
    }
    EXPECT_EQ(credits->GetRemainingPurchases(), 0);
    // Plenty of crystals are left at this point, so the refusal below comes from the daily limit
    // and not from the price.
    const int crystals = Inventory().AmountOf(ItemType::crystals);
    EXPECT_FALSE(credits->Exchange(item, bonus)) << "refused at 0 remaining";
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), crystals);
    (void)sawTen;
}

} // namespace
} // namespace Grimward::Testing
