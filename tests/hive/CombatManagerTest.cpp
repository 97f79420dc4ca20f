/*
 * Follows the state of one Hive run from the weapon pick through battles, healing and refills to
 * saving and loading. SetWeapons fills five slots and works out the ammunition for each,
 * UpdateStats copies battle results back, and GetLevel builds the mission for a depth. Weapons are
 * saved as references and found again through WeaponManager, so that manager must hold them before
 * a run is loaded. Each run state also listens to the global weapon-removed event for as long as
 * it lives.
 */
#include "game/arsenal/Weapon.h"
#include "game/combat/battle/PerkManager.h"
#include "game/foundation/EventManager.h"
#include "game/arsenal/RewardContainer.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/missions/Level.h"
#include "game/missions/MissionResults.h"

#include "tests/hive/HiveTestEnv.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

// An empty subclass gives these tests their own suite name. The rounding test below needs no
// environment and uses a plain TEST under another name, since one suite cannot mix both kinds.
class CombatManagerTest : public HiveTest {};

TEST(RoundToEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    };
    // Only exact halves go to the even side: 2.5 falls to 2 while 3.5 rises to 4. 2.49 and 2.51
    // round as usual.
    const Case cases[] = {{2.5, 2},   {3.5, 4},  {22.5, 22}, {-0.5, 0},
                          {-1.5, -2}, {2.49, 2}, {2.51, 3},  {30.0, 30}};
    for (const auto& c : cases) EXPECT_EQ(RoundToEven(c.value), c.rounded) << c.value;
}

TEST_F(CombatManagerTest, NewRunStateDefaults) {
    TheHiveCombatManager state(57.0f);
    // -1 is the health of a run that no battle has reported on yet. Code that reads it must not
    // take it for a defeat, which is stored as 0.
    EXPECT_FLOAT_EQ(state.health, -1.0f);
    EXPECT_FLOAT_EQ(state.requiredDPS, 57.0f);
    EXPECT_FLOAT_EQ(state.m_ammoMultiplier, 1.0f);
    // Having no weapon list at all differs from having a list of empty slots: it means the pick
    // has not happened, and the ammunition list is empty too.
    EXPECT_FALSE(state.HasWeapons());
    EXPECT_TRUE(state.ammo.empty());
    EXPECT_EQ(state.weaponRequirements.weaponsCount(), 5);
    ASSERT_NE(state.perks, nullptr);
    EXPECT_TRUE(state.perks->takenPerks().empty());
}

TEST_F(CombatManagerTest, StartingAmmunitionTiesToEven) {
    struct Case {
        float stat;
        float multiplier;
        int ammo;
    };
    // The amount is the stat times 3 times the multiplier, with halves rounded to even. 5 x 3 x
    // 1.5 = 22.5 gives 22, while 12.5 x 3 x 1.2 gives 45.
    const Case cases[] = {
        {10, 1.0f, 30},    {10, 1.5f, 45}, {5, 1.5f, 22}, {7, 1.5f, 32}, // 31.5 goes to 32
        {12.5f, 1.2f, 45}, {0, 1.0f, 0},
    };
    for (const auto& c : cases) {
        TheHiveCombatManager state(50.0f);
        // The multiplier must be set before the weapons, because the ammunition is computed when
        // they are assigned.
        state.SetAmmoMultiplier(c.multiplier);
        auto weapon = MakeWeapon(ItemType::w_assault01, c.stat);
        // A short list is padded to five slots. The position is kept, so the leading empty slot
        // has 0 rounds and the rifle's count sits at index 1.
        state.SetWeapons({nullptr, weapon});
        ASSERT_TRUE(state.HasWeapons());
        ASSERT_EQ(state.ammo.size(), 5u);
        EXPECT_EQ(state.ammo[0], 0);
        EXPECT_EQ(state.ammo[1], c.ammo) << c.stat << " x " << c.multiplier;
        for (size_t i = 2; i < 5; ++i) EXPECT_EQ(state.ammo[i], 0);
    }
}

