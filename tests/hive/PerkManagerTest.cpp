/*
 * Checks the perk catalogue, the offers drawn from it and what taken perks do to a battle. A
 * PerkManager keeps a list of taken perks that PerkTaken appends to, offers are filtered against,
 * Apply replays in order, and Reset empties or loading replaces. RecordingBattle is the target of
 * Init and Apply: it sums every bonus and logs each call by name, so a test can compare totals as
 * well as order. The JSON tests save that list as names and look the names up again on reading.
 */
#include "game/combat/battle/PerkManager.h"

#include "tests/hive/HiveTestEnv.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <set>

namespace Grimward {
namespace {

// Sums what the perks hand to a battle, the way the battle's parts accumulate bonuses.
struct RecordingBattle : CombatStatsTarget {
    // The sums start at zero, so after one Apply they equal the combined bonuses of the taken
    // perks. A target used for two Apply calls would hold both, which is why tests that compare
    // battles create a new one.
    float healed = 0, baseHealthBonus = 0, healBonus = 0, moveSpeed = 0, ammoCapacity = 0, rateOfFire = 0,
          accuracy = 0, damage = 0, critDamage = 0, critChance = 0;
    float ammoDropChance = 0, healDropChance = 0, creditsDropChance = 0;
    int ammoDrops = 0, healDrops = 0, creditsDrops = 0;
    // One log shared by all overrides, because the separate sums cannot show in which order
    // different bonuses arrived.
    std::vector<std::string> calls;

    void Heal(float v) override {
        healed += v;
        calls.push_back("Heal");
    }
    void AddBaseHealthBonus(float v) override {
        baseHealthBonus += v;
        calls.push_back("AddBaseHealthBonus");
    }
    void AddHealBonus(float v) override {
        healBonus += v;
        calls.push_back("AddHealBonus");
    }
    void AddMovespeedBonus(float v) override {
        moveSpeed += v;
        calls.push_back("AddMovespeedBonus");
    }
    void AddAmmoCapacityBonus(float v) override {
        ammoCapacity += v;
        calls.push_back("AddAmmoCapacityBonus");
    }
    void AddRateOfFireBonus(float v) override {
        rateOfFire += v;
        calls.push_back("AddRateOfFireBonus");
    }
    void AddAccuracyBonus(float v) override {
        accuracy += v;
        calls.push_back("AddAccuracyBonus");
    }
    void AddDamageBonus(float v) override {
        damage += v;
        calls.push_back("AddDamageBonus");
    }
    void AdditionalCriticalDamage(float v) override {
        critDamage += v;
        calls.push_back("AdditionalCriticalDamage");
    }
    void AdditionalCriticalChance(float v) override {
        critChance += v;
        calls.push_back("AdditionalCriticalChance");
    }
    // Chance and count are added independently: two calls of (0.3, 2) leave a chance of 0.6 and a
    // count of 4.
    void AdditionalAmmoDrop(float c, int n) override {
        ammoDropChance += c;
        ammoDrops += n;
        calls.push_back("AdditionalAmmoDrop");
    }
    void AdditionalHealthDrop(float c, int n) override {
        healDropChance += c;
        healDrops += n;
        calls.push_back("AdditionalHealthDrop");
    }
    void AdditionalCreditsDrop(float c, int n) override {
        creditsDropChance += c;
        creditsDrops += n;
        calls.push_back("AdditionalCreditsDrop");
    }
};

class PerkManagerTest : public HiveTest {};

// The row index is also the index in perks(), so inserting or moving a perk in the catalogue fails
// here even if its texts are unchanged. The last five kinds are expected to have an empty image
// path.
TEST_F(PerkManagerTest, PoolHoldsTheThirteenKindsInOrder) {
    struct Case {
        const char* name;
        const char* description;
        const char* image;
        const char* call;
    };
    const Case cases[] = {
        {"Heal", "Heal 15% HP.", "healPerk", "Heal"},
        {"Bonus Health", "Add 10% Max HP.", "maxHPPerk", "AddBaseHealthBonus"},
        {"Medic", "+100% extra healing from all sources.", "healBonusPerk", "AddHealBonus"},
        {"More Speed", "+20% move speed.", "movespeedPerk", "AddMovespeedBonus"},
        {"Ammo Maniac", "+30% ammo in a clip.", "ammoCapacityPerk", "AddAmmoCapacityBonus"},
        {"Bonus Rate of Fire", "+40% to Rate of Fire.", "fireRatePerk", "AddRateOfFireBonus"},
        {"Sharpshooter", "+100% accuracy, -15% Rate of Fire.", "accuracyPerk", "AddAccuracyBonus"},
        {"Bonus Ranged Damage", "+20% damage.", "damagePerk", "AddDamageBonus"},
        {"Better Criticals", "+20% critical hit damage.", "", "AdditionalCriticalDamage"},
        {"More Criticals", "+10% critical hit chance.", "", "AdditionalCriticalChance"},
        {"Add Ammo Drop", "+30% chance to drop 2 ammo powerups on enemy death.", "", "AdditionalAmmoDrop"},
        {"Add Heal Drop", "+30% chance to drop healing powerup on enemy death.", "", "AdditionalHealthDrop"},
        {"Add Credits Drop", "+50% chance to drop 3 credits chunks on enemy death.", "",
         "AdditionalCreditsDrop"},
    };
    PerkManager manager;
    // An assert rather than an expect, since the loop indexes both lists by the same counter and a
    // shorter catalogue would be read past its end.
    ASSERT_EQ(manager.perks().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& perk = manager.perks()[i];
        EXPECT_EQ(perk->name, cases[i].name);
        EXPECT_EQ(perk->description, cases[i].description);
        EXPECT_EQ(perk->imagePath, cases[i].image);
        // A new target for each perk keeps the previous perk's calls out of the log, so front()
        // belongs to this perk.
        RecordingBattle battle;
        perk->Init(battle);
        // Calling front() on an empty vector is undefined, so a perk that does nothing has to stop
        // the test here.
        ASSERT_FALSE(battle.calls.empty());
        // Only the first call is compared because one perk may make several: Sharpshooter follows
        // AddAccuracyBonus with AddRateOfFireBonus.
        EXPECT_EQ(battle.calls.front(), cases[i].call) << cases[i].name;
    }
}

TEST_F(PerkManagerTest, OffersOnlyUntakenPerks) {
    PerkManager manager;
    const auto offer = manager.GetRandomPerks(3);
    ASSERT_EQ(offer.size(), 3u);
    // The set compares pointers, so a perk offered twice in one draw would shrink it below three.
    EXPECT_EQ(std::set<std::shared_ptr<Perk>>(offer.begin(), offer.end()).size(), 3u);
    // Asking for more than is left returns what is left, here 13 for a request of 20, without
    // repeats or padding. Making an offer takes nothing, so the three perks offered before are
    // still counted.
    EXPECT_EQ(manager.GetRandomPerks(20).size(), 13u);

    // Taking indices 0 to 11 leaves only index 12, which makes the next random offer predictable
    // without seeding the generator.
    for (size_t i = 0; i < 12; ++i) manager.PerkTaken(manager.perks()[i]);
    const auto last = manager.GetRandomPerks(3);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], manager.perks()[12]);
    manager.PerkTaken(last[0]);
    EXPECT_TRUE(manager.GetRandomPerks(3).empty());

