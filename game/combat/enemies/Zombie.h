#pragma once
#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/AttackRecord.h"

namespace Grimward {

// Walks up and bites; eats a fallen hero. Its blow comes from the attack clip's event (ZombieAttack).
class Zombie : public Enemy {
public:
    bool teleportDisabled = false;

    bool BasicAttack() override;
    void CancelAttack() override;
    // Called by the attack clip's event.
    void ZombieAttack();

    float combatStartTime() const { return m_record.combatStartTime; }
    float firstAttackTime() const { return m_record.firstAttackTime; }
    float damageDealt() const { return m_record.damageDealt; }

protected:
    ActionMap GetActions() override;
    void OnStartCombat() override;
    void OnDeath() override {}

private:
    bool HeroAlive() const;
    float WeaponRange() const;

    AttackRecord m_record;
};

} // namespace Grimward
