// The battle weapon: set-up from arsenal stats, clip and reserve, the trigger gate, the shot.
#include "tests/combat/WeaponTestSupport.h"

#include "game/combat/weapons/ProjectileHitScan.h"
#include "game/content/WeaponContent.h"
#include "game/foundation/CSVReader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <vector>

namespace Grimward::Testing {
namespace {

// A bare weapon component: no template parts, no projectile.
RangedWeapon* BareWeapon(int capacity, float capacityBonus = 0) {
    auto* weapon = GameObject::Create("Weapon")->AddComponent<RangedWeapon>();
    // The capacity has to be set before Init, which fills the clip from it. The capacity bonus
    // follows Init, so it raises maxAmmo() without adding rounds. The weapon starts with an
    // unlimited reserve, and tests that need a limited one switch it off themselves.
    weapon->ammoCapacity = capacity;
    weapon->Init(1.0f);
    weapon->ammoCapacityBonus = capacityBonus;
    return weapon;
}

// No real count is negative, so -1 can mark an unlimited reserve in the case table.
constexpr int kInfinite = -1;

// A reload moves the smaller of the free room in the clip and the reserve. With 3 of 10 in the
// clip and 20 in reserve, 7 rounds move and 13 stay; with only 5 in reserve, all of them move and
// the clip ends at 8. On the weapon itself this happens at once, without a reload time.
TEST_F(BattleWeaponsTest, ReloadMovesRoundsBetweenReserveAndClip) {
    struct Case {
        int capacity;
        float bonus;
        int clip, reserve; // kInfinite: an unlimited reserve
        int clipAfter, reserveAfter;
    };
    const Case cases[] = {
        {10, 0, 3, 5, 8, 0},          // everything fits
        {10, 0, 3, 20, 10, 13},       // a full clip, the rest stays
        {10, 0, 3, kInfinite, 10, 0}, // unlimited: always full
        {10, 0.3f, 0, 100, 13, 87},   // the capacity bonus counts
        {10, 0, 4, 0, 4, 0},          // empty reserve: nothing changes
        {10, 0, 10, 5, 10, 5},        // already full
        {10, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip " << c.clip << " reserve " << c.reserve);
        RangedWeapon* weapon = BareWeapon(c.capacity, c.bonus);
        if (c.reserve != kInfinite) {
            weapon->infiniteTotalAmmo = false;
            weapon->totalAmmo = c.reserve;
        }
        weapon->ammo = c.clip;
        weapon->Reload();
        EXPECT_EQ(weapon->ammo, c.clipAfter);
        EXPECT_EQ(weapon->totalAmmo, c.reserveAfter);
        // For an unlimited reserve remainingAmmo() counts the clip alone. Otherwise it is clip
        // plus reserve and has to come out the same before and after, as in 3 + 20 = 10 + 13.
        EXPECT_EQ(weapon->remainingAmmo(), c.reserve == kInfinite ? c.clipAfter : c.clip + c.reserve)
            << "a reload neither makes nor loses rounds";
    }
}

// Fractions go up: 10 with a bonus of 0.25 is 12.5 and becomes 13, and 6 with 0.3 is 7.8 and
// becomes 8. The products that are already whole, 13 and 48, guard against a small floating-point
// excess pushing the result one round too high.
TEST_F(BattleWeaponsTest, ClipCapacityBonusRoundsUp) {
    struct Case {
        int capacity;
        float bonus;
        int maxAmmo;
    };
    for (const Case& c :
         {Case{10, 0.3f, 13}, Case{10, 0.25f, 13}, Case{10, 0, 10}, Case{6, 0.3f, 8}, Case{30, 0.6f, 48}})
        EXPECT_EQ(BareWeapon(c.capacity, c.bonus)->maxAmmo(), c.maxAmmo) << c.capacity << " + " << c.bonus;
}

TEST_F(BattleWeaponsTest, AmmoCountsStayWithinTheirBounds) {
    struct Case {
        int clip, added, clipAfter;
    };
    // Adding stops at both ends: 3 + 9 is held at the capacity of 10, and 3 - 10 at 0.
    for (const Case& c : {Case{10, 5, 10}, Case{3, 4, 7}, Case{3, 9, 10}, Case{3, -10, 0}}) {
        RangedWeapon* weapon = BareWeapon(10);
        weapon->infiniteTotalAmmo = false;
        weapon->totalAmmo = 7;
        weapon->ammo = c.clip;
        weapon->AddAmmo(c.added);
        EXPECT_EQ(weapon->ammo, c.clipAfter) << c.clip << " + " << c.added;
        EXPECT_EQ(weapon->totalAmmo, 7) << "pick-ups go into the clip only";
    }

    RangedWeapon* weapon = BareWeapon(10);
    // A negative total counts as zero, which leaves the weapon with nothing to fire and nothing to
    // reload from.
    weapon->EnableLimitedAmmo(-5);
    EXPECT_EQ(weapon->ammo, 0);
    EXPECT_EQ(weapon->totalAmmo, 0);
    EXPECT_TRUE(weapon->completelyOutOfAmmo());
    EXPECT_FALSE(weapon->canBeReloaded());

    // The total fills the clip first, so 40 becomes 10 + 30. There are rounds in reserve, yet no
    // reload is possible because the clip is full.
    weapon->EnableLimitedAmmo(40);
    EXPECT_EQ(weapon->ammo, 10);
    EXPECT_EQ(weapon->totalAmmo, 30);
    EXPECT_FALSE(weapon->canBeReloaded());

    RangedWeapon* unlimited = BareWeapon(10);
    unlimited->ammo = 0;
    // canBeReloaded() is false for an unlimited reserve even with an empty clip, although Reload()
    // would fill it. Code that asks whether a reload makes sense has to look at infiniteTotalAmmo
    // as well.
    EXPECT_FALSE(unlimited->canBeReloaded());
    EXPECT_FALSE(unlimited->completelyOutOfAmmo());
}

// Holds the trigger every frame for `seconds` and returns the game times of the shots.
std::vector<float> HoldTrigger(RangedWeapon* weapon, double seconds) {
    std::vector<float> shots;
    const int frames = static_cast<int>(std::lround(seconds / EngineTest::kFrameDelta));
    for (int i = 0; i < frames; ++i) {
        // The time is noted before the frame is stepped, so it is the time of the frame in which
        // the shot went.
        if (weapon->Fire(RangedWeapon::Callback{})) shots.push_back(Time::time);
        EngineTest::StepFrames(1);
    }
    return shots;
}

TEST_F(BattleWeaponsTest, TriggerWaitsTheIntervalBetweenShots) {
    struct Case {
        float interval, rateBonus, expectedInterval;
    };
    // The bonus divides the interval by 1 + bonus: 0.4 shortens 0.5 s to about 0.357 s, and -0.15
    // lengthens it to about 0.588 s.
    const Case cases[] = {
        {0.5f, 0, 0.5f}, {0.5f, 0.4f, 0.5f / 1.4f}, {0.5f, -0.15f, 0.5f / 0.85f},
        {0.1f, 0, 0.1f}, {1 / 30.0f, 0, 1 / 30.0f},
    };
    StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " bonus " << c.rateBonus);
        // Three seconds at the shortest interval, 1/30 s, need about 90 rounds, so the clip never
        // runs out and the gaps depend on the interval alone.
        RangedWeapon* weapon = BareWeapon(1000);
        weapon->fireRate = c.interval;
        weapon->AddFireRateBonus(c.rateBonus);
        EXPECT_NEAR(weapon->fireInterval(), c.expectedInterval, 1e-4f);
        const std::vector<float> shots = HoldTrigger(weapon, 3);
        ASSERT_GE(shots.size(), 2u);
        // A shot goes at the first frame strictly after the interval: never earlier, at most a
        // frame later.
        for (size_t i = 1; i < shots.size(); ++i) {
            const float gap = shots[i] - shots[i - 1];
            EXPECT_GT(gap, c.expectedInterval - 1e-4f);
            EXPECT_LE(gap, c.expectedInterval + static_cast<float>(kFrameDelta) + 1e-4f);
        }
        EXPECT_EQ(weapon->ammo, 1000 - static_cast<int>(shots.size()));
    }
}

TEST_F(BattleWeaponsTest, EmptyClipRefusesUnlessAmmoIsInfinite) {
    StepFrames(1);
    RangedWeapon* weapon = BareWeapon(2);
    weapon->fireRate = 0.01f;
    EXPECT_EQ(HoldTrigger(weapon, 1).size(), 2u);
    EXPECT_TRUE(weapon->noAmmo());
    EXPECT_FALSE(weapon->ready());
    // Kept to show that a refused trigger does not push the next shot further away.
    const float nextFire = weapon->nextFireTime;
    EXPECT_FALSE(weapon->Fire(RangedWeapon::Callback{}));
    EXPECT_EQ(weapon->nextFireTime, nextFire) << "a refused trigger changes nothing";

    weapon->infiniteAmmo = true;
    EXPECT_GT(HoldTrigger(weapon, 1).size(), 20u);
    EXPECT_EQ(weapon->ammo, 0) << "infinite ammunition leaves the clip as it was";

    // A cancelled shot with infinite ammunition cannot leave the clip below empty.
    weapon->prewarmTime = 0.5f;
    // Longer than the 0.01 s interval, so the next trigger pull is accepted.
    StepSeconds(0.1);
    ASSERT_TRUE(weapon->Fire(RangedWeapon::Callback{}));
    weapon->CancelFire();
    EXPECT_EQ(weapon->ammo, 0);
}

// The round is taken when the trigger is pulled, while projectile and callback wait for the
// prewarm to end. Cancelling drops both and also clears the fire interval, but gives no round
// back: two accepted pulls leave 8 of 10.
TEST_F(BattleWeaponsTest, PrewarmDelaysTheProjectilesAndCancelClearsIt) {
    StepFrames(1);
    RangedWeapon* weapon = BareWeapon(10);
    weapon->Projectile = Resources::LoadPrefab(WeaponContent::TracerPath(WeaponContent::Kind::Rifle));
    weapon->prewarmFX = Resources::LoadPrefab("Combat/FX/ImpactSpark");
    weapon->prewarmTime = 0.3f;
    weapon->fireRate = 1;
    int completed = 0;
    ASSERT_TRUE(weapon->Fire([&] { ++completed; }));
    EXPECT_EQ(weapon->ammo, 9);
    EXPECT_EQ(weapon->lastProjectile(), nullptr);
    // Half of the 0.3 s prewarm; the later 0.2 s brings the total to 0.35 s, just past its end.
    StepSeconds(0.15);
    EXPECT_EQ(weapon->lastProjectile(), nullptr) << "still warming up";
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(weapon->prewarmEnded());
    StepSeconds(0.2);
    EXPECT_EQ(completed, 1) << "the shot went once the prewarm was over";

    StepSeconds(1.1);
    ASSERT_TRUE(weapon->Fire([&] { ++completed; }));
    // The cancel comes a few frames in, well within the prewarm, while the shot is still pending.
    StepFrames(2);
    weapon->CancelFire();
    // A bare weapon has no children of its own, so any child left here would be the effect.
    EXPECT_EQ(weapon->transform()->childCount(), 0) << "the prewarm effect is gone";
    StepSeconds(0.5);
    EXPECT_EQ(completed, 1) << "a cancelled shot never completes";
    EXPECT_EQ(weapon->ammo, 8) << "the round taken is not refunded";
    // Only about half a second has passed since the cancelled pull, less than the 1 s interval, so
    // this shot would be refused if the cancel had not cleared the wait.
    EXPECT_TRUE(weapon->Fire(RangedWeapon::Callback{})) << "the weapon can fire at once after a cancel";
}

// One catalogue row with the given precision and critical chance.
std::shared_ptr<Weapon> RowWeapon(float precision, float critChance = 5) {
    // The values follow the order of the header, so a column added to one has to be added to the
    // other at the same place. "Range" and "range" are two separate columns that differ only in
    // case: the first holds a class, the second a number.
    const std::string csv =
        "ShardsType,Name,Description,WeaponType,SlotType,Rarity,DamageType,Range,damage,melee,minrange,range,"
        "preceision,fireRate,critChance,critDamage,ammo,projectilesCount,mobility\n"
        "w_assault01,Rifle,d,Assault_Rifle,Primary,Common,Impact,Medium_Range,4,15,2,25," +
        std::to_string(precision) + ",5," + std::to_string(critChance) + ",150,30,1,6\n";
    auto prices = std::make_shared<const std::vector<Price>>();
    return WeaponLoader::ParseWeapons(CSVReader::ReadText(csv), prices).front()->CreateWeapon();
}

TEST_F(BattleWeaponsTest, SetUpFromArsenalStats) {
    struct Case {
        float precision, spread;
    };
    for (const Case& c : {Case{20, 0}, Case{10, 0}, Case{5, 4}, Case{2, 16}, Case{1, 20}, Case{0.5f, 20}}) {
        auto weapon = RowWeapon(c.precision);
        RangedWeapon* ranged = MakeRanged(weapon);
        ASSERT_NE(ranged, nullptr);
        EXPECT_NEAR(ranged->accuracy, c.spread, 1e-4f) << "precision " << c.precision;
    }

    auto weapon = RowWeapon(10);
    RangedWeapon* ranged = MakeRanged(weapon);
    const WeaponStats stats = weapon->GetStats();
    EXPECT_EQ(ranged->weapon(), weapon);
    EXPECT_FLOAT_EQ(ranged->damage.physical, stats.impact);
    // The two fields named fireRate are inverses: the stats hold shots per second, the battle
    // weapon the seconds between shots. A rate of 5 becomes 0.2.
    EXPECT_FLOAT_EQ(ranged->fireRate, 1 / stats.fireRate);
    EXPECT_EQ(ranged->ammoCapacity, static_cast<int>(std::floor(stats.ammo)));
    EXPECT_EQ(ranged->ammo, ranged->maxAmmo());
    EXPECT_TRUE(ranged->infiniteTotalAmmo);
    EXPECT_FLOAT_EQ(ranged->fireRateBonus, 0);
    EXPECT_FLOAT_EQ(ranged->heroSpeedMultiplier, stats.speedMultiplier());
    EXPECT_EQ(ranged->handlingSpeed, weapon->handlingSpeed());
    EXPECT_EQ(ranged->weaponType, WeaponTag::Assault_Rifle);
    EXPECT_EQ(ranged->ammoType, AmmoType::ammo3);
}

TEST_F(BattleWeaponsTest, ShotDamageCarriesBonusesAndScale) {
    RangedWeapon* ranged = MakeRanged(RowWeapon(10, 5));
    ranged->AddCriticalChanceBonus(0.1f);
    ranged->AddCriticalDamageBonus(0.2f);
    ranged->AddDamageBonus(0.2f);
    ranged->m_damageScale = 0.5f;
    const Damage shot = ranged->ShotDamage();
    EXPECT_NEAR(shot.critChance, 15, 1e-4f);
    EXPECT_NEAR(shot.critDamage, 170, 1e-4f);
    EXPECT_NEAR(shot.physical, ranged->damage.physical * 1.2f * 0.5f, 1e-4f);
    EXPECT_EQ(shot.force, ranged->transform()->forward());
}

TEST_F(BattleWeaponsTest, EveryModelHasABattleTemplate) {
    // Going through the catalogue itself means that a new row without a complete battle template
    // fails here.
    for (const auto& row : WeaponManager::weaponDB) {
        const std::string name(EnumName(row->shardType));
        SCOPED_TRACE(name);
        RangedWeapon* ranged = pool->GetWeapon(row->shardType);
        ASSERT_NE(ranged, nullptr);
        EXPECT_EQ(ranged->gameObject()->name, name);
        EXPECT_NE(ranged->Projectile, nullptr);
        EXPECT_NE(ranged->projectileAnchor, nullptr);
        EXPECT_NE(ranged->muzzleFlash, nullptr);
        EXPECT_FALSE(ranged->shot.empty());
        // A row with a projectile count of zero or less still fires one.
        EXPECT_EQ(ranged->projectileCount, std::max(1, row->baseStats.projectilesCount));
        // The threshold must lie strictly between zero and the capacity, so a full clip does not
        // count as low.
        EXPECT_GT(ranged->lowAmmoThreshold, 0);
        EXPECT_LT(ranged->lowAmmoThreshold, ranged->ammoCapacity);
        GameObject* projectile = Object::Instantiate(ranged->Projectile);
        EXPECT_NE(projectile->GetComponent<ProjectileHitScan>(), nullptr) << "hero shots are hit-scan";
    }
    for (const char* slot : {"Sidearm", "Primary", "Special", "Short_Range"}) {
        RangedWeapon* ranged = pool->GetWeapon(std::string(slot));
        ASSERT_NE(ranged, nullptr) << slot;
        EXPECT_GT(ranged->damage.physical, 0) << slot;
    }
}

TEST_F(BattleWeaponsTest, ShotgunShotSpreadsItsPelletsWithinTheSpread) {
    StepFrames(1);
    RangedWeapon* shotgun = MakeRanged(MakeWeapon(ItemType::w_shotgun01));
    ASSERT_NE(shotgun, nullptr);
    ASSERT_EQ(shotgun->projectileCount, 8);
    const float spread = shotgun->accuracy;
    ASSERT_GT(spread, 0);
    float widest = 0;
    for (int volley = 0; volley < 5; ++volley) {
        ASSERT_TRUE(shotgun->Fire(RangedWeapon::Callback{}));
        // The pellets are looked up straight after the shot, before a frame passes, while they
        // still have their starting directions.
        const auto pellets = Object::FindObjectsOfType<ProjectileHitScan>();
        EXPECT_EQ(pellets.size(), 8u);
        for (ProjectileHitScan* pellet : pellets) {
            const Vector3 f = pellet->transform()->forward();
            // The weapon faces along +z, so these two angles measure how far a pellet turns away
            // from straight ahead. Each is checked against the spread on its own, which makes the
            // allowed area a square rather than a cone.
            const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
            const float pitch = std::asin(-f.y) * Mathf::Rad2Deg;
            EXPECT_LE(std::abs(yaw), spread + 1e-3f);
            EXPECT_LE(std::abs(pitch), spread + 1e-3f);
            widest = std::max({widest, std::abs(yaw), std::abs(pitch)});
        }
        // A second is enough for the fire interval to pass and for this volley to disappear, so
        // the next lookup again finds exactly 8 pellets.
        StepSeconds(1);
    }
    // The upper limits alone would also hold if every pellet flew straight; over 40 pellets at
    // least one has to pass half the spread.
    EXPECT_GT(widest, spread / 2) << "pellets do spread";
}

// Shots until a 100-point body 4 m ahead dies, firing whenever the weapon is ready.
int ShotsToKill(RangedWeapon* weapon, Damageable* target) {
    int shots = 0;
    // The frame limit ends the loop if the target cannot be killed, and -1 then reports that. Only
    // accepted trigger pulls are counted, and an empty clip is refilled at once, so the result
    // does not depend on a reload time.
    for (int frame = 0; frame < 3000 && !target->dead; ++frame) {
        if (weapon->Fire(1.0f)) ++shots;
        if (weapon->noAmmo()) weapon->Reload();
        EngineTest::StepFrames(1);
    }
    return target->dead ? shots : -1;
}

TEST_F(BattleWeaponsTest, AnUpgradedWeaponKillsInFewerShots) {
    StepFrames(1);
    auto base = MakeWeapon(ItemType::w_assault01);
    auto upgraded = MakeWeapon(ItemType::w_assault01);
    upgraded->debug_force_set_stars(6);
    upgraded->level.ForceSetLevel(40);
    // Called after stars and level are set, so that GetStats() reflects both.
    upgraded->UpdateStats();
    ASSERT_GT(upgraded->GetStats().impact, base->GetStats().impact);

    int shots[2] = {};
    int i = 0;
    for (const auto& weapon : {base, upgraded}) {
        Random::InitState(kSeed); // the same critical rolls for both
        Damageable* target = MakeTarget(Vector3(0, 1, 4), 100);
        RangedWeapon* ranged = MakeRanged(weapon);
        ranged->accuracyBonus = 0; // dead on: the test is about damage
        shots[i++] = ShotsToKill(ranged, target);
        // Target and weapon go, and a frame passes, before the next round places its own target at
        // the same spot.
        Object::Destroy(target->gameObject());
        Object::Destroy(ranged->gameObject());
        StepFrames(1);
    }
    // These checks rule out the -1 of a target that survived, which would otherwise pass as "fewer
    // shots" for the upgraded weapon.
    ASSERT_GT(shots[0], 0);
    ASSERT_GT(shots[1], 0);
    EXPECT_LT(shots[1], shots[0]);
}

} // namespace
} // namespace Grimward::Testing

