/*
 * Drives a wound-up shot by setting the owner's decision lock and a time window in which it stops
 * turning to the hero.
 */
#include "game/combat/enemies/EnemyPrewarmAttack.h"

#include "game/combat/weapons/RangedWeapon.h"

#include "engine/core/Time.h"

namespace Grimward {

void EnemyPrewarmAttack::LoadFields(const BehaviourFields& fields) {
    freezeBeforeShoot = fields.GetFloat("freezeBeforeShoot", freezeBeforeShoot);
}

void EnemyPrewarmAttack::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (owner()) owner()->decisionMakingLocked = true;
}

void EnemyPrewarmAttack::OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {
    Enemy* enemy = owner();
    if (!enemy) return;
    RangedWeapon* weapon = enemy->weapon.get();
    // Unlocking comes before BasicAttack, so a shot begun in this same update can lock again.
    if (weapon && weapon->shootingEnded()) enemy->decisionMakingLocked = false;
    const float now = Time::time;
    if (enemy->BasicAttack() && weapon && weapon->prewarmTime + weapon->shootingTime > 0.0f) {
        enemy->decisionMakingLocked = true;
        if (freezeBeforeShoot > 0.0f) {
            m_freezeEndTime = now + weapon->prewarmTime + weapon->shootingTime;
            // With prewarm 1, shooting 0.5 and freeze 0.3, a shot begun at 10 s holds the aim from
            // 10.7 to 11.5 s.
            m_freezeStartTime = now + weapon->prewarmTime - freezeBeforeShoot;
        }
    }
    if (!(now >= m_freezeStartTime && now <= m_freezeEndTime)) enemy->TurnToHero(false, false);
}

void EnemyPrewarmAttack::OnSLStateExit(Animator&, const AnimatorStateInfo&, int) {
    Enemy* enemy = owner();
    if (!enemy) return;
    // Without this, leaving mid-shot would keep Think refusing in the next state.
    enemy->decisionMakingLocked = false;
    enemy->CancelAttack();
}

} // namespace Grimward
