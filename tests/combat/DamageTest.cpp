// The hit value, the health component and the burn.
#include "game/combat/battle/Damage.h"
#include "game/combat/battle/DamageDirector.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/Flammable.h"

#include "engine/core/GameObject.h"
#include "tests/support/TestEnv.h"

#include <string>
#include <vector>

namespace Grimward {
namespace {

TEST(DamageValue, MultiplicationScalesMeleeButFalloffDoesNot) {
    Damage d(10);
    d.melee = 4;
    d.stoppingPower = 2;
    d.critChance = 30;
    d.force = Vector3(1, 0, 0);
    const Damage doubled = d * 2;
    EXPECT_FLOAT_EQ(doubled.physical, 20);
    EXPECT_FLOAT_EQ(doubled.melee, 8);
    EXPECT_FLOAT_EQ(doubled.stoppingPower, 4);
    EXPECT_FLOAT_EQ(doubled.critChance, 30);
    EXPECT_EQ(doubled.force, Vector3(1, 0, 0));
    d.ApplyFalloff(0.5f);
    EXPECT_FLOAT_EQ(d.physical, 5);
    EXPECT_FLOAT_EQ(d.melee, 4);
    EXPECT_FLOAT_EQ(d.stoppingPower, 1);
}

class DamageableTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        body = GameObject::Create("Body")->AddComponent<Damageable>();
        body->onTakeDamage.Add([this](Damage) { events.push_back("hit"); });
        body->onIgnoreDamage.Add([this](Damage) { events.push_back("ignored"); });
        body->onDeath.Add([this] { events.push_back("death"); });
        body->onHealthChanged.Add([this](float v) { healthEvents.push_back(v); });
    }
    Damageable* body = nullptr;
    std::vector<std::string> events;
    std::vector<float> healthEvents;
};

TEST_F(DamageableTest, AmountIsPhysicalPlusMeleeThenCriticalThenTheDirectorsCap) {
    struct Case {
        float physical, melee, critChance, critDamage, expectedLoss;
    };
    const Case cases[] = {
        {10, 5, 0, 150, 15},   // melee adds to physical
        {10, 0, 100, 150, 15}, // a certain critical at 150 %
        {10, 0, 0, 300, 10},   // no chance, no critical
        {10, 5, 100, 200, 30}, // the critical multiplies the sum
    };
    for (const Case& c : cases) {
        body->Init(1);
        Damage d(c.physical);
        d.melee = c.melee;
        d.critChance = c.critChance;
        d.critDamage = c.critDamage;
        body->TakeDamage(d);
        EXPECT_FLOAT_EQ(100 - body->health(), c.expectedLoss)
            << c.physical << "+" << c.melee << " crit " << c.critChance;
    }
    // With a director the amount after the critical passes through its cap: a budget of 30 (0.2 x 100
    // + 10) with 25 dealt cuts a critical 2 x 10 to 5.
    body->Init(1);
    DamageDirector director(body, body->transform(), WeaponSet(), 10, 0.2f, nullptr);
    EXPECT_FLOAT_EQ(director.ReducePlayerDamage(25), 25);
    Damage crit(10);
    crit.critChance = 100;
    crit.critDamage = 200;
    body->TakeDamage(crit);
    EXPECT_FLOAT_EQ(body->health(), 95);
    EXPECT_FLOAT_EQ(director.totalDamageDealt(), 30);
}

TEST_F(DamageableTest, IgnoredInvincibleAndDeadBodies) {
    DamageDirector director(body, body->transform(), WeaponSet(), 10, 0.2f, nullptr);
    body->SetIgnoreDamage(true);
    events.clear();
    body->TakeDamage(Damage(50));
    EXPECT_EQ(events, std::vector<std::string>{"ignored"});
    EXPECT_FLOAT_EQ(body->health(), 100);
    EXPECT_FLOAT_EQ(director.totalDamageDealt(), 0);

    body->SetIgnoreDamage(false);
    body->invincible = true;
    events.clear();
    body->TakeDamage(Damage(50));
    EXPECT_EQ(events, std::vector<std::string>{"hit"});
    EXPECT_FLOAT_EQ(body->health(), 100);
    EXPECT_FLOAT_EQ(director.totalDamageDealt(), 0);

    body->invincible = false;
    body->SetDamageDirector(nullptr);
    events.clear();
    body->TakeDamage(Damage(100)); // exactly 0 kills; the hit is heard before the death
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "death"}));
    EXPECT_TRUE(body->dead);
    events.clear();
    body->TakeDamage(Damage(10));
    body->Heal(0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(body->health(), 0);
    // Init brings it back to full health.
    body->Init(2);
    EXPECT_FALSE(body->dead);
    EXPECT_FLOAT_EQ(body->health(), 200);
}

TEST_F(DamageableTest, HealsAndBonusesStayWithinTheMaximum) {
    body->AddHealBonus(1);
    body->TakeDamage(Damage(50));
    body->Heal(0.15f); // 15 % of 100, doubled by the bonus
    EXPECT_FLOAT_EQ(body->health(), 80);
    body->Heal(1);
    EXPECT_FLOAT_EQ(body->health(), 100);
    // At full health the body grows to its new maximum; at half it gains 10 % of what it has.
    body->AddBaseHealthBonus(0.1f);
    EXPECT_FLOAT_EQ(body->maxHealth(), 110);
    EXPECT_FLOAT_EQ(body->health(), 110);
    body->Init(1);
    body->SetHealth(50);
    body->AddBaseHealthBonus(0.1f);
    EXPECT_FLOAT_EQ(body->health(), 55);
    // Every assignment reports the normalised health, also an unchanged one.
    healthEvents.clear();
    body->SetHealth(55);
    EXPECT_EQ(healthEvents.size(), 1u);
    EXPECT_FLOAT_EQ(healthEvents[0], 0.5f);
}

TEST_F(DamageableTest, BurnTicksTwentyTimesPlusOneAndALaterIgnitionOnlyExtendsIt) {
    auto* flammable = body->gameObject()->AddComponent<Flammable>();
    StepFrames(1);
    Damage fire(0);
    fire.flameDamage = 20;
    body->TakeDamage(fire);
    EXPECT_TRUE(flammable->onFire());
    StepSeconds(2.5);
    const float endBefore = flammable->combustionEndTime();
    flammable->Ignite(100, 5); // a running burn keeps its tick of 1
    EXPECT_FLOAT_EQ(flammable->combustionEndTime(), endBefore + 5);
    StepSeconds(8);
    EXPECT_FALSE(flammable->onFire());
    // 10 s at a tick of 1 every quarter second, plus the closing tick (late frames may drop one).
    EXPECT_NEAR(100 - body->health(), 41, 2);
}

} // namespace
} // namespace Grimward
