#include "game/combat/hero/HeroDownToGloryKillState.h"

#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"

namespace Grimward {

void HeroDownToGloryKillState::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    Hero* hero = owner();
    if (!hero) return;
    if (hero->rootMotion) hero->rootMotion->StopSlide();
    initialPosition = hero->transform()->position();
    initialRotation = hero->transform()->rotation();
    const Enemy* enemy = hero->currentTarget.enemy.get();
    const Vector3 enemyForward = enemy ? enemy->transform()->forward() : hero->transform()->forward() * -1.0f;
    targetPosition = hero->currentTarget.position() - enemyForward * kStandOff;
    targetRotation = Quaternion::LookRotation(enemyForward * -1.0f, Vector3::up);
    // The root motion turns the hero toward its own goal every frame; without this it would undo the
    // finishing move's turn as soon as the blend below let go.
    if (hero->rootMotion) hero->rootMotion->m_targetRotation = targetRotation;
}

void HeroDownToGloryKillState::OnSLStateUpdate(Animator&, const AnimatorStateInfo& stateInfo, int) {
    Hero* hero = owner();
    const float t = stateInfo.normalizedTime;
    if (!hero || t >= 1.0f) return;
    const float s = 3.0f * t * t - 2.0f * t * t * t;
    hero->transform()->SetPositionAndRotation(Vector3::Lerp(initialPosition, targetPosition, s),
                                              Quaternion::Slerp(initialRotation, targetRotation, s));
}

} // namespace Grimward