namespace Grimward::Testing {
namespace {

TEST_F(BattleWeaponsTest, MuzzleLineTestFindsEnemiesAndReportsUntaggedColliders) {
    struct Case {
        const char* name;
        // Distances run along z from a muzzle at z = 0, so 0 is free to mean that the object is
        // not there.
        float enemyZ; // 0: none
        float wallZ;  // 0: none
        bool untagged;
        bool found, logged;
    };
    // A wall with collider info does not stop the search, so the enemy at 8 is found past the wall
    // at 4. A collider without it does: the search ends there with an error in the log and no
    // enemy. At 40 the enemy lies beyond the range of 20.
    const Case cases[] = {
        {"enemy ahead", 5, 0, false, true, false},
        {"enemy behind a wall is still on the line", 8, 4, false, true, false},
        {"nothing", 0, 0, false, false, false},
        {"untagged collider first", 8, 4, true, false, true},
        {"out of range", 40, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, so an error from an earlier one cannot count here.
        log().Clear();
        RangedWeapon* weapon = BareWeapon(10);
        weapon->range = 20;
        weapon->transform()->SetPosition(Vector3(0, 1, 0));
        GameObject* enemy = c.enemyZ != 0 ? MakeTarget(Vector3(0, 1, c.enemyZ))->gameObject() : nullptr;
        GameObject* wall = c.wallZ != 0 ? MakeWall(c.wallZ, !c.untagged) : nullptr;
        EXPECT_EQ(weapon->RaycastEnemy(), c.found);
        EXPECT_EQ(log().Contains(LogLevel::Error, "Collider with no collider info was hit"), c.logged);
        // A case may have no enemy or no wall, hence the null check. The frame after the loop lets
        // the colliders go before the next case casts its line.
        for (GameObject* go : {enemy, wall, weapon->gameObject()})
            if (go) Object::Destroy(go);
        StepFrames(1);
    }
}

} // namespace
} // namespace Grimward::Testing
