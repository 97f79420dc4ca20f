#pragma once

namespace Grimward {

// An enemy's fight so far: when its combat started, when its first blow landed and what its blows
// carried. Kept by the kinds that strike with one weapon.
struct AttackRecord {
    float combatStartTime = 0.0f;
    float firstAttackTime = -1.0f; // below 0: no blow yet
    float damageDealt = 0.0f;

    void StartCombat(float now) { combatStartTime = now; }
    void Landed(float now, float damage) {
        if (firstAttackTime < 0.0f) firstAttackTime = now;
        damageDealt += damage;
    }
};

} // namespace Grimward
