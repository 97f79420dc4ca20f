/*
 * Checks a daily run of nine gates that grow longer and harder, with the tier raised for the next
 * day when the nine were cleared. Clearing the current grid raises completedLevels and builds the
 * next gate; midnight, driven through the timer, sets the count back to zero and starts again at
 * the first gate. Weapons that won a battle are listed as used until they are restored for
 * crystals, removed or released by the reset. The later tests save this state and load it into a
 * second activity, including saves with missing, impossible or unresolvable values.
 */
#include "game/missions/activities/VivadoviDailyActivity.h"

#include "engine/core/Clock.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ZVTimer.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/activities/IdleActivity.h"
#include "game/missions/Level.h"
#include "tests/missions/MissionsFixture.h"

#include <cmath>

namespace Grimward {
namespace {

// Owns one activity that unlocks at progress 8, together with the idle activity from which its
// rewards are calculated.
class VivadoviTest : public MissionsFixture {
protected:
    void SetUp() override {
        // The base fixture has to run first, because the idle activity is built on the profile.
        MissionsFixture::SetUp();
        idle = std::make_shared<IdleActivity>(GameState::profile);
        vivadovi = std::make_unique<VivadoviDailyActivity>(8, idle);
    }
    void TearDown() override {
        // Destroyed before the base fixture cleans up, so that the activity does not outlive the
        // state it works with.
        vivadovi.reset();
        MissionsFixture::TearDown();
    }
    void Unlock() { EventManager::TriggerEventGameProgressUpdated(8); }
    // Reads the grid anew on each call, since completing one puts the next in its place. It must
    // not be called before Unlock, when grid is still null.
    void ClearGate() { vivadovi->grid->onGridCompleted(); }
    // A full day crosses midnight once, whatever the hour at which the test began. The timer is
    // then given the new time by hand, as no frame loop is running to do it.
    void PassMidnight() {
        Clock::Advance(TimeSpan::FromDays(1));
        vivadovi->timer->Update(Clock::UtcNow());
    }

