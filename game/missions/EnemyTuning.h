#pragma once
#include "game/Prelude.h"

#include <span>
#include <string_view>

namespace Grimward {

// One attack of an enemy template: a bite, a gun, a thrown grenade. Distances in metres.
struct EnemyAttackTuning {
    float damage = 0; // physical, per hit or per projectile
    float stoppingPower = 0;
    float flameDamage = 0;
    float range = 0;
    float fireRate = 0; // seconds between attacks
    float projectileSpeed = 0;
    float accuracy = 0; // degrees of largest deviation
    int projectileCount = 1;
};

// The gameplay figures of one enemy template: health, the director's fight model, movement,
// stagger and drops. The body's look and size stay with its placeholder art.
struct EnemyTuning {
    const char* templateName = "";
    float baseHealth = 100;
    float dps = 5;
    bool melee = true;
    float meleeRange = 1.5f;
    float realSpeed = 2; // metres a second
    float stoppingDistance = 1.0f;
    float staggerChance = 0.3f;
    bool canBeKnockedDown = true;
    bool tough = false;
    int drops = 1; // most items dropped on death
    EnemyAttackTuning weapon;
    EnemyAttackTuning weapon2;
    EnemyAttackTuning grenade;

    // Every enemy template the battle can spawn, species and the rest, in the order they are built.
    static std::span<const EnemyTuning> all();
    // The row of a template; throws std::out_of_range for a template without one, so an enemy is
    // never built on made-up figures.
    static const EnemyTuning& Of(std::string_view templateName);
};

} // namespace Grimward
