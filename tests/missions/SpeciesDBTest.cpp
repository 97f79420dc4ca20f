/*
 * Checks the enemy catalogue: which species campaign progress unlocks, how they are looked up and
 * drawn at random, and how codex rewards are paid and saved. The species are static shared
 * objects, so the tests compare pointers, while each SpeciesDB instance holds its own claims and
 * reads progress through the object it was given. A claim passes from ClaimReward into
 * rewardClaimedSpecies, out through GetObjectJSON as a list of type names, and back through
 * LoadObjectFromJSON, which resolves the names against the static table.
 */
#include "game/missions/SpeciesDB.h"

#include "tests/missions/MissionsFixture.h"

#include <algorithm>
#include <set>

namespace Grimward {
namespace {

// Reduces species to their types in the same order, so that a failed comparison concerns order and
// membership only.
std::vector<SpeciesType> Types(const std::vector<std::shared_ptr<Species>>& species) {
    std::vector<SpeciesType> types;
    for (const auto& s : species) types.push_back(s->type);
    return types;
}

class SpeciesDBTest : public MissionsFixture {};

// One database serves all the cases: progress is changed behind its back, so a list cached at
// construction would fail from the second case on. The expected lists stand in catalogue order,
// not unlock order; Dog comes first although Zombie is available earlier.
TEST_F(SpeciesDBTest, UnlocksFollowCampaignProgress) {
    using enum SpeciesType;
    struct Case {
        int progress;
        std::vector<SpeciesType> unlocked;
    };
    const Case cases[] = {
        {0, {Zombie}},
        {1, {Dog, Zombie}},
        {3, {Dog, Zombie, Fire_Imp}},
        {5, {Dog, Zombie, Minigunner, Fire_Imp}},
        {7, {Dog, Zombie, Minigunner, Fire_Imp}},
        {8, {Dog, Zombie, Minigunner, Fire_Imp, Rhino}},
        {500, {Dog, Zombie, Minigunner, Fire_Imp, Rhino}},
    };
    auto progress = std::make_shared<FakeProgress>();
    SpeciesDB db(progress);
    for (const auto& c : cases) {
        progress->value = c.progress;
        EXPECT_EQ(Types(db.GetUnlockedSpecies()), c.unlocked) << c.progress;
        EXPECT_EQ(db.UnlockedCount(), static_cast<int>(c.unlocked.size())) << c.progress;
    }
}

TEST_F(SpeciesDBTest, CatalogueMatchesTheTable) {
    SpeciesDB db(std::make_shared<FakeProgress>());
    const auto& zombie = *SpeciesDB::Zombie;
    EXPECT_EQ(zombie.prefabName, "EnemyZombie");
    EXPECT_EQ(zombie.iconPath, "UI/Enemies/EnemyIconZombie");
    EXPECT_EQ(SpeciesDB::FireImp->iconPath, "UI/Enemies/EnemyIconFire_Imp");
    EXPECT_EQ(SpeciesDB::Dog->spawnRules.roomType, RoomType::Small);
    EXPECT_EQ(SpeciesDB::Minigunner->spawnRules.count, 3);
    EXPECT_EQ(SpeciesDB::Rhino->spawnRules.roomType, RoomType::Arena);
    EXPECT_EQ(SpeciesDB::Rhino->vulnerability, WeaponTag::Slash);
    using enum WeaponTag;
    // Vector equality makes the order of the counter weapons part of the contract. Minigunner and
    // Rhino list the same five tags in different orders.
    EXPECT_EQ(SpeciesDB::Minigunner->counterWeapons,
              (std::vector<WeaponTag>{Sniper_Rifle, Assault_Rifle, SMG, Shotgun, Pistol}));
    EXPECT_EQ(SpeciesDB::Rhino->counterWeapons,
              (std::vector<WeaponTag>{Shotgun, Sniper_Rifle, Pistol, Assault_Rifle, SMG}));
    EXPECT_EQ(zombie.codexDescription(), "-Range <color=white>Melee</color>\n-Speed "
                                         "<color=white>Low</color>\n-Damage <color=white>High</color>");
}

// A name with no match gives a null pointer and a log entry, so callers that look up by name have
// to check the result.
TEST_F(SpeciesDBTest, LookupsByTypeAndTemplateName) {
    SpeciesDB db(std::make_shared<FakeProgress>());
    EXPECT_EQ(db.GetSpecies(SpeciesType::Fire_Imp), SpeciesDB::FireImp);
    EXPECT_EQ(db.GetSpecies(std::string("DobermanZombie")), SpeciesDB::Dog);
    EXPECT_EQ(db.GetSpecies(std::string("Rhino")), SpeciesDB::Rhino);
    // Template names and type names differ for every species but the rhino.
    EXPECT_EQ(db.GetSpecies(std::string("Dog")), nullptr);
    EXPECT_TRUE(log().Contains("Species Dog not found"));
}

TEST_F(SpeciesDBTest, RandomDrawsAreDistinctAndBounded) {
    auto progress = std::make_shared<FakeProgress>();
    SpeciesDB db(progress);
    struct Case {
        int progress, count;
        size_t rooms;
    };
    // The count is capped by what is unlocked: at progress 1 a request for 3 gives 2 rooms, and at
    // progress 8 a request for 9 gives 5. A request for 0 gives no rooms.
    const Case cases[] = {{0, 3, 1}, {1, 3, 2}, {8, 3, 3}, {8, 5, 5}, {8, 9, 5}, {8, 0, 0}};
    for (const auto& c : cases) {
        progress->value = c.progress;
        // The draw is random, so the rules on size and distinctness are checked over twenty draws,
        // not one.
        for (int draw = 0; draw < 20; ++draw) {
            auto rooms = db.TakeRandom(c.count);
            ASSERT_EQ(rooms.size(), c.rooms) << c.progress << " " << c.count;
            std::set<SpeciesType> seen;
            for (const auto& room : rooms) {
                ASSERT_EQ(room.size(), 1u);
                // Levels are offset by one from progress: at progress 0 a drawn species may have
                // levelUnlocked 1.
                EXPECT_LE(room[0]->levelUnlocked, c.progress + 1);
                seen.insert(room[0]->type);
            }
            EXPECT_EQ(seen.size(), rooms.size());
        }
    }
}

TEST_F(SpeciesDBTest, AllSpeciesAppearInEveryPositionOverManyDraws) {
    auto progress = std::make_shared<FakeProgress>();
    progress->value = 8;
    SpeciesDB db(progress);
    std::set<SpeciesType> first;
    // Only the first room of each draw is collected. With five equally likely species, a given one
    // would be absent from 200 draws with a chance of 0.8^200, about 4e-20, so the randomness does
    // not make the test unstable in practice.
    for (int draw = 0; draw < 200; ++draw) first.insert(db.TakeRandom(3)[0][0]->type);
    EXPECT_EQ(first.size(), 5u);
}

// TakeRandomOneRoom puts its species together in one room, where TakeRandom gives each a room of
// its own. With only Zombie unlocked, a request for 2 yields a room of one instead of repeating
// it.
TEST_F(SpeciesDBTest, OneRoomDrawHoldsDistinctSpecies) {
    auto progress = std::make_shared<FakeProgress>();
    SpeciesDB db(progress);
    EXPECT_EQ(db.TakeRandomOneRoom(2), (RoomSpeciesList{{SpeciesDB::Zombie}}));
    progress->value = 8;
    for (int draw = 0; draw < 20; ++draw) {
        auto rooms = db.TakeRandomOneRoom(2);
        ASSERT_EQ(rooms.size(), 1u);
        ASSERT_EQ(rooms[0].size(), 2u);
        EXPECT_NE(rooms[0][0], rooms[0][1]);
    }
}

TEST_F(SpeciesDBTest, CodexRewardIsPaidOncePerSpecies) {
    auto progress = std::make_shared<FakeProgress>();
    progress->value = 1;
    SpeciesDB db(progress);
    const int before = Crystals();
    EXPECT_TRUE(db.IsRewardAvailable());
    EXPECT_EQ(db.unclaimedRewardSpecies(), SpeciesDB::Dog);
    db.ClaimReward(SpeciesDB::Dog);
    // The repeated claim must neither pay nor fail: the balance below has risen by 100, not 200.
    db.ClaimReward(SpeciesDB::Dog);
    EXPECT_EQ(Crystals(), before + 100);
    // Unclaimed species are offered in catalogue order among the unlocked ones, hence Dog before
    // Zombie, and null once both are claimed.
    EXPECT_EQ(db.unclaimedRewardSpecies(), SpeciesDB::Zombie);
    db.ClaimReward(SpeciesDB::Zombie);
    EXPECT_FALSE(db.IsRewardAvailable());
    EXPECT_EQ(db.unclaimedRewardSpecies(), nullptr);
    EXPECT_EQ(Crystals(), before + 200);
}

// The section keeps the order in which rewards were claimed, Zombie before Dog, which is the
// reverse of the catalogue order.
TEST_F(SpeciesDBTest, SectionRoundTrip) {
    SpeciesDB db(std::make_shared<FakeProgress>());
    EXPECT_EQ(db.GetObjectJSON().ToString(0), "[]");
    db.ClaimReward(SpeciesDB::Zombie);
    db.ClaimReward(SpeciesDB::Dog);
    const std::string text = db.GetObjectJSON().ToString(0);
    EXPECT_EQ(text, R"(["Zombie","Dog"])");

    SpeciesDB restored(std::make_shared<FakeProgress>());
    restored.LoadObjectFromJSON(JSONNode::Parse(text));
    EXPECT_EQ(restored.rewardClaimedSpecies,
              (std::vector<std::shared_ptr<Species>>{SpeciesDB::Zombie, SpeciesDB::Dog}));
    EXPECT_EQ(restored.GetObjectJSON().ToString(0), text);
}

// A species table that failed to load must not cost the save its claimed codex rewards.
TEST_F(SpeciesDBTest, ClaimsOfSpeciesTheTableLacksAreWrittenBackUnchanged) {
    const auto full = SpeciesDB::speciesDB;
    // The table is static, so the cut version affects each SpeciesDB until it is put back. Only
    // the save is made under it; no ASSERT stands in between, since a fatal failure would return
    // with the cut table still in place.
    SpeciesDB::speciesDB = {SpeciesDB::Zombie};
    SpeciesDB damaged(std::make_shared<FakeProgress>());
    damaged.LoadObjectFromJSON(JSONNode::Parse(R"(["Zombie","Dog","Rhino"])"));
    const std::string saved = damaged.GetObjectJSON().ToString(0);
    SpeciesDB::speciesDB = full;

    SpeciesDB restored(std::make_shared<FakeProgress>());
    restored.LoadObjectFromJSON(JSONNode::Parse(saved));
    EXPECT_EQ(restored.rewardClaimedSpecies,
              (std::vector<std::shared_ptr<Species>>{SpeciesDB::Zombie, SpeciesDB::Dog, SpeciesDB::Rhino}));
}

TEST_F(SpeciesDBTest, ASecondLoadReplacesTheClaims) {
    SpeciesDB db(std::make_shared<FakeProgress>());
    db.LoadObjectFromJSON(JSONNode::Parse(R"(["Zombie","Dog"])"));
    db.LoadObjectFromJSON(JSONNode::Parse(R"(["Rhino"])"));
    EXPECT_EQ(db.rewardClaimedSpecies, (std::vector<std::shared_ptr<Species>>{SpeciesDB::Rhino}));
    EXPECT_EQ(db.GetObjectJSON().ToString(0), R"(["Rhino"])");
}

// Names match without regard to case, and duplicates in a save are kept, although ClaimReward
// itself adds a species once. A name outside the enumeration becomes Dog and is logged; this
// differs from a valid type that the table lacks, which is written back under its own name.
TEST_F(SpeciesDBTest, LoadKeepsDuplicatesAndMapsUnknownNamesToDog) {
    SpeciesDB db(std::make_shared<FakeProgress>());
    db.LoadObjectFromJSON(JSONNode::Parse(R"(["rhino","Rhino","Dragon"])"));
    EXPECT_EQ(db.rewardClaimedSpecies,
              (std::vector<std::shared_ptr<Species>>{SpeciesDB::Rhino, SpeciesDB::Rhino, SpeciesDB::Dog}));
    EXPECT_TRUE(log().Contains("Dragon is not a member of the enumeration. This Error is CRITICAL."));

    SpeciesDB empty(std::make_shared<FakeProgress>());
    // Neither a missing key nor an object in place of the array yields claims.
    empty.LoadObjectFromJSON(JSONNode::Parse("{}")["species"]);
    empty.LoadObjectFromJSON(JSONNode::Parse(R"({"Zombie": true})"));
    EXPECT_TRUE(empty.rewardClaimedSpecies.empty());
}

} // namespace
} // namespace Grimward
