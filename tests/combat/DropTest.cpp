// Drops: what one death rolls, the banner texts, and a pick-up's life from its jump to the hero.
#include "tests/combat/WeaponTestSupport.h"

#include "game/arsenal/WeaponSet.h"
#include "game/combat/battle/BattleConstants.h"
#include "game/combat/battle/Drop.h"
#include "game/combat/battle/DropSpawner.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <map>

namespace Grimward::Testing {
namespace {

// Follows a drop from plain data to its effect on the hero: first the banner text of a bare
// DropInfo, then thousands of DropSpawner rolls, then live Drop objects stepped through landing,
// expiry and pick-up. Random results are judged by the extremes or shares of many rolls, since one
// roll proves little. Live drops are held through Ref, which reads false once its object is
// destroyed, so one handle shows both that a drop exists and that it has gone. The pick-up tests
// build a hero by hand and gather what its onDropPicked event reports in `picked`.
TEST(DropInfoText, BannerByType) {
    struct Case {
        DropInfo drop;
        const char* text;
    };
    // Health is a fraction shown as a whole percent: 0.024 becomes 2.4 and prints as 2. An
    // AmmoType as first argument selects the ammo constructor, whose amount is printed, while the
    // amounts given for credits and energy do not appear in the text.
    const Case cases[] = {
        {DropInfo(DropType::Health, 0.05f), "HEALTH +5%"},
        {DropInfo(DropType::Health, 0.024f), "HEALTH +2%"},
        {DropInfo(DropType::Health, 0.025f), "HEALTH +2%"}, // halves go to the even neighbour
        {DropInfo(DropType::Health, 0.035f), "HEALTH +4%"},
        {DropInfo(AmmoType::ammo1, 3), "PISTOL AMMO +3"},
        {DropInfo(AmmoType::ammo2, 2), "SHOTGUN AMMO +2"},
        {DropInfo(AmmoType::ammo3, 14), "RIFLE AMMO +14"},
        {DropInfo(AmmoType::ammo4, 1), "SNIPER AMMO +1"},
        {DropInfo(DropType::Credits, 50), "CREDITS"},
        {DropInfo(DropType::Energy, 5), "ENERGY"},
        {DropInfo(DropType::Omen, 0), "---==[ OMEN ]==---"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.drop.ToString(), c.text);
}

class Drops : public BattleWeaponsTest {};

// Both ends of each range must turn up, so the roll count matters: if credits are spread evenly
// over the 90 values from 10 to 99, 4000 rolls give each value about 44 times. A much smaller
// count would make the exact checks on the lowest and highest amount fail by chance.
TEST_F(Drops, CreatedDropsStayWithinTheBattleRanges) {
    using C = BattleConstants;
    DropSpawner spawner;
    std::map<AmmoType, std::pair<int, int>> ammoSeen; // lowest and highest amount per type
    // The low mark starts above the range and the high mark below it, so the first roll replaces
    // both.
    int creditsLow = 1000, creditsHigh = 0;
    for (int i = 0; i < 4000; ++i) {
        const DropInfo health = spawner.CreateDrop(DropType::Health);
        EXPECT_GE(health.value, C::healthDropMinAmount);
        EXPECT_LE(health.value, C::healthDropMaxAmount);
        const DropInfo ammo = spawner.CreateDrop(DropType::Ammo);
        EXPECT_EQ(ammo.type, DropType::Ammo);
        // Only the first roll of an ammo type stores its amount as both lowest and highest. Later
        // calls leave the stored pair alone, and the min and max below widen it.
        auto [it, fresh] = ammoSeen.try_emplace(ammo.ammoType, ammo.amount, ammo.amount);
        it->second.first = std::min(it->second.first, ammo.amount);
        it->second.second = std::max(it->second.second, ammo.amount);
        const DropInfo credits = spawner.CreateDrop(DropType::Energy); // anything else: credits
        EXPECT_EQ(credits.type, DropType::Credits);
        creditsLow = std::min(creditsLow, credits.amount);
        creditsHigh = std::max(creditsHigh, credits.amount);
    }
    EXPECT_EQ(creditsLow, 10);
    EXPECT_EQ(creditsHigh, 99);
    // Comparing whole maps also compares their keys, so an ammo type that never dropped fails the
    // test just as a wrong amount does.
    const std::map<AmmoType, std::pair<int, int>> expected = {
        {AmmoType::ammo1, {C::ammo1DropMinAmount, C::ammo1DropMaxAmount}},
        {AmmoType::ammo2, {C::ammo2DropMinAmount, C::ammo2DropMaxAmount}},
        {AmmoType::ammo3, {C::ammo3DropMinAmount, C::ammo3DropMaxAmount}},
        {AmmoType::ammo4, {C::ammo4DropMinAmount, C::ammo4DropMaxAmount}},
    };
    EXPECT_EQ(ammoSeen, expected) << "every type drops, with both ends of its range";
}

// A death gives one ordinary roll at the front of the list and the perk extras behind it. The
// extras of a kind come all together or not at all.
TEST_F(Drops, OneDeathRollsCreditsAndThePerkExtras) {
    // One row feeds all three Additional calls, so a zero chance with a zero count leaves that
    // kind without extras.
    struct Perk {
        float ammoChance;
        int ammoCount;
        float healthChance;
        int healthCount;
        float creditsChance;
        int creditsCount;
    };
    struct Case {
        const char* name;
        std::vector<Perk> perks;
    };
    const Case cases[] = {
        {"no perk", {}},
        {"ammo perk", {{0.3f, 2, 0, 0, 0, 0}}},
        {"ammo perk twice", {{0.3f, 2, 0, 0, 0, 0}, {0.3f, 2, 0, 0, 0, 0}}},
        {"heal perk", {{0, 0, 0.3f, 1, 0, 0}}},
        {"credits perk", {{0, 0, 0, 0, 0.5f, 3}}},
    };
    // With 3000 deaths a share near 0.5 has a standard error of about 0.009, so the tolerance of
    // 0.03 used below is a little over three of them. Fewer deaths would need a wider tolerance.
    constexpr int kDeaths = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Perks add up inside a spawner, so each case starts with a new one.
        DropSpawner spawner;
        for (const Perk& p : c.perks) {
            spawner.AdditionalAmmoDrop(p.ammoChance, p.ammoCount);
            spawner.AdditionalHealthDrop(p.healthChance, p.healthCount);
            spawner.AdditionalCreditsDrop(p.creditsChance, p.creditsCount);
        }
        std::map<DropType, int> deathsWithExtra;
        for (int i = 0; i < kDeaths; ++i) {
            const std::vector<DropType> types = spawner.RollDropTypes(1);
            ASSERT_GE(types.size(), 1u);
            EXPECT_EQ(types.front(), DropType::Credits) << "the starting weights give credits";
            // The first entry is skipped because it is the ordinary roll and is itself credits.
            // Counting it would make every death look like one with extra credits.
            const auto count = [&](DropType t) { return std::count(types.begin() + 1, types.end(), t); };
            // Two ammo perks merge into one roll at 0.6 for four items. Two separate rolls at 0.3
            // would give ammo on only 0.51 of the deaths, and sometimes two items instead of four.
            if (count(DropType::Ammo)) {
                EXPECT_EQ(count(DropType::Ammo), spawner.additionalAmmoDropCount);
                ++deathsWithExtra[DropType::Ammo];
            }
            if (count(DropType::Health)) {
                EXPECT_EQ(count(DropType::Health), spawner.additionalHealthDropCount);
                ++deathsWithExtra[DropType::Health];
            }
            if (count(DropType::Credits)) {
                EXPECT_EQ(count(DropType::Credits), spawner.additionalCreditsDropCount);
                ++deathsWithExtra[DropType::Credits];
            }
        }
        // Indexing a kind that never came up yields zero, which is the share expected of a kind
        // with no perk.
        const auto share = [&](DropType t) { return static_cast<float>(deathsWithExtra[t]) / kDeaths; };
        EXPECT_NEAR(share(DropType::Ammo), spawner.additionalAmmoDropChance, 0.03f);
        EXPECT_NEAR(share(DropType::Health), spawner.additionalHealthDropChance, 0.03f);
        EXPECT_NEAR(share(DropType::Credits), spawner.additionalCreditsDropChance, 0.03f);
    }
    // The loop compares rolls with the spawner's own fields, so the sums themselves are pinned
    // here with plain numbers.
    DropSpawner twice;
    twice.AdditionalAmmoDrop(0.3f, 2);
    twice.AdditionalAmmoDrop(0.3f, 2);
    EXPECT_FLOAT_EQ(twice.additionalAmmoDropChance, 0.6f);
    EXPECT_EQ(twice.additionalAmmoDropCount, 4);
    twice.Reset();
    EXPECT_EQ(twice.additionalAmmoDropCount, 0);
}

TEST_F(Drops, SpawnedDropsJumpLandWaitAndShrinkAway) {
    DropSpawner spawner;
    // A chance of 1 makes the extra certain, so a single death leaves exactly two drops: the
    // ordinary one and one health.
    spawner.AdditionalHealthDrop(1, 1);
    spawner.SpawnDrop(Vector3(2, 1, 3), 1);
    auto placed = Object::FindObjectsOfType<Drop>();
    ASSERT_EQ(placed.size(), 2u);
    std::vector<Ref<Drop>> drops(placed.begin(), placed.end());
    for (const Ref<Drop>& drop : drops) {
        EXPECT_GE(drop->lifespan, BattleConstants::dropMinLifespan);
        EXPECT_LE(drop->lifespan, BattleConstants::dropMaxLifespan);
        EXPECT_EQ(drop->gameObject()->layer, LayerMask::IgnoreRaycast) << "shots never see pick-ups";
        EXPECT_TRUE(drop->collider->isTrigger);
    }
    // This has to be long enough for the jump to end and shorter than dropMinLifespan, or the
    // drops would be gone before they are looked at.
    StepSeconds(1.5);
    for (const Ref<Drop>& drop : drops) {
        ASSERT_TRUE(drop);
        EXPECT_TRUE(drop->spawned);
        EXPECT_LE(drop->transform()->position().y, Drop::kLandHeight);
        EXPECT_NE(drop->transform()->position(), Vector3(2, 1, 3)) << "it jumped away from the body";
    }
    // Together with the 1.5 s already stepped this passes the longest lifespan by 1.5 s, which
    // leaves time for the shrinking.
    StepSeconds(BattleConstants::dropMaxLifespan);
    for (const Ref<Drop>& drop : drops) EXPECT_FALSE(drop) << "gone after its lifespan";

    // The omen is made straight from its prefab, so Init alone decides its lifespan, far outside
    // the range of ordinary drops.
    GameObject* omen = Object::Instantiate(Resources::LoadPrefab("Combat/Drops/Omen"));
    omen->GetComponent<Drop>()->Init(DropInfo(DropType::Omen, 0));
    EXPECT_FLOAT_EQ(omen->GetComponent<Drop>()->lifespan, 9999);
}

class DropPickUps : public BattleWeaponsTest {
protected:
    void SetUp() override {
        BattleWeaponsTest::SetUp();
        GameObject* go = GameObject::Create("Hero");
        go->transform()->SetPosition(Vector3(0, 0, 0));
        health = go->AddComponent<Damageable>();
        health->faction = Faction::Hero;
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->center = Vector3(0, 1, 0);
        // Kinematic, so that gravity and contacts do not move the hero and the distances given to
        // Place stay true.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        weapons = go->AddComponent<HeroWeaponManager>();
        weapons->hand = go->transform();
        for (auto& holster : weapons->holsters) holster = go->transform();
        hero = go->AddComponent<Hero>();
        hero->weaponManager = weapons;
        WeaponSet set;
        // Only the first slot is filled, which makes this rifle the current weapon and the one
        // that ammo3 goes to.
        set.weaponSet[0] = MakeWeapon(ItemType::w_assault01);
        weapons->Init(set);
        hero->onDropPicked.Add([this](const DropInfo& d) { picked.push_back(d); });
        StepFrames(1);
    }

