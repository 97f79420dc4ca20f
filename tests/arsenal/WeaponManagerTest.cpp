/*
 * Exercises the registry of owned weapons: adding by model, by rarity and at random, looking
 * weapons up, and saving and loading them. The registry is static and holds the catalogue, the
 * owned weapons in the order they were added, and the models unlocked so far. Adding a weapon also
 * sends an event and raises the statistics counters. Loading matches saved weapons against the
 * catalogue last given to Init, and entries whose model is not found there are kept for the next
 * save.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/foundation/Utils.h"

#include "engine/core/Random.h"

namespace Grimward::Testing {

class WeaponManagerTest : public ArsenalTest {};

TEST_F(WeaponManagerTest, AddingTheSameModelTwiceGivesTwoWeaponsOneUnlock) {
    int acquired = 0;
    auto token = EventManager::onWeaponAcquired.Add([&](std::shared_ptr<Weapon>) { ++acquired; });
    auto a = WeaponManager::AddWeapon(ItemType::w_pistol01);
    auto b = WeaponManager::AddWeapon(ItemType::w_pistol01);
    EXPECT_NE(a, b);
    EXPECT_EQ(WeaponManager::count(), 2);
    // The model is listed once, although two copies are owned.
    EXPECT_EQ(WeaponManager::unlocked, std::vector<ItemType>{ItemType::w_pistol01});
    EXPECT_EQ(acquired, 2);
    EXPECT_EQ(Statistic::GetValue("weapons_acquired"), 2);
    EXPECT_EQ(Statistic::GetValue("common_acquired"), 2);
    EXPECT_EQ(Statistic::GetValue("impact_acquired"), 2);

    a->Dismantle();
    b->Dismantle();
    // Unlocking is lasting: it stays after the last copy of the model is gone.
    EXPECT_TRUE(WeaponManager::IsUnlocked(ItemType::w_pistol01));
    // The handler captures a local by reference and must not outlive the test.
    EventManager::onWeaponAcquired.Remove(token);
}

TEST_F(WeaponManagerTest, MissingModelAddsNothing) {
    EXPECT_EQ(WeaponManager::AddWeapon(ItemType::w_smg01), nullptr);
    EXPECT_TRUE(log().Contains("Cant find w_smg01 weapon in weaponsDB"));
    // The form that also takes stars gives null in the same way, so callers of either form have to
    // check the result.
    EXPECT_EQ(WeaponManager::AddWeapon(ItemType::w_smg01, 3), nullptr);
    EXPECT_EQ(WeaponManager::count(), 0);
    EXPECT_EQ(WeaponManager::GetWeaponHexSlotType(ItemType::w_smg01), WeaponTag::Chaos);
}

TEST_F(WeaponManagerTest, ForcedStarsAreClampedToTheStarTable) {
    struct Case {
        int asked, got;
    };
    // The star table runs from 1 to 10: 15 is cut to 10, while 0 and -4 are raised to 1.
    for (const Case c : {Case{6, 6}, Case{1, 1}, Case{10, 10}, Case{15, 10}, Case{0, 1}, Case{-4, 1}}) {
        auto w = WeaponManager::AddWeapon(ItemType::w_pistol01, c.asked);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->stars.level(), c.got) << c.asked;
    }
}

TEST_F(WeaponManagerTest, InventoryAddOfAWeaponModelGivesOneWeapon) {
    inventory().Add(ItemType::w_sniper01, 3);
    EXPECT_EQ(WeaponManager::count(), 1);
    // The model is not stored as an item; the amount of 3 is gone and one weapon stands for it.
    EXPECT_EQ(inventory().AmountOf(ItemType::w_sniper01), 0);
}

TEST_F(WeaponManagerTest, RandomGrantsNeverGiveExcludedModels) {
    // w_heavy01 is in the catalogue but must never be drawn. Many draws are needed, as a single
    // one would seldom show a mistake.
    for (int i = 0; i < 200; ++i) {
        auto w = WeaponManager::AddRandomWeapon();
        ASSERT_TRUE(w);
        EXPECT_NE(w->shardsType, ItemType::w_heavy01);
    }
    for (WeaponTag rarity : {WeaponTag::Common, WeaponTag::Rare, WeaponTag::Epic}) {
        auto w = WeaponManager::AddWeapon(rarity);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->rarity, rarity);
    }
    for (int i = 0; i < 50; ++i) {
        auto w = WeaponManager::AddFiveStarWeapon();
        ASSERT_TRUE(w);
        EXPECT_NE(w->rarity, WeaponTag::Common);
        EXPECT_NE(w->shardsType, ItemType::w_heavy01);
        // These weapons come with a star level of 4, so a caller must not count on 5.
        EXPECT_EQ(w->stars.level(), 4);
    }
}

TEST_F(WeaponManagerTest, RandomWeaponDrawsTheDamageTypeBeforeTheRarity) {
    // Each rarity of the test catalogue has one damage type, so the rarity alone decides the row;
    // the rarity is the second draw of the generator, after the damage type.
    const std::vector<WeaponTag> damageTypes = {WeaponTag::Impact, WeaponTag::Puncture, WeaponTag::Slash};
    const std::vector<float> damageWeights = {40, 35, 30};
    const std::vector<WeaponTag> rarities = {WeaponTag::Common, WeaponTag::Rare, WeaponTag::Epic};
    // The rarities, their order and their weights have to match the ones AddRandomWeapon draws
    // with, or the same seed leads to another rarity.
    const std::vector<float> rarityWeights = {0.5f, 0.45f, 0.05f};
    for (int seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        // The result is dropped on purpose: the call only moves the generator on, so that the next
        // one draws from the same point as the rarity draw inside AddRandomWeapon.
        Utils::PickRandom(damageTypes, damageWeights);
        const WeaponTag expected = Utils::PickRandom(rarities, rarityWeights);
        // The same seed again, so AddRandomWeapon goes through the numbers just used above.
        Random::InitState(seed);
        auto w = WeaponManager::AddRandomWeapon();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->rarity, expected) << "seed " << seed;
    }
}

TEST_F(WeaponManagerTest, RandomGrantsFallBackWhenNoRowMatchesTheDrawnDamageType) {
    // Only one Rare row, of Puncture: the redraw loop ends in the fallback at the latest.
    auto rare = WeaponManager::AddWeapon(WeaponTag::Rare);
    ASSERT_TRUE(rare);
    EXPECT_EQ(rare->shardsType, ItemType::w_assault01);
    // No Legendary row at all: any grantable row.
    auto any = WeaponManager::AddWeapon(WeaponTag::Legendary);
    ASSERT_TRUE(any);
    EXPECT_NE(any->shardsType, ItemType::w_heavy01);
}

TEST_F(WeaponManagerTest, Lookups) {
    auto rifleA = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto rifleB = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    // With two copies owned, the one added first is returned.
    EXPECT_EQ(WeaponManager::GetWeapon(ItemType::w_assault01), rifleA);
    EXPECT_EQ(WeaponManager::GetRarity(ItemType::w_assault01), WeaponTag::Rare);
    EXPECT_EQ(WeaponManager::GetRarity(ItemType::w_sniper01), WeaponTag::Epic); // from the catalogue
    EXPECT_EQ(WeaponManager::GetWeaponHexSlotType(ItemType::w_sniper01), WeaponTag::Sniper_Rifle);

    // Equal power: the earlier weapon.
    EXPECT_EQ(WeaponManager::GetBestWeapon(WeaponTag::Primary), rifleA);
    // The better rifle is left out by object and not by model, so the other copy can still be
    // chosen.
    const std::vector<std::shared_ptr<Weapon>> excluded = {rifleA};
    EXPECT_EQ(WeaponManager::GetBestWeapon(WeaponTag::Primary, excluded), rifleB);
    rifleB->level.ForceSetLevel(50);
    // The stats are computed again after the level is forced, so that the comparison of power
    // below sees level 50.
    rifleB->UpdateStats();
    EXPECT_EQ(WeaponManager::GetBestWeapon(WeaponTag::Primary), rifleB);
    const WeaponTag impact[] = {WeaponTag::Impact};
    // Both filters must hold for the same weapon: the rifles fit the slot but deal Puncture
    // damage, and the Impact pistol fits another slot.
    EXPECT_EQ(WeaponManager::GetBestWeapon(WeaponTag::Primary, {}, impact), nullptr);
    EXPECT_EQ(WeaponManager::GetBestWeapon(WeaponTag::Sidearm, {}, impact), pistol);

    const WeaponTag puncture[] = {WeaponTag::Puncture};
    EXPECT_EQ(WeaponManager::GetWeapons(WeaponTag::Primary, puncture).size(), 2u);
    EXPECT_EQ(WeaponManager::GetWeapons(WeaponTag::Sidearm, puncture).size(), 0u);
}

TEST_F(WeaponManagerTest, UpgradesProgressWithoutWeaponsIsZero) {
    // An empty registry has to give a plain 0. A share worked out as zero divided by zero would be
    // NaN, which equals nothing and would fail here.
    EXPECT_EQ(WeaponManager::GetUpgradesProgress(), 0.0f);
}

TEST_F(WeaponManagerTest, WeaponReferences) {
    auto a = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto b = WeaponManager::AddWeapon(ItemType::w_assault01);
    const JSONNode uid = WeaponManager::GetWeaponJSONUID(*b);
    // The reference holds only model, stars and level, so two new rifles have the same one and
    // cannot be told apart by it.
    EXPECT_EQ(uid.ToString(), R"({"type":"w_assault01","stars":2,"level":1})");
    EXPECT_EQ(WeaponManager::GetWeaponByUID(uid), a); // the first matching copy
    b->level.ForceSetLevel(9);
    // At level 9 the second rifle has a reference of its own and is found again. A reference taken
    // before a level change no longer leads to the same weapon.
    EXPECT_EQ(WeaponManager::GetWeaponByUID(WeaponManager::GetWeaponJSONUID(*b)), b);
    // No rifle has 3 stars, and a near match does not count: the answer is null and a log line.
    EXPECT_EQ(WeaponManager::GetWeaponByUID(JSONNode::Parse(R"({"type":"w_assault01","stars":3,"level":1})")),
              nullptr);
    EXPECT_TRUE(log().Contains("something went wrong: Cant find weapon by its JSON uid"));
}

TEST_F(WeaponManagerTest, SectionRoundTripKeepsUnknownModelsAsTheyWere) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    rifle->level.ForceSetLevel(12);
    WeaponManager::AddWeapon(ItemType::w_sniper01)->debug_force_set_stars(7);
    // Dismantled before saving, so the pistol leaves only its unlock in the section.
    WeaponManager::AddWeapon(ItemType::w_pistol01)->Dismantle();
    const std::string saved = WeaponManager::GetWeaponsJSON().ToString();

    JSONNode doc = JSONNode::Parse(saved);
    // The catalogue used here has no w_smg02, so this entry cannot become a weapon.
    const std::string foreign = R"({"shardsType":"w_smg02","level":3,"stars":2,"tier":0,"weaponParts":[]})";
    doc["weapons"].Add(JSONNode::Parse(foreign));
    WeaponManager::Init(WeaponManager::weaponDB);
    WeaponManager::LoadWeaponsFromJSON(doc);
    EXPECT_TRUE(log().Contains("There is w_smg02 weapon in saved profile, it cannot be found in weaponsDB"));
    // Only the rifle and the sniper count as owned; the unknown entry is kept aside.
    EXPECT_EQ(WeaponManager::count(), 2);
    EXPECT_TRUE(WeaponManager::IsUnlocked(ItemType::w_pistol01));
    EXPECT_EQ(WeaponManager::ALL[0]->level.level(), 12);
    // The unknown entry must be written back word for word, or one save with this catalogue would
    // wipe it out.
    EXPECT_EQ(WeaponManager::GetWeaponsJSON().ToString(), doc.ToString());

    // ... at its place in the list, which decides the first copy of a model.
    JSONNode first = JSONNode::Parse(saved);
    JSONNode list = JSONNode::Array();
    list.Add(JSONNode::Parse(foreign));
    // Add only appends, so the list is built anew to get the unknown entry to the front.
    for (int i = 0; i < first["weapons"].Count(); ++i) list.Add(first["weapons"][i].Clone());
    first["weapons"] = list;
    // Loaded on top of the weapons already there, without a call to Init. The load has to replace
    // them, or the text compared below would list them twice.
    WeaponManager::LoadWeaponsFromJSON(first);
    EXPECT_EQ(WeaponManager::GetWeaponsJSON().ToString(), first.ToString());
}

// A catalogue that failed to load must not cost the save its weapons or its loadout: they come back
// whole once the table is sound again.
TEST_F(WeaponManagerTest, ADamagedCatalogueLosesNoSavedWeapon) {
    const std::string full = kSmallCatalogue;
    // The header keeps its line break, so it can be joined directly with a row below.
    const std::string header = full.substr(0, full.find('\n') + 1);
    const std::string rows = full.substr(header.size());
    struct Case {
        const char* name;
        std::string table;
    };
    // The cases go from no models at all to some of them. Without the header, the first weapon row
    // stands where the column names belong; half of the text may end in the middle of a row; and
    // with one row only the first model is known.
    const Case cases[] = {
        {"empty", ""},
        {"header only", header},
        {"no header", rows},
        {"half", full.substr(0, full.size() / 2)},
        {"one row", header + rows.substr(0, rows.find('\n') + 1)},
    };
    // Kept here because each case below replaces the catalogue in the registry through Init.
    const auto sound = WeaponManager::weaponDB;
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    rifle->level.ForceSetLevel(12);
    auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    sniper->debug_force_set_stars(7);
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    EquippedWeapons& loadout = *GameState::profile->equippedWeapons;
    for (const auto& w : {rifle, sniper, pistol}) loadout.EquipWeapon(w);
    const std::string weapons = WeaponManager::GetWeaponsJSON().ToString();
    const std::string equipped = loadout.GetObjectJSON().ToString();

    // Each case starts from the texts saved above, so the damage done in one case cannot carry
    // over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prices = std::make_shared<const std::vector<Price>>(
            WeaponLoader::ParseWeaponUpgradePrice(CSVReader::ReadText(kSmallLevels)));
        WeaponManager::Init(WeaponLoader::ParseWeapons(CSVReader::ReadText(c.table), prices));
        WeaponManager::LoadWeaponsFromJSON(JSONNode::Parse(weapons));
        loadout.LoadFromJSON(JSONNode::Parse(equipped));
        // Saved while the table is still damaged: this text alone has to hold all three weapons,
        // including those that could not be built.
        const std::string savedWeapons = WeaponManager::GetWeaponsJSON().ToString();
        const std::string savedLoadout = loadout.GetObjectJSON().ToString();

        // The sound table is back: so is everything the player had.
        WeaponManager::Init(sound);
        // The second save is loaded, not the first one, so anything lost under the damaged table
        // stays lost and is noticed.
        WeaponManager::LoadWeaponsFromJSON(JSONNode::Parse(savedWeapons));
        loadout.LoadFromJSON(JSONNode::Parse(savedLoadout));
        EXPECT_EQ(WeaponManager::count(), 3);
        // The loadout must come back with each weapon in its old slot, and not only with the same
        // models.
        EXPECT_EQ(loadout.GetObjectJSON().ToString(), equipped);
        auto back = WeaponManager::GetWeapon(ItemType::w_assault01);
        ASSERT_TRUE(back);
        // Level and stars are checked too, since a model given out anew would have the right name
        // but not the player's progress.
        EXPECT_EQ(back->level.level(), 12);
        ASSERT_TRUE(WeaponManager::GetWeapon(ItemType::w_sniper01));
        EXPECT_EQ(WeaponManager::GetWeapon(ItemType::w_sniper01)->stars.level(), 7);
    }
}

} // namespace Grimward::Testing