TEST_F(CombatManagerTest, BattleResultsUpdateHealthAndCarriedAmmo) {
    TheHiveCombatManager state(50.0f);
    auto rifle = MakeWeapon(ItemType::w_assault01, 10);
    auto pistol = MakeWeapon(ItemType::w_pistol01, 8);
    auto stranger = MakeWeapon(ItemType::w_smg01, 8);
    state.SetWeapons({rifle, pistol, nullptr, nullptr, nullptr});

    MissionResults results;
    results.status = MissionStatus::Win;
    results.health = 63.5f;
    // Results are matched by weapon object, not by slot. The pistol's 24 rounds become 7, while
    // the rifle is not mentioned and keeps its 30.
    results.weaponAmmo[pistol] = 7;
    results.weaponAmmo[stranger] = 99; // not carried: ignored
    state.UpdateStats(results);
    EXPECT_FLOAT_EQ(state.health, 63.5f);
    EXPECT_EQ(state.ammo, (std::vector<int>{30, 7, 0, 0, 0}));

    // A defeat is recorded in the same way as a win: health is taken over as 0, and an empty
    // ammunition map leaves the counts alone.
    results.status = MissionStatus::Killed;
    results.health = 0;
    results.weaponAmmo.clear();
    state.UpdateStats(results);
    EXPECT_FLOAT_EQ(state.health, 0.0f);
    EXPECT_EQ(state.ammo, (std::vector<int>{30, 7, 0, 0, 0}));
}

TEST_F(CombatManagerTest, HealAddsEvenToFullHealth) {
    TheHiveCombatManager state(50.0f);
    // The amount is simply added to the starting value of -1, so healing by 20 gives 19. Calling
    // it without an argument changes nothing.
    state.Heal(20);
    EXPECT_FLOAT_EQ(state.health, 19.0f);
    state.Heal();
    EXPECT_FLOAT_EQ(state.health, 19.0f);
}

TEST_F(CombatManagerTest, RefillPicksACarriedWeapon) {
    // Repeated over 30 seeds because both the slot and the amount are drawn. With one weapon in
    // slot 2, a draw that landed on an empty slot would show up here.
    for (int seed = 1; seed <= 30; ++seed) {
        Seed(seed);
        TheHiveCombatManager state(50.0f);
        auto rifle = MakeWeapon(ItemType::w_assault01, 10);
        state.SetWeapons({nullptr, nullptr, rifle, nullptr, nullptr});
        std::shared_ptr<Weapon> weapon;
        int amount = -1;
        ASSERT_TRUE(state.ReplenishRandomAmmo(weapon, amount));
        EXPECT_EQ(weapon, rifle);
        EXPECT_GE(amount, 5);
        EXPECT_LE(amount, 7);
        // The refill goes on top of the starting 30 rounds, so that number is not an upper limit.
        // The amount handed back is exactly what was added.
        EXPECT_EQ(state.ammo[2], 30 + amount);
    }
    // Nothing carried any more: nothing to refill.
    TheHiveCombatManager empty(50.0f);
    empty.SetWeapons({nullptr, nullptr});
    std::shared_ptr<Weapon> weapon;
    // Starting from -1 shows that a failed refill still writes its outputs: a null weapon and an
    // amount of 0.
    int amount = -1;
    EXPECT_FALSE(empty.ReplenishRandomAmmo(weapon, amount));
    EXPECT_EQ(weapon, nullptr);
    EXPECT_EQ(amount, 0);
}

