/*
 * Steers a second hero by feeding it a point near the leader as its target and switching its run
 * flag. Nothing here moves the character directly.
 */
#include "game/combat/hero/HeroFollower.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

void HeroFollower::Awake() {
    m_animator = gameObject()->GetComponent<Animator>();
    rootMotion = gameObject()->GetComponent<HeroRootMotion>();
}

void HeroFollower::Start() {
    hero = gameObject()->GetComponent<Hero>();
    // Links the graph's states to this object's own hero, not the leader. It needs the animator
    // found in Awake.
    if (hero) SceneLinkedSMB<Hero>::Initialise(m_animator.get(), hero.get());
}

void HeroFollower::Update() {
    Hero* leader = BattleScene::ME ? BattleScene::ME->hero.get() : nullptr;
    if (!leader || !hero || !m_animator) return;
    const Transform* t = leader->transform();
    const Vector3 place = t->position() + t->forward() * kAhead + t->right() * kRight;
    hero->currentTarget.SetTarget(place);
    // The point lies about 1.96 units from the leader, so a follower standing on the leader would
    // still run, as 1.96 exceeds 1.5.
    m_animator->SetBool("Run", Vector3::Distance(transform()->position(), place) > kRunDistance);
}

} // namespace Grimward