    // Reset puts every perk back on offer, so the same manager can serve another run.
    manager.Reset();
    EXPECT_TRUE(manager.takenPerks().empty());
    EXPECT_EQ(manager.GetRandomPerks(13).size(), 13u);
}

TEST_F(PerkManagerTest, TutorialPairIsOfferedEvenWhenTaken) {
    PerkManager manager;
    // One of the two tutorial perks is taken beforehand. GetRandomPerks would leave it out, while
    // GetTutorialPerks returns the fixed pair in a fixed order regardless.
    const auto damage = manager.GetPerkByName("Bonus Ranged Damage");
    manager.PerkTaken(damage);
    const auto pair = manager.GetTutorialPerks();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0], damage);
    EXPECT_EQ(pair[1]->name, "Sharpshooter");
    // Taking a perk again appends a second entry instead of being ignored. Each entry adds 0.2
    // damage, hence the 0.4 after Apply.
    manager.PerkTaken(pair[0]);
    EXPECT_EQ(manager.takenPerks().size(), 2u);
    RecordingBattle battle;
    manager.Apply(battle);
    EXPECT_FLOAT_EQ(battle.damage, 0.4f);              // taken twice, applied twice
    EXPECT_EQ(manager.GetPerkByName("heal"), nullptr); // names match exactly
}