    std::shared_ptr<IdleActivity> idle;
    std::unique_ptr<VivadoviDailyActivity> vivadovi;
};

TEST_F(VivadoviTest, LockedUntilProgressEight) {
    EXPECT_TRUE(vivadovi->locked);
    EXPECT_FALSE(vivadovi->grid);
    EventManager::TriggerEventGameProgressUpdated(7);
    EXPECT_TRUE(vivadovi->locked);
    Unlock();
    EXPECT_FALSE(vivadovi->locked);
    ASSERT_TRUE(vivadovi->grid);
    ASSERT_TRUE(vivadovi->timer);
    EXPECT_EQ(vivadovi->mapDescription(), "PROGRESS 1/9");
}

TEST_F(VivadoviTest, GatesGrowWithIndexAndTier) {
    struct Case {
        int tier, gate;
        const char* uid;
        int length;
        float requiredDPS, timeLimit;
        int minutes, orbs;
    };
    // The gate adds to the length (3 + gate), the minutes of income (30 + 5 x gate) and the orbs
    // (250 + 50 x gate), and takes from the time limit (32 - gate). Power is 1.027 to the 5 x tier
    // + gate: 9 for tier 1, gate 4, and 10 for tier 2, gate 0. In the last row, tier 2 changes the
    // power but none of the other values.
    const Case cases[] = {
        {1, 0, "H1L0", 3, std::pow(1.027f, 5.0f), 32, 30, 250},
        {1, 4, "H1L4", 7, std::pow(1.027f, 9.0f), 28, 50, 450},
        {1, 8, "H1L8", 11, std::pow(1.027f, 13.0f), 24, 70, 650},
        {2, 0, "H2L0", 3, std::pow(1.027f, 10.0f), 32, 30, 250},
    };
    Unlock();
    for (const Case& c : cases) {
        const JSONNode saved = JSONNode::Parse(R"({"locked":false,"tier":)" + std::to_string(c.tier) +
                                               R"(,"completedLevels":)" + std::to_string(c.gate) + "}");
        VivadoviDailyActivity gate(8, idle);
        gate.LoadObjectFromJSON(saved);
        gate.StartMission(); // no saved grid: the start builds the gate
        ASSERT_TRUE(gate.grid) << c.uid;
        EXPECT_EQ(gate.grid->uid, c.uid);
        EXPECT_EQ(gate.grid->length(), c.length) << c.uid;
        EXPECT_FLOAT_EQ(gate.grid->combatManager->requiredDPS, c.requiredDPS) << c.uid;
        EXPECT_EQ(gate.grid->name, "Vivadovi // Gate " + std::to_string(c.gate + 1) + "/9");
        EXPECT_EQ(gate.level->uid, "Vivadovi level");
        EXPECT_FLOAT_EQ(gate.level->timeLimit, c.timeLimit) << c.uid;
        EXPECT_FLOAT_EQ(gate.level->enemyHealthScale, 1.1f);
        // The grid pays exactly what the screen lists.
        EXPECT_EQ(gate.grid->reward, gate.level->reward);
        const auto amounts = RewardAmounts(*gate.level->reward);
        ASSERT_EQ(amounts.size(), 3u);
        // Credits and weapon XP are worth the given minutes of idle income, so they follow the
        // idle activity and have no fixed amounts here.
        EXPECT_EQ(amounts[0], idle->GetCreditsReward(float(c.minutes))) << c.uid;
        EXPECT_EQ(amounts[1], idle->GetWeaponXPReward(float(c.minutes))) << c.uid;
        EXPECT_EQ(amounts[2], Item(ItemType::vivadoviOrbs, c.orbs)) << c.uid;
    }
}

TEST_F(VivadoviTest, ClearingGatesAndTheDailyReset) {
    struct Case {
        int cleared;
        int tierAfterMidnight;
    };
    // Only a complete day raises the tier: eight cleared gates leave it at 1, just as none do. The
    // count returns to zero in each case.
    const Case cases[] = {{9, 2}, {8, 1}, {0, 1}};
    for (const Case& c : cases) {
        // Each case needs a new activity, since the tier and count of the one before would carry
        // over.
        vivadovi = std::make_unique<VivadoviDailyActivity>(8, idle);
        Unlock();
        int completedEvents = 0;
        const auto token =
            EventManager::StartListening(ZVEvent::VivadoviLevelCompleted, [&] { ++completedEvents; });
        for (int i = 0; i < c.cleared; ++i) ClearGate();
        EventManager::StopListening(ZVEvent::VivadoviLevelCompleted, token);
        EXPECT_EQ(completedEvents, c.cleared);
        EXPECT_EQ(vivadovi->completedLevels, c.cleared);
        EXPECT_EQ(vivadovi->mapDescription(),
                  c.cleared == 9 ? "COMPLETED" : "PROGRESS " + std::to_string(c.cleared + 1) + "/9");
        int resets = 0;
        vivadovi->onReset.Add([&] { ++resets; });
        PassMidnight();
        EXPECT_EQ(resets, 1) << c.cleared;
        EXPECT_EQ(vivadovi->tier, c.tierAfterMidnight) << c.cleared;
        EXPECT_EQ(vivadovi->completedLevels, 0);
        EXPECT_EQ(vivadovi->grid->uid, "H" + std::to_string(c.tierAfterMidnight) + "L0");
    }
}

TEST_F(VivadoviTest, StartAfterNineGatesIsRefused) {
    Unlock();
    for (int i = 0; i < 9; ++i) ClearGate();
    // The tenth grid exists but no start reaches it until midnight.
    EXPECT_EQ(vivadovi->grid->uid, "H1L9");
    // The length rule simply continues past the ninth gate: 3 + 9 = 12.
    EXPECT_EQ(vivadovi->grid->length(), 12);
    vivadovi->StartMission();
    EXPECT_EQ(vivadovi->completedLevels, 9);
    EXPECT_EQ(vivadovi->grid->uid, "H1L9");
}

TEST_F(VivadoviTest, UsedWeaponsRestoreAndRemoval) {
    Unlock();
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    auto pistol = AddWeapon(ItemType::w_pistol01, 1);
    MissionResults lost;
    lost.status = MissionStatus::Killed;
    // One weapon set serves both results. The defeat keeps it as the remembered choice and marks
    // nothing as used; the victory marks its weapons and forgets the choice, because they can't be
    // taken again that day.
    lost.weapons = WeaponSet(std::vector<std::shared_ptr<Weapon>>{pistol, rifle, nullptr});
    vivadovi->OnLevelCompleted(lost);
    EXPECT_TRUE(vivadovi->usedWeapons.empty());
    ASSERT_TRUE(vivadovi->lastSelectedWeapon());
    EXPECT_EQ(vivadovi->completedLevels, 0);

    MissionResults won = lost;
    won.status = MissionStatus::Win;
    GameState::profileSaveOnLateUpdateRequired = false;
    vivadovi->OnLevelCompleted(won);
    EXPECT_TRUE(SaveRequested());
    // Weapons are listed in slot order, and the empty third slot leaves no entry.
    EXPECT_EQ(vivadovi->usedWeapons, (std::vector<std::shared_ptr<Weapon>>{pistol, rifle}));
    EXPECT_FALSE(vivadovi->lastSelectedWeapon());
    EXPECT_EQ(vivadovi->completedLevels, 1);

    // Too few crystals: refused, nothing spent, the weapon stays used.
    GiveCrystals(28);
    EXPECT_FALSE(vivadovi->RestoreWeapon(rifle));
    EXPECT_EQ(Crystals(), 28);
    EXPECT_EQ(vivadovi->usedWeapons.size(), 2u);
    GiveCrystals(1);
    EXPECT_TRUE(vivadovi->RestoreWeapon(rifle));
    EXPECT_EQ(Crystals(), 0);
    EXPECT_EQ(vivadovi->usedWeapons, (std::vector<std::shared_ptr<Weapon>>{pistol}));

    // A dismantled weapon leaves the list.
    EventManager::TriggerEventWeaponRemoved(pistol);
    EXPECT_TRUE(vivadovi->usedWeapons.empty());
}

TEST_F(VivadoviTest, GridWeaponsOfTheUnfinishedRun) {
    Unlock();
    EXPECT_TRUE(vivadovi->GetGridWeapons().empty());
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    auto smg = AddWeapon(ItemType::w_smg01, 1);
    // Empty slots between weapons are skipped, so slots 0 and 2 come back as a list of two.
    vivadovi->grid->combatManager->SetWeapons({rifle, nullptr, smg, nullptr, nullptr});
    EXPECT_EQ(vivadovi->GetGridWeapons(), (std::vector<std::shared_ptr<Weapon>>{rifle, smg}));
    // Once the run is over its weapons are no longer tied to it, although the manager still has
    // them.
    vivadovi->grid->completed = true;
    EXPECT_TRUE(vivadovi->GetGridWeapons().empty());
}

TEST_F(VivadoviTest, SaveRoundTripMidDay) {
    Unlock();
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    // Saved weapons are found again by type and power, which can't tell these two copies apart.
    AddWeapon(ItemType::w_assault01, 1); // a second copy of the same power
    ClearGate();
    ClearGate();
    vivadovi->grid->combatManager->SetWeapons({rifle, nullptr, nullptr, nullptr, nullptr});
    // The same weapon twice shows that the list is restored entry by entry, without merging
    // duplicates.
    vivadovi->usedWeapons = {rifle, rifle};
    const JSONNode saved = JSONNode::Parse(vivadovi->GetObjectJSON().ToString(0));
    EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"locked", "vivadoviTimer", "tier", "completedLevels",
                                                      "grid", "usedWeapons"}));

    VivadoviDailyActivity restored(8, idle);
    restored.LoadObjectFromJSON(saved);
    EXPECT_FALSE(restored.locked);
    EXPECT_EQ(restored.completedLevels, 2);
    EXPECT_EQ(restored.grid->uid, "H1L2");
    EXPECT_EQ(restored.grid->GetObjectJSON().ToString(0), vivadovi->grid->GetObjectJSON().ToString(0));
    EXPECT_EQ(restored.GetGridWeapons(), (std::vector<std::shared_ptr<Weapon>>{rifle}));
    // Both entries resolve to the first matching weapon.
    EXPECT_EQ(restored.usedWeapons, (std::vector<std::shared_ptr<Weapon>>{rifle, rifle}));
    EXPECT_EQ(restored.level->name, "Vivadovi // Gate 3/9");
    // The reset keeps its original moment; a timer started anew at loading could move it.
    EXPECT_EQ(restored.timer->invokeTime(), vivadovi->timer->invokeTime());
    // The restored run still advances the day.
    restored.grid->onGridCompleted();
    EXPECT_EQ(restored.completedLevels, 3);
}

