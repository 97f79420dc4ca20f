/*
 * Resolves what the hero is aiming at into a position, distance, direction and rotation. The
 * SetTarget overloads keep enemy and cover exclusive, and targetTransform chooses between them for
 * the queries; with neither, position falls back to the stored point. An enemy's death is checked
 * at each query, so answers can change without a new SetTarget call.
 */
#include "game/combat/battle/Target.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/battle/SlideIndicator.h"

#include "engine/math/Mathf.h"

namespace Grimward {

namespace {

// Zero when the two places differ only in height, as there is no horizontal direction to
// normalise.
Vector3 DirectionXZ(Vector3 from, Vector3 to) {
    Vector3 d = to - from;
    d.y = 0.0f;
    return d.sqrMagnitude() > 0.0f ? d.normalized() : Vector3::zero;
}

float DistanceXZ(Vector3 a, Vector3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    return Vector3::Distance(a, b);
}

} // namespace

Target::Target(Transform* hero) : m_hero(hero) {
    if (hero) point = hero->position() + hero->forward() * kDefaultPointDistance;
}

// Leaves point as it was, so position() returns that older point once the enemy is dead.
void Target::SetTarget(Enemy* target) {
    enemy = target;
    cover = nullptr;
}

void Target::SetTarget(ColliderInfo* target) {
    cover = target;
    enemy = nullptr;
}

void Target::SetTarget(Vector3 position) {
    point = position;
    enemy = nullptr;
    cover = nullptr;
}

bool Target::isEnemy() const {
    return enemy && !enemy->isDead();
}

bool Target::isCover() const {
    return cover != nullptr;
}

// Tests the reference, not whether the enemy lives: while a dead enemy is still held, isEnemy,
// isCover and isPoint are all false.
bool Target::isPoint() const {
    return !enemy && !cover;
}

Vector3 Target::heroPosition() const {
    return m_hero ? m_hero->position() : Vector3::zero;
}

Transform* Target::targetTransform() const {
    if (isEnemy()) return enemy->transform();
    if (cover) return cover->transform();
    return nullptr;
}

float Target::distance() const {
    const Transform* t = targetTransform();
    return t ? DistanceXZ(heroPosition(), t->position()) : Mathf::Infinity;
}

Vector3 Target::direction() const {
    return DirectionXZ(heroPosition(), position());
}

Vector3 Target::position() const {
    const Transform* t = targetTransform();
    return t ? t->position() : point;
}

float Target::angle() const {
    if (!m_hero) return 0.0f;
    return Vector3::Angle(m_hero->forward(), position() - heroPosition());
}

// With no live enemy or cover, looks along the hero's right side, or world right without a hero.
Quaternion Target::rotation() const {
    if (const Transform* t = targetTransform()) return t->rotation();
    const Vector3 right = m_hero ? m_hero->right() : Vector3::right;
    return Quaternion::LookRotation(right, Vector3::up);
}

void Target::Highlight() const {
    Component* host = cover ? static_cast<Component*>(cover.get())
                            : (isEnemy() ? static_cast<Component*>(enemy.get()) : nullptr);
    if (!host) return;
    if (auto* indicator = host->gameObject()->GetComponent<SlideIndicator>())
        indicator->EnableSlideIndication();
}

} // namespace Grimward
