#include "game/combat/enemies/EnemyGoToHero.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/hero/Hero.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Grimward {

namespace {
constexpr float kMovingSpeed = 0.05f; // below this the agent counts as standing (arrived or stuck)
}

void EnemyGoToHero::LoadFields(const BehaviourFields& fields) {
    rootMotion = fields.GetBool("rootMotion", rootMotion);
    m_updateRate = fields.GetFloat("updateRate", m_updateRate);
}

void EnemyGoToHero::SetDestinationToHero() {
    Hero* hero = BattleScene::ME ? BattleScene::ME->hero.get() : nullptr;
    if (!hero && owner()) hero = owner()->hero();
    if (agent && hero) agent->SetDestination(hero->transform()->position());
}

void EnemyGoToHero::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    Enemy* enemy = owner();
    if (!enemy) return;
    agent = enemy->navAgent();
    if (agent && agent->isActiveAndEnabled()) {
        agent->SetIsStopped(false);
        agent->updatePosition = !rootMotion;
        agent->updateRotation = false;
        SetDestinationToHero();
    }
    m_destinationUpdateTime = Time::time + m_updateRate;
}

void EnemyGoToHero::OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {
    Enemy* enemy = owner();
    if (!enemy) return;
    if (Time::time > m_destinationUpdateTime) {
        SetDestinationToHero();
        m_destinationUpdateTime += m_updateRate;
    }
    if (agent && rootMotion) agent->SetNextPosition(enemy->transform()->position());
    Steer();
}

// Faces along the agent's course; an agent that cannot get closer (off the mesh, partial path,
// blocked) leaves the enemy facing the hero, so it is ready to strike when the hero comes near.
void EnemyGoToHero::Steer() {
    Enemy* enemy = owner();
    if (!enemy->rootMotion) return;
    Vector3 course = agent && agent->isOnNavMesh() ? agent->velocity() : Vector3::zero;
    course.y = 0.0f;
    if (course.magnitude() > kMovingSpeed)
        enemy->rootMotion->SetLookDirection(course.normalized());
    else
        enemy->TurnToHero(true, false);
}

void EnemyGoToHero::OnSLStateExit(Animator&, const AnimatorStateInfo&, int) {
    if (agent) agent->SetIsStopped(true);
}

} // namespace Grimward