// A weapons table that failed to load holds the saved weapons aside: the day's rested ones among
// them stay in the save and rest again once the table is sound; midnight clears them with the rest.
TEST_F(VivadoviTest, RestedWeaponsTheCatalogueLacksStayInTheSave) {
    Unlock();
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    auto sniper = AddWeapon(ItemType::w_sniper01, 2);
    vivadovi->usedWeapons = {rifle, sniper};
    // Both sections are saved while the table is whole; they are the reference for what must
    // survive.
    const std::string day = vivadovi->GetObjectJSON().ToString(0);
    const std::string weapons = WeaponManager::GetWeaponsJSON().ToString(0);
    const auto sound = WeaponManager::weaponDB;

    // A copy is cut, so that sound keeps the full table for the second half of the test.
    auto withoutSniper = sound;
    std::erase_if(withoutSniper, [](const auto& row) { return row->shardType == ItemType::w_sniper01; });
    WeaponManager::Init(withoutSniper);
    // The inventory is loaded before the activity, because the used weapons are looked up in it.
    WeaponManager::LoadWeaponsFromJSON(JSONNode::Parse(weapons));
    VivadoviDailyActivity damaged(8, idle);
    damaged.LoadObjectFromJSON(JSONNode::Parse(day));
    // The sniper can't be resolved and is absent from the live list, yet the next check finds it
    // in the saved one, in its old place.
    EXPECT_EQ(damaged.usedWeapons.size(), 1u);
    EXPECT_EQ(damaged.GetObjectJSON()["usedWeapons"].ToString(0),
              JSONNode::Parse(day)["usedWeapons"].ToString(0));
    const std::string keptWeapons = WeaponManager::GetWeaponsJSON().ToString(0);

    WeaponManager::Init(sound);
    WeaponManager::LoadWeaponsFromJSON(JSONNode::Parse(keptWeapons));
    VivadoviDailyActivity back(8, idle);
    // Loads what the damaged session wrote, not the first save, so the sniper has to have passed
    // through both sections while the table lacked it.
    back.LoadObjectFromJSON(damaged.GetObjectJSON());
    ASSERT_EQ(back.usedWeapons.size(), 2u);
    EXPECT_EQ(back.usedWeapons[1]->shardsType, ItemType::w_sniper01);

    // The reset must also drop the entry held aside, otherwise the sniper would rest again on the
    // following day.
    damaged.Reset();
    EXPECT_EQ(damaged.GetObjectJSON()["usedWeapons"].Count(), 0);
}

