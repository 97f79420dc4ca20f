// The difficulty director's model, cap, heals and attack rationing.
#include "game/combat/battle/DamageDirector.h"
#include "game/combat/battle/Damageable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <cmath>

namespace Grimward {
namespace {

using Model = DamageDirector::EnemyModel;

class DirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hero = GameObject::Create("Hero")->AddComponent<Damageable>();
    }
    // A director with no loadout: one shot per second of the required rate.
    std::shared_ptr<DamageDirector> Make(float requiredDPS, float requiredDamage) {
        return std::make_shared<DamageDirector>(hero, hero->transform(), WeaponSet(), requiredDPS,
                                                requiredDamage, nullptr);
    }
    Damageable* hero = nullptr;
};

TEST_F(DirectorTest, BudgetIsTheLevelsFactorTimes100Plus10) {
    EXPECT_FLOAT_EQ(Make(10, 0.2f)->requiredDamage(), 30);
    EXPECT_EQ(hero->damageDirector(), nullptr) << "a director gone leaves the hero's health alone";
    auto director = Make(10, 0.2f);
    EXPECT_EQ(hero->damageDirector(), director.get());
}

TEST_F(DirectorTest, CapCutsTheCrossingHitAndHalvesEveryLaterOne) {
    auto d = Make(10, 0.2f);
    EXPECT_FLOAT_EQ(d->ReducePlayerDamage(25), 25);
    EXPECT_FLOAT_EQ(d->ReducePlayerDamage(10), 5);
    EXPECT_FLOAT_EQ(d->ReducePlayerDamage(10), 5);
    EXPECT_FLOAT_EQ(d->totalDamageDealt(), 35);
}

TEST_F(DirectorTest, MeleeWaitIsWalkTimePlusAMomentAndRangedWaitsTwoSeconds) {
    auto d = Make(10, 0.2f);
    // Without a loadout the magazine is empty: every kill starts with a 1.5 s reload. 10 health at 10
    // per second then dies at t = 3.5; a melee walker 9 units off at speed 2 waits 4.9 s, a ranged
    // enemy 2 s. Only time past the wait hurts.
    const Model melee{10, 5, true, 1, 2, 9};
    const Model ranged{10, 5, false, 0, 0, 0};
    EXPECT_FLOAT_EQ(d->PredictDamage({melee}, 1), 0);
    EXPECT_FLOAT_EQ(d->PredictDamage({ranged}, 1), 7.5f);
    EXPECT_FLOAT_EQ(d->PredictDamage({ranged}, 2), 12.5f); // dies at t = 4.5
    EXPECT_FLOAT_EQ(d->PredictDamage({}, 5), 0);
}

TEST_F(DirectorTest, FitsTheScaleWhosePredictionMeetsTheBudget) {
    struct Case {
        const char* what;
        float requiredDPS;
        std::vector<Model> room;
        float expectedScale; // < 0: only check the prediction lands within 1 of the budget
        float requiredDamage = 0.2f;
    };
    const std::vector<Model> tenRanged(10, Model{40, 6, false, 0, 0, 0});
    const Case cases[] = {
        {"zero required rate", 0, tenRanged, 0.10625f},
        {"room that cannot hurt", 20, std::vector<Model>(3, Model{40, 0, false, 0, 0, 0}), 1},
        {"three weak ranged", 20, std::vector<Model>(3, Model{40, 1, false, 0, 0, 0}), 2},
        {"ten ranged", 20, tenRanged, -1},
        {"far walkers", 20, {Model{20, 5, true, 1, 2, 40}, Model{20, 5, true, 1, 2, 45}}, -1},
        // No scale meets these budgets; the search must still end, leaving base health.
        {"walkers that never move", 20, std::vector<Model>(3, Model{40, 5, true, 1, 0, 10}), 1},
        {"a budget out of reach", 20, tenRanged, 1, 1e28f},
        {"a rate out of reach", 1e30f, std::vector<Model>(3, Model{40, 5, true, 1, 0, 10}), 1},
    };
    for (const Case& c : cases) {
        auto d = Make(c.requiredDPS, c.requiredDamage);
        const float scale = d->FitHealthScale(c.room);
        EXPECT_TRUE(std::isfinite(scale)) << c.what;
        if (c.expectedScale >= 0) {
            EXPECT_NEAR(scale, c.expectedScale, 0.01f) << c.what;
        } else {
            // The search stops within 1 of the budget or once its bracket is narrower than 0.01.
            const float predicted = d->PredictDamage(c.room, scale);
            const bool close = std::fabs(predicted - d->requiredDamage()) <= 1;
            const bool bracketed = (d->PredictDamage(c.room, scale - 0.01f) - d->requiredDamage()) *
                                       (d->PredictDamage(c.room, scale + 0.01f) - d->requiredDamage()) <=
                                   0;
            // An empty magazine reloads before every kill, so even the smallest scale may overshoot.
            const bool floor = scale <= DamageDirector::kNoRequiredDPSScale + 1e-6f;
            EXPECT_TRUE(close || bracketed || floor)
                << c.what << " scale " << scale << " predicts " << predicted;
        }
    }
}