TEST_F(PerkManagerTest, EffectsAtBattleStart) {
    PerkManager manager;
    // Eight entries with Add Ammo Drop twice in a row, so both stacking and order are visible: its
    // 0.3 chance and 2 drops become 0.6 and 4.
    for (const char* name : {"Add Ammo Drop", "Add Ammo Drop", "Sharpshooter", "Heal", "Medic",
                             "Add Credits Drop", "Add Heal Drop", "More Criticals"})
        manager.PerkTaken(manager.GetPerkByName(name));
    RecordingBattle battle;
    manager.Apply(battle);
    EXPECT_FLOAT_EQ(battle.ammoDropChance, 0.6f);
    EXPECT_EQ(battle.ammoDrops, 4);
    // Sharpshooter hands over two negative numbers, -0.5 for accuracy and -0.15 for rate of fire.
    EXPECT_FLOAT_EQ(battle.accuracy, -0.5f);
    EXPECT_FLOAT_EQ(battle.rateOfFire, -0.15f);
    EXPECT_FLOAT_EQ(battle.healed, 0.15f);
    EXPECT_FLOAT_EQ(battle.healBonus, 1.0f);
    EXPECT_FLOAT_EQ(battle.creditsDropChance, 0.5f);
    EXPECT_EQ(battle.creditsDrops, 3);
    EXPECT_FLOAT_EQ(battle.healDropChance, 0.3f);
    EXPECT_EQ(battle.healDrops, 1);
    EXPECT_FLOAT_EQ(battle.critChance, 0.1f);
    // Taking order is applying order; Sharpshooter's two calls come together.
    const std::vector<std::string> expected{"AdditionalAmmoDrop",
                                            "AdditionalAmmoDrop",
                                            "AddAccuracyBonus",
                                            "AddRateOfFireBonus",
                                            "Heal",
                                            "AddHealBonus",
                                            "AdditionalCreditsDrop",
                                            "AdditionalHealthDrop",
                                            "AdditionalCriticalChance"};
    // Comparing whole vectors also rules out extra calls: eight taken perks give nine calls, the
    // ninth being Sharpshooter's second.
    EXPECT_EQ(battle.calls, expected);

    // Every battle of the run applies them again on its fresh values.
    RecordingBattle next;
    // Apply does not use up the taken list. The new target receives 0.15 again, where reusing the
    // first one would have shown 0.30.
    manager.Apply(next);
    EXPECT_FLOAT_EQ(next.healed, 0.15f);
}

TEST_F(PerkManagerTest, NameListRoundTrip) {
    PerkManager manager;
    manager.PerkTaken(manager.GetPerkByName("Medic"));
    manager.PerkTaken(manager.GetPerkByName("Heal"));
    manager.PerkTaken(manager.GetPerkByName("Medic"));
    // The saved form is a plain array of names in taking order. Medic appears twice because
    // repeats count as separate entries and must survive the save.
    const JSONNode list = manager.GetObjectJSON();
    // Both sides are printed by the same ToString(0), so the comparison does not depend on how the
    // literal is spaced.
    EXPECT_EQ(list.ToString(0), JSONNode::Parse(R"(["Medic","Heal","Medic"])").ToString(0));

    PerkManager back;
    back.LoadObjectFromJSON(JSONNode::Parse(list.ToString(0)));
    ASSERT_EQ(back.takenPerks().size(), 3u);
    // Pointers are compared: loading has to resolve each name to the perk object in this manager's
    // own pool, so both Medic entries are one object and not two copies.
    EXPECT_EQ(back.takenPerks()[0], back.GetPerkByName("Medic"));
    EXPECT_EQ(back.takenPerks()[1], back.GetPerkByName("Heal"));
    EXPECT_EQ(back.takenPerks()[2], back.takenPerks()[0]);
}

TEST_F(PerkManagerTest, ReadingEmptiesAndSkipsUnknownNames) {
    const char* emptyForms[] = {"[]", "null", "{}", "3"};
    for (const char* text : emptyForms) {
        PerkManager manager;
        // A perk is taken first so that an empty list afterwards proves the load cleared it.
        // Values that are not arrays, such as null or 3, count as an empty list.
        manager.PerkTaken(manager.GetPerkByName("Heal"));
        manager.LoadObjectFromJSON(JSONNode::Parse(text));
        EXPECT_TRUE(manager.takenPerks().empty()) << text;
    }
    PerkManager manager;
    manager.PerkTaken(manager.GetPerkByName("Heal"));
    manager.LoadObjectFromJSON(JSONNode::Parse("{}")["perks"]); // a missing key
    EXPECT_TRUE(manager.takenPerks().empty());

    // The capture has to exist before the load, or the message about the unknown name would be
    // missed.
    LogCapture capture;
    manager.LoadObjectFromJSON(JSONNode::Parse(R"(["Heal","Laser Eyes","Medic"])"));
    // Three names give two perks: the unknown one is dropped without leaving a gap, so Medic moves
    // from index 2 to index 1.
    ASSERT_EQ(manager.takenPerks().size(), 2u);
    EXPECT_EQ(manager.takenPerks()[1]->name, "Medic");
    bool logged = false;
    // Only the perk's name is searched for, so the rest of the message can be reworded freely.
    for (const auto& line : capture.Lines()) logged |= line.find("Laser Eyes") != std::string::npos;
    EXPECT_TRUE(logged);
    RecordingBattle battle;
    manager.Apply(battle); // nothing empty is left to apply
    EXPECT_EQ(battle.calls.size(), 2u);
}

} // namespace
} // namespace Grimward