TEST_F(CombatManagerTest, RoomMissionPerDepth) {
    struct Case {
        int depth;
        bool final;
        float damage;
        float countScale;
        const char* name;
        const char* end;
    };
    // The count scale is 0.4 + (depth - 1) x 0.7 / 6, so depth 4 gives 0.4 + 0.35 = 0.75 and depth
    // 7 gives 1.1. It is not limited at either end, as depths 8 and -2 show. Required damage goes
    // in steps instead: 0.05 up to depth 2, 0.12 for 3 and 4, 0.2 for 5 and 6, then 0.3. The name
    // and the end room follow the final flag, not the depth, so depth 12 without the flag is an
    // ordinary room.
    const Case cases[] = {
        {0, false, 0.05f, 0.4f - 0.7f / 6.0f, "The Hive // Room 0", "EndRoomHive"},
        {1, false, 0.05f, 0.4f, "The Hive // Room 1", "EndRoomHive"},
        {2, false, 0.05f, 0.4f + 0.7f / 6.0f, "The Hive // Room 2", "EndRoomHive"},
        {3, false, 0.12f, 0.4f + 2 * 0.7f / 6.0f, "The Hive // Room 3", "EndRoomHive"},
        {4, false, 0.12f, 0.75f, "The Hive // Room 4", "EndRoomHive"},
        {5, false, 0.2f, 0.4f + 4 * 0.7f / 6.0f, "The Hive // Room 5", "EndRoomHive"},
        {6, false, 0.2f, 0.4f + 5 * 0.7f / 6.0f, "The Hive // Room 6", "EndRoomHive"},
        {7, true, 0.3f, 1.1f, "The Hive // Final Room", "EndRoomHiveFinal"},
        {8, true, 0.3f, 0.4f + 7 * 0.7f / 6.0f, "The Hive // Final Room", "EndRoomHiveFinal"},
        {12, false, 0.3f, 0.4f + 11 * 0.7f / 6.0f, "The Hive // Room 12", "EndRoomHive"},
        {-2, false, 0.05f, 0.4f - 3 * 0.7f / 6.0f, "The Hive // Room -2", "EndRoomHive"},
    };
    TheHiveCombatManager state(58.0f);
    // Set on the run, this flag has to reach each level built from it.
    state.invincibility = true;
    for (const auto& c : cases) {
        const auto level = state.GetLevel(c.depth, false, c.final);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->uid, "TheHiveLevel" + std::to_string(c.depth));
        EXPECT_EQ(level->name, c.name);
        EXPECT_EQ(level->endRoom, c.end);
        EXPECT_EQ(level->startRoom, "StartRoomHive");
        EXPECT_FLOAT_EQ(level->timeLimit, 0.0f);
        EXPECT_FLOAT_EQ(level->enemyHealthScale, -1.0f);
        EXPECT_FLOAT_EQ(level->enemyDamageScale, -1.0f);
        EXPECT_FLOAT_EQ(level->requiredPlayerDamage, c.damage) << c.depth;
        EXPECT_NEAR(level->speciesCountScale, c.countScale, 1e-6) << c.depth;
        EXPECT_FLOAT_EQ(level->requiredDPS, 58.0f);
        EXPECT_TRUE(level->invincibleHero);
        ASSERT_EQ(level->roomSpecies.size(), 1u);
        EXPECT_EQ(level->roomSpecies[0].size(), 2u);
        // The two species are drawn at random but must differ from each other.
        EXPECT_NE(level->roomSpecies[0][0], level->roomSpecies[0][1]);
        ASSERT_NE(level->reward, nullptr);
        const JSONNode rewards = level->reward->GetObjectJSON()["rewards"];
        ASSERT_EQ(rewards.Count(), 2);
    }
    // `hard` changes nothing but the drawn species.
    const auto easy = state.GetLevel(3, false, false);
    const auto hard = state.GetLevel(3, true, false);
    EXPECT_EQ(easy->name, hard->name);
    EXPECT_FLOAT_EQ(easy->requiredPlayerDamage, hard->requiredPlayerDamage);
    EXPECT_FLOAT_EQ(easy->speciesCountScale, hard->speciesCountScale);
    // The rewards are compared as text, so they must depend on the depth alone and not on a random
    // draw.
    EXPECT_EQ(easy->reward->GetObjectJSON().ToString(0), hard->reward->GetObjectJSON().ToString(0));
}

TEST_F(CombatManagerTest, SavingBeforeThePickWritesHealthAndPowerOnly) {
    TheHiveCombatManager state(52.0f);
    state.disablePerks = true;
    // The multiplier and the perk switch are not part of the save. After loading they are back at
    // 1 and false, so whoever restores a run has to set them again.
    state.SetAmmoMultiplier(1.5f);
    const JSONNode node = state.GetObjectJSON();
    EXPECT_EQ(node.Keys(), (std::vector<std::string>{"requiredDPS", "health"}));
    TheHiveCombatManager back(JSONNode::Parse(node.ToString(0)));
    EXPECT_FALSE(back.HasWeapons());
    EXPECT_TRUE(back.ammo.empty());
    EXPECT_FLOAT_EQ(back.health, -1.0f);
    EXPECT_FLOAT_EQ(back.requiredDPS, 52.0f);
    EXPECT_FLOAT_EQ(back.m_ammoMultiplier, 1.0f);
    EXPECT_FALSE(back.disablePerks);
}