    // A drop placed by the catalogue `distance` metres in front of the hero, at chest height.
    Ref<Drop> Place(const DropInfo& info, float distance) {
        // The drop is looked up in the scene after spawning, and the last one found is taken. The
        // tests therefore place one drop at a time and let it vanish before the next.
        pool->SpawnDrop(info, Vector3(0, 1.2f, distance));
        auto all = Object::FindObjectsOfType<Drop>();
        return all.empty() ? Ref<Drop>() : Ref<Drop>(all.back());
    }

    Damageable* health = nullptr;
    HeroWeaponManager* weapons = nullptr;
    Hero* hero = nullptr;
    std::vector<DropInfo> picked;
};

TEST_F(DropPickUps, TouchedDropsFlyToTheHeroAndApply) {
    RangedWeapon* rifle = weapons->currentWeapon();
    // Health and ammo start low so that the gains show: 50 plus 5% of 100 is 55, and 5 rounds plus
    // 10 are 15.
    health->SetHealth(50);
    rifle->ammo = 5;
    const DropInfo drops[] = {DropInfo(DropType::Health, 0.05f), DropInfo(AmmoType::ammo3, 10),
                              DropInfo(DropType::Credits, 50)};
    for (const DropInfo& info : drops) {
        SCOPED_TRACE(info.ToString());
        Ref<Drop> drop = Place(info, 0.3f);
        ASSERT_TRUE(drop);
        StepSeconds(3);
        EXPECT_FALSE(drop) << "picked and gone";
    }
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_NEAR(health->health(), 55, 1e-3f);
    EXPECT_EQ(rifle->ammo, 15);
    EXPECT_EQ(hero->credits, 50);
}

TEST_F(DropPickUps, ADropTouchedInTheAirLandsFirst) {
    Ref<Drop> drop = Place(DropInfo(DropType::Credits, 20), 0.2f);
    ASSERT_TRUE(drop);
    // Two frames are enough for the touch but not for the landing: `hero` is already set while
    // `spawned` is still false, and nothing may be applied until it turns true.
    StepFrames(2);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->hero.get(), hero) << "the touch is recorded at once";
    EXPECT_FALSE(drop->spawned);
    EXPECT_TRUE(picked.empty());
    StepSeconds(3);
    EXPECT_FALSE(drop);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(hero->credits, 20);
}

TEST_F(DropPickUps, ADropOutOfReachIsNeverPicked) {
    Ref<Drop> drop = Place(DropInfo(DropType::Credits, 20), 12);
    // The two extra seconds cover the shrinking. As `picked` stays empty, the drop went by running
    // out of time and not by being collected.
    StepSeconds(BattleConstants::dropMaxLifespan + 2);
    EXPECT_FALSE(drop);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(hero->credits, 0);
}

} // namespace
} // namespace Grimward::Testing
