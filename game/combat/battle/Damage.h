#pragma once
#include "game/Prelude.h"

#include "engine/math/Vector3.h"

namespace Grimward {

// One hit's values; copied whenever it is passed.
struct Damage {
    float physical = 0;
    float critChance = 0; // percent, 0..100
    float critDamage = 0; // percent, 150 = x1.5
    float stoppingPower = 0;
    float stun = 0;
    float flameDamage = 0;
    float painlockChance = 0;
    float melee = 0; // above 0 marks a melee hit
    bool ammoDrop = false;
    Vector3 force;

    Damage() = default;
    explicit Damage(float physicalAmount) : physical(physicalAmount) {}

    Damage SetForce(const Vector3& value) {
        force = value;
        return *this;
    }

    // Scales the amounts (melee included); chances, critical damage and force stay.
    Damage operator*(float k) const {
        Damage d = *this;
        d.physical *= k;
        d.stoppingPower *= k;
        d.stun *= k;
        d.flameDamage *= k;
        d.melee *= k;
        return d;
    }

    // Distance falloff of a projectile: unlike the multiplication, melee stays.
    void ApplyFalloff(float k) {
        physical *= k;
        stoppingPower *= k;
        stun *= k;
        flameDamage *= k;
    }
};

inline Damage operator*(float k, const Damage& d) {
    return d * k;
}

} // namespace Grimward