TEST_F(VivadoviTest, MissingOrImpossibleKeysReadAsAFreshDay) {
    // A tier below 1 becomes 1, while a gate count outside the day, whether -3 or 14, returns to 0
    // and is not moved to the nearest end. The sniper named in the last save is not in the
    // inventory, so it adds no used weapon.
    const char* saves[] = {
        R"({"locked":false})",
        R"({"locked":false,"tier":0,"completedLevels":-3})",
        R"({"locked":false,"tier":-2,"completedLevels":14,"usedWeapons":[{"shardType":"w_sniper01","power":1}]})",
    };
    for (const char* text : saves) {
        VivadoviDailyActivity restored(8, idle);
        restored.LoadObjectFromJSON(JSONNode::Parse(text));
        EXPECT_EQ(restored.tier, 1) << text;
        EXPECT_EQ(restored.completedLevels, 0) << text;
        EXPECT_TRUE(restored.usedWeapons.empty()) << text;
        // Loading does not build a gate by itself; the start does, from the corrected values.
        EXPECT_FALSE(restored.grid) << text;
        restored.StartMission();
        ASSERT_TRUE(restored.grid) << text;
        EXPECT_EQ(restored.grid->uid, "H1L0") << text;
    }
}

// A saved tier far past any day played would ask a power no director can fit (or overflow the gate's
// index sum): it is held at the top tier.
TEST_F(VivadoviTest, SavedTierBeyondTheTopIsHeldThere) {
    const int top = VivadoviDailyActivity::kMaxTier;
    // The first doesn't leave room for 5 x tier in an int, and the second is no int at all. The
    // third fits, but by the power rule its first gate would ask for 1.027 to the 2600, about
    // 1e30.
    for (const char* tier : {"2147483647", "1e30", "520"}) {
        VivadoviDailyActivity restored(8, idle);
        restored.LoadObjectFromJSON(JSONNode::Parse(std::string(R"({"locked":false,"tier":)") + tier + "}"));
        EXPECT_EQ(restored.tier, top) << tier;
        restored.StartMission();
        ASSERT_TRUE(restored.grid) << tier;
        EXPECT_LE(restored.grid->combatManager->requiredDPS, Level::kMaxRequiredDPS) << tier;
    }
}

} // namespace
} // namespace Grimward