TEST_F(DirectorTest, FirstPredictionWithinOneOfTheBudgetKeepsScaleTwoTenths) {
    // One ranged enemy of 100 health at a required rate of 10: at 0.2 it dies at t = 1 + 1.5 + 2 and
    // deals (4.5 - 2) x dps; a dps of 12 predicts exactly the budget of 30.
    auto d = Make(10, 0.2f);
    EXPECT_FLOAT_EQ(d->FitHealthScale({Model{100, 12, false, 0, 0, 0}}), 0.2f);
}

TEST_F(DirectorTest, BudgetCorrections) {
    auto d = Make(20, 0.2f);                                             // no weapon: player rate 0
    EXPECT_FLOAT_EQ(d->RequiredDamageRealDPSCorrection(20, 30), 70);     // 20 short, x2
    EXPECT_FLOAT_EQ(d->RequiredDamageRealDPSCorrection(-10, 30), 27.5f); // 10 over, x0.25
    EXPECT_FLOAT_EQ(d->RequiredDamageRealDPSCorrection(-1000, 30), 1);
}

TEST_F(DirectorTest, HealsGiveBackWhatTheHeroLostOverTheBudget) {
    auto d = Make(10, 0.2f); // budget 30
    std::vector<float> drops;
    d->onHealthDrop.Add([&](float v, Vector3) { drops.push_back(v); });
    d->totalEnemies = 2;
    d->ReducePlayerDamage(30);
    d->OnEnemyDeath(Vector3::zero); // nothing over budget, room not finished
    EXPECT_TRUE(drops.empty());
    // Last kill of the room with the budget exactly lost: the end-of-room heal gives back 10.
    d->OnEnemyDeath(Vector3::zero);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_FLOAT_EQ(drops[0], 0.1f);
    const auto lines = log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "spawn heal 10"), lines.end())
        << "the amount as a player reads it";
    EXPECT_FLOAT_EQ(d->healthHealed, 0);
}

TEST_F(DirectorTest, AttackPermissionIsRationedAsTheHeroLosesHealth) {
    auto d = Make(10, 0.2f); // budget 30
    auto share = [&] {
        int yes = 0;
        for (int i = 0; i < 2000; ++i) yes += d->PermissionToAttack() ? 1 : 0;
        return yes / 2000.0;
    };
    EXPECT_DOUBLE_EQ(share(), 1.0);
    d->ReducePlayerDamage(16); // past half the budget, nobody killed yet
    EXPECT_NEAR(share(), 0.5, 0.05);
    d->deadEnemies = 1;
    EXPECT_DOUBLE_EQ(share(), 1.0);
    d->ReducePlayerDamage(20); // cut to the budget's rest: exactly at it, not over
    EXPECT_DOUBLE_EQ(share(), 1.0);
    d->ReducePlayerDamage(2); // over the budget
    EXPECT_NEAR(share(), 0.3, 0.05);
}

} // namespace
} // namespace Grimward
