#pragma once
#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/AttackRecord.h"

namespace Grimward {

// A rifleman: fires whenever its weapon is ready within range, else may walk closer or waits.
class SoldierShotgun : public Enemy {
public:
    float walkProbabillity = 0.5f;

    bool BasicAttack() override;
    void CancelAttack() override;

    float combatStartTime() const { return m_record.combatStartTime; }
    float firstAttackTime() const { return m_record.firstAttackTime; }
    float damageDealt() const { return m_record.damageDealt; }

protected:
    ActionMap GetActions() override;
    void OnStartCombat() override;

    virtual bool ThinkRangedAttack();
    virtual bool ThinkWalk();
    virtual bool ThinkStop();

    float WeaponRange() const;
    bool WeaponReady() const;

private:
    AttackRecord m_record;
};

// Holds a railgun; fights exactly as the shotgun soldier.
class SoldierRailgun : public SoldierShotgun {};

} // namespace Grimward
