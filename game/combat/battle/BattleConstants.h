#pragma once
#include "game/Prelude.h"

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"

namespace Grimward {

// Fixed drop chances, amounts and lifespans of battles, and the battle's one force convention.
struct BattleConstants {
    static constexpr float creditsChance = 50;
    static constexpr float ammoChance = 0;
    static constexpr float healthChance = 12;
    static constexpr float energyChance = 0;
    static constexpr float dropMinLifespan = 4.5f;
    static constexpr float dropMaxLifespan = 5.5f;
    static constexpr float healthDropMinAmount = 0.02f;
    static constexpr float healthDropMaxAmount = 0.05f;
    static constexpr int ammo1DropMinAmount = 2, ammo1DropMaxAmount = 4;
    static constexpr int ammo2DropMinAmount = 1, ammo2DropMaxAmount = 3;
    static constexpr int ammo3DropMinAmount = 8, ammo3DropMaxAmount = 14;
    static constexpr int ammo4DropMinAmount = 1, ammo4DropMaxAmount = 2;

    static constexpr float creditChanceNormalized() {
        return creditsChance / (creditsChance + ammoChance + healthChance + energyChance);
    }

    // Forces of hits and blows are applied once, as an impulse worth one fixed step of that force,
    // so their effect does not depend on the frame rate.
    static Vector3 ForceToImpulse(const Vector3& force) { return force * Time::fixedDeltaTime; }
};

} // namespace Grimward