TEST_F(CombatManagerTest, JsonRoundTripWithAnEmptySlot) {
    auto rifle = MakeWeapon(ItemType::w_assault01, 10);
    auto pistol = MakeWeapon(ItemType::w_pistol01, 6);
    TheHiveCombatManager state(60.0f);
    state.SetWeapons({rifle, pistol, nullptr, nullptr, nullptr});
    state.ammo[3] = 4; // a removed weapon's count stays with its slot
    state.health = 42.0f;
    // Two perks are taken in a known order, because the save must bring them back in that order.
    state.perks->PerkTaken(state.perks->GetPerkByName("Medic"));
    state.perks->PerkTaken(state.perks->GetPerkByName("Heal"));

    const JSONNode node = state.GetObjectJSON();
    EXPECT_EQ(node.Keys(), (std::vector<std::string>{"requiredDPS", "health", "weapons", "ammo", "perks"}));
    ASSERT_EQ(node["weapons"].Count(), 5);
    // An empty slot is written as null instead of being left out, which keeps the later weapons
    // and the ammunition counts at their own positions.
    EXPECT_TRUE(node["weapons"][3].IsNull());
    EXPECT_EQ(node["ammo"][3].AsInt(), 4);

    TheHiveCombatManager back(JSONNode::Parse(node.ToString(1)));
    ASSERT_TRUE(back.HasWeapons());
    ASSERT_EQ(back.equippedWeapons->size(), 5u);
    // The loaded run must point to the very weapon object the player owns, not to a copy. Results
    // and removals are matched by that object.
    EXPECT_EQ((*back.equippedWeapons)[0], rifle);
    EXPECT_EQ((*back.equippedWeapons)[1], pistol);
    EXPECT_EQ((*back.equippedWeapons)[3], nullptr);
    EXPECT_EQ(back.ammo, (std::vector<int>{30, 18, 0, 4, 0}));
    EXPECT_FLOAT_EQ(back.health, 42.0f);
    ASSERT_EQ(back.perks->takenPerks().size(), 2u);
    EXPECT_EQ(back.perks->takenPerks()[0]->name, "Medic");
    EXPECT_EQ(back.perks->takenPerks()[1]->name, "Heal");
}

TEST_F(CombatManagerTest, ReadingForgivesShortOrUnknownEntries) {
    auto rifle = MakeWeapon(ItemType::w_assault01, 10);
    TheHiveCombatManager saved(60.0f);
    saved.SetWeapons({rifle});
    JSONNode node = JSONNode::Parse(saved.GetObjectJSON().ToString(0));
    // Two counts for five slots: the missing ones are read as 0.
    node["ammo"] = JSONNode::Parse("[12, 3]");
    // An unknown perk is dropped with a log message and does not take the valid one before it
    // along.
    node["perks"] = JSONNode::Parse(R"(["Heal", "Jetpack"])");
    // A reference to a weapon the player no longer owns reads as an empty slot.
    node["weapons"][2] = JSONNode::Parse(R"({"type": "w_heavy01", "stars": 5, "level": 99})");

    LogCapture capture;
    TheHiveCombatManager back(node);
    ASSERT_TRUE(back.HasWeapons());
    EXPECT_EQ((*back.equippedWeapons)[0], rifle);
    EXPECT_EQ((*back.equippedWeapons)[2], nullptr);
    EXPECT_EQ(back.ammo, (std::vector<int>{12, 3, 0, 0, 0}));
    ASSERT_EQ(back.perks->takenPerks().size(), 1u);
    EXPECT_TRUE(capture.Contains("Jetpack"));
}

