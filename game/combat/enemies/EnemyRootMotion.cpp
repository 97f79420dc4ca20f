#include "game/combat/enemies/EnemyRootMotion.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/Door.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
constexpr float kMinWalkDistance = 1.5f; // closer than this to the hero the body stands its ground
constexpr float kMaxTurnBlend = 0.99f;
constexpr float kOffMeshReach = 1.0f;   // farther than this from the nav mesh a body is not held to it
constexpr float kStepAsideSpeed = 3.0f; // metres a second a body the hero ran into steps out of it
} // namespace

void EnemyRootMotion::Awake() {
    m_animator = GetComponent<Animator>();
    m_damageable = GetComponent<Damageable>();
    m_host = GetComponent<Enemy>();
    m_targetRotation = transform()->rotation();
    MeasureBody();
}

void EnemyRootMotion::MeasureBody() {
    m_bodyRadius = kDefaultBodyRadius;
    if (auto* body = GetComponent<CapsuleCollider>()) {
        const Vector3 scale = transform()->lossyScale();
        m_bodyRadius = body->radius * std::max(std::abs(scale.x), std::abs(scale.z));
    }
}

void EnemyRootMotion::Init(float moveSpeed, float rotationSpeed) {
    m_moveSpeed = moveSpeed;
    m_rotationSpeed = rotationSpeed;
    MeasureBody();
    if (m_animator) m_animator->SetFloat("MoveSpeed", moveSpeed);
}

void EnemyRootMotion::AddForce(const Vector3& force) {
    m_force = Vector3(force.x, 0.0f, force.z);
    m_forceTime = 0.0f;
}

void EnemyRootMotion::SetLookDirection(const Vector3& direction) {
    if (direction.sqrMagnitude() < 1e-8f) return;
    m_targetRotation = Quaternion::LookRotation(direction, Vector3::up);
}

void EnemyRootMotion::SetLookTarget(const Vector3& targetPosition) {
    Vector3 d = targetPosition - transform()->position();
    d.y = 0.0f;
    SetLookDirection(d.normalized());
}

void EnemyRootMotion::LookAt(const Vector3& target) {
    LookAtDirection(target - transform()->position());
}

void EnemyRootMotion::LookAtDirection(const Vector3& targetDirection) {
    if (targetDirection.sqrMagnitude() < 1e-8f) return;
    transform()->SetRotation(Quaternion::LookRotation(targetDirection, Vector3::up));
}

bool EnemyRootMotion::canMove() const {
    return m_host && m_host->distanceToHero() > kMinWalkDistance;
}

void EnemyRootMotion::OnAnimatorMove() {
    Step(Time::deltaTime);
}

void EnemyRootMotion::Step(float deltaTime) {
    Transform* t = transform();
    Vector3 position = t->position() + Vector3::Lerp(m_force, Vector3::zero, m_forceTime) * deltaTime;
    m_forceTime += deltaTime;
    Quaternion rotation = t->rotation();
    const bool movable = canMove();
    if (m_animator) {
        position += m_animator->deltaPosition();
        if (movable) rotation = m_animator->deltaRotation() * rotation;
    }
    if (m_damageable && m_damageable->dead) {
        t->SetPositionAndRotation(KeepOnFloor(t->position(), position), rotation);
        return;
    }
    rotation = Quaternion::Lerp(rotation, m_targetRotation,
                                Mathf::Clamp(deltaTime * m_rotationSpeed, 0.0f, kMaxTurnBlend))
                   .normalized();
    if (movable && m_animator) {
        const Vector3 forward = rotation * Vector3::forward;
        position += forward * (m_animator->GetFloat("Speed") * m_moveSpeed * deltaTime);
    }
    position = KeepOffHero(t->position(), position, deltaTime);
    t->SetPositionAndRotation(KeepOnFloor(t->position(), position), rotation);
}

Vector3 EnemyRootMotion::ConstrainMove(const Vector3& from, const Vector3& to, float deltaTime) const {
    return KeepOnFloor(from, KeepOffHero(from, to, deltaTime));
}

Vector3 EnemyRootMotion::KeepOffHero(const Vector3& from, const Vector3& to, float deltaTime) const {
    // Clips, lunges and pushes carry a body as far as they like: it stops at the hero's body instead
    // of walking into it. A knocked-down body is the hero's to finish, so it is left where it lies.
    Hero* hero = m_host ? m_host->hero() : nullptr;
    if (!hero || m_host->knockedDown || hero->isGloryKill()) return to;
    const float reach =
        m_bodyRadius + (hero->rootMotion ? hero->rootMotion->bodyRadius() : kDefaultBodyRadius);
    return HoldOffBody(from, to, hero->transform()->position(), reach, kStepAsideSpeed * deltaTime);
}

Vector3 EnemyRootMotion::KeepOnFloor(const Vector3& from, const Vector3& to) const {
    return ConstrainBodyMove(from, to, m_bodyRadius);
}

Vector3 ConstrainBodyMove(const Vector3& from, const Vector3& to, float radius) {
    // Nothing here steers a body around geometry: clip, push and teleport would carry it into walls,
    // props and through closed doors. The nav mesh is the walkable room (already clear of walls by
    // the agent radius); a body off it (a scripted spot) moves freely.
    Vector3 end = to;
    Vector3 onMesh;
    if (NavMesh::isBaked() && NavMesh::MoveAlongSurface(from, to, onMesh, kOffMeshReach)) {
        end.x = onMesh.x;
        end.z = onMesh.z;
    }
    return Door::BlockByClosedDoors(from, end, radius);
}

Vector3 HoldOffBody(const Vector3& from, const Vector3& to, const Vector3& centre, float reach, float give) {
    const Vector2 before(from.x - centre.x, from.z - centre.z);
    const Vector2 after(to.x - centre.x, to.z - centre.z);
    const float allowed = std::min(reach, before.magnitude() + give);
    const float distance = after.magnitude();
    if (distance >= allowed) return to;
    // Straight at the other body's centre: out the way it came.
    Vector2 away = distance > 1e-5f ? after / distance : before.normalized();
    if (away.sqrMagnitude() < 0.5f) away = Vector2(0, -1);
    return Vector3(centre.x + away.x * allowed, to.y, centre.z + away.y * allowed);
}

void EnemyRootMotion::OnTriggerEnter(Collider* other) {
    StopIfInsideDoor(other);
}

void EnemyRootMotion::OnTriggerStay(Collider* other) {
    StopIfInsideDoor(other);
}

void EnemyRootMotion::StopIfInsideDoor(Collider* other) {
    if (!other) return;
    ColliderInfo* info = other->GetComponent<ColliderInfo>();
    if (info && info->colliderType == ColliderType::Door) m_forceTime = 1.0f;
}

} // namespace Grimward