// A weapons table that failed to load holds the saved weapons aside: a run carrying one keeps it in
// its save, and carries it again once the table is sound.
TEST_F(CombatManagerTest, ACarriedWeaponTheCatalogueLacksStaysInTheRun) {
    auto rifle = MakeWeapon(ItemType::w_assault01, 10);
    MakeWeapon(ItemType::w_smg01, 12);
    TheHiveCombatManager state(60.0f);
    state.SetWeapons({rifle, nullptr, WeaponManager::GetWeapon(ItemType::w_smg01), nullptr, nullptr});
    const std::string run = state.GetObjectJSON().ToString(0);
    const std::string weapons = WeaponManager::GetWeaponsJSON().ToString(0);
    const auto sound = WeaponManager::weaponDB;

    // The row is erased from a copy, because the full table is needed again further down.
    auto withoutSmg = sound;
    std::erase_if(withoutSmg, [](const auto& row) { return row->shardType == ItemType::w_smg01; });
    // The table must be in place before the weapons are loaded, and the weapons before the run,
    // since each step looks things up in the one before.
    WeaponManager::Init(withoutSmg);
    WeaponManager::LoadWeaponsFromJSON(JSONNode::Parse(weapons));
    TheHiveCombatManager damaged(JSONNode::Parse(run));
    EXPECT_EQ((*damaged.equippedWeapons)[2], nullptr);
    // The slot reads as empty in play, yet the save comes out identical to the one loaded, so
    // saving with a damaged table loses nothing.
    EXPECT_EQ(damaged.GetObjectJSON().ToString(0), run);
    // Taken while the damaged table is still active, to show that the weapon list also keeps the
    // entry it cannot resolve.
    const std::string keptWeapons = WeaponManager::GetWeaponsJSON().ToString(0);

    WeaponManager::Init(sound);
    WeaponManager::LoadWeaponsFromJSON(JSONNode::Parse(keptWeapons));
    TheHiveCombatManager back(damaged.GetObjectJSON());
    ASSERT_TRUE((*back.equippedWeapons)[2]);
    EXPECT_EQ((*back.equippedWeapons)[2]->shardsType, ItemType::w_smg01);
    EXPECT_EQ(back.GetObjectJSON().ToString(0), run);

    // A new pick replaces what was held.
    damaged.SetWeapons({rifle});
    EXPECT_TRUE(damaged.GetObjectJSON()["weapons"][2].IsNull());
}

TEST_F(CombatManagerTest, ResetReturnsToThePickPhase) {
    TheHiveCombatManager state(60.0f);
    state.SetWeapons({MakeWeapon(ItemType::w_assault01, 10)});
    state.health = 12;
    state.perks->PerkTaken(state.perks->GetPerkByName("Heal"));
    // Clears the pick, the ammunition and the taken perks, and puts health back to -1, which
    // matches a newly built run.
    state.Reset();
    EXPECT_FALSE(state.HasWeapons());
    EXPECT_TRUE(state.ammo.empty());
    EXPECT_FLOAT_EQ(state.health, -1.0f);
    EXPECT_TRUE(state.perks->takenPerks().empty());
}

TEST_F(CombatManagerTest, ARemovedWeaponLeavesAnEmptySlot) {
    auto rifle = MakeWeapon(ItemType::w_assault01, 10);
    auto pistol = MakeWeapon(ItemType::w_pistol01, 6);
    TheHiveCombatManager state(60.0f);
    state.SetWeapons({rifle, pistol});
    // The run hears of the removal through the global event. Its slot is emptied, but the 18
    // rounds stay with the slot.
    EventManager::TriggerEventWeaponRemoved(pistol);
    EXPECT_EQ((*state.equippedWeapons)[0], rifle);
    EXPECT_EQ((*state.equippedWeapons)[1], nullptr);
    EXPECT_EQ(state.ammo[1], 18);
    EventManager::TriggerEventWeaponRemoved(MakeWeapon(ItemType::w_smg01, 3)); // not carried
    EXPECT_EQ((*state.equippedWeapons)[0], rifle);

    // Before the pick there is nothing to empty.
    TheHiveCombatManager fresh(60.0f);
    // The event reaches both run states. The fresh one has no weapon list and must cope with that,
    // while the older one loses its rifle here.
    EventManager::TriggerEventWeaponRemoved(rifle);
    EXPECT_FALSE(fresh.HasWeapons());
    EXPECT_EQ((*state.equippedWeapons)[0], nullptr);
}

TEST_F(CombatManagerTest, DestroyedRunStatesLeaveTheRemovalEvent) {
    // Compared with a starting count, because other listeners may already be registered.
    const size_t before = EventManager::onWeaponRemoved.Count();
    {
        TheHiveCombatManager a(50.0f);
        // Built from JSON here and from a number above: both constructors must subscribe exactly
        // once.
        auto b = std::make_shared<TheHiveCombatManager>(JSONNode::Parse("{}"));
        EXPECT_EQ(EventManager::onWeaponRemoved.Count(), before + 2);
    }
    // A listener left behind would make the next removal call into a destroyed object.
    EXPECT_EQ(EventManager::onWeaponRemoved.Count(), before);
    // Raising it afterwards reaches nothing that is gone.
    EventManager::TriggerEventWeaponRemoved(MakeWeapon(ItemType::w_pistol01, 6));
}

} // namespace
} // namespace Grimward
