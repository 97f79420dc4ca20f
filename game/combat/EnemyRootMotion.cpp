/*
 * Moves an enemy body from its animation clip, a fading push and its own walking speed, all
 * combined in Step once per animator update. Other code sets a wanted rotation, which Step turns
 * towards gradually, while LookAt and LookAtDirection turn the body at once. Before a position is
 * written, KeepOnFloor holds it to the nav mesh and passes it through the door check. Touching a
 * door trigger ends the push.
 */
#include "game/combat/EnemyRootMotion.h"

#include "game/combat/ColliderInfo.h"
#include "game/combat/Damageable.h"
#include "game/combat/Door.h"
#include "game/combat/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
constexpr float kMinWalkDistance = 1.5f; // closer than this to the hero the body stands its ground
constexpr float kMaxTurnBlend = 0.99f;
constexpr float kOffMeshReach = 1.0f; // farther than this from the nav mesh a body is not held to it
constexpr float kDefaultBodyRadius = 0.4f;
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
        // Only the horizontal scale widens the body, and a mirrored axis counts by its size:
        // radius 0.5 at scale (2, 1, -3) gives 1.5.
        m_bodyRadius = body->radius * std::max(std::abs(scale.x), std::abs(scale.z));
    }
}

void EnemyRootMotion::Init(float moveSpeed, float rotationSpeed) {
    m_moveSpeed = moveSpeed;
    m_rotationSpeed = rotationSpeed;
    // Measured again because the scale or collider may have changed since Awake.
    MeasureBody();
    if (m_animator) m_animator->SetFloat("MoveSpeed", moveSpeed);
}

void EnemyRootMotion::AddForce(const Vector3& force) {
    // A new push replaces the old one instead of adding to it, and its height is dropped so that
    // it cannot lift the body.
    m_force = Vector3(force.x, 0.0f, force.z);
    m_forceTime = 0.0f;
}

void EnemyRootMotion::SetLookDirection(const Vector3& direction) {
    // A near-zero direction has no heading, so the previous target rotation stays.
    if (direction.sqrMagnitude() < 1e-8f) return;
    m_targetRotation = Quaternion::LookRotation(direction, Vector3::up);
}

void EnemyRootMotion::SetLookTarget(const Vector3& targetPosition) {
    Vector3 d = targetPosition - transform()->position();
    // Flattened so that a higher or lower target does not tilt the body.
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

// Without a host the distance is unknown, and the body counts as unable to walk.
bool EnemyRootMotion::canMove() const {
    return m_host && m_host->distanceToHero() > kMinWalkDistance;
}

void EnemyRootMotion::OnAnimatorMove() {
    Step(Time::deltaTime);
}

void EnemyRootMotion::Step(float deltaTime) {
    Transform* t = transform();
    // The push fades linearly as m_forceTime goes from 0 to 1: a push of 4 still moves the body at
    // 3 units a second after a quarter of a second.
    Vector3 position = t->position() + Vector3::Lerp(m_force, Vector3::zero, m_forceTime) * deltaTime;
    m_forceTime += deltaTime;
    Quaternion rotation = t->rotation();
    const bool movable = canMove();
    if (m_animator) {
        position += m_animator->deltaPosition();
        if (movable) rotation = m_animator->deltaRotation() * rotation;
    }
    // A dead body still follows its clip and the push, but no longer turns to its target or walks.
    if (m_damageable && m_damageable->dead) {
        t->SetPositionAndRotation(KeepOnFloor(t->position(), position), rotation);
        return;
    }
    // The blend is a share of the remaining turn: 0.02 s at rotation speed 10 covers a fifth of
    // it. The cap keeps a long frame from snapping all the way.
    rotation = Quaternion::Lerp(rotation, m_targetRotation,
                                Mathf::Clamp(deltaTime * m_rotationSpeed, 0.0f, kMaxTurnBlend))
                   .normalized();
    if (movable && m_animator) {
        const Vector3 forward = rotation * Vector3::forward;
        position += forward * (m_animator->GetFloat("Speed") * m_moveSpeed * deltaTime);
    }
    t->SetPositionAndRotation(KeepOnFloor(t->position(), position), rotation);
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
        // Height stays as the clip and push left it; the mesh corrects only x and z.
        end.x = onMesh.x;
        end.z = onMesh.z;
    }
    return Door::BlockByClosedDoors(from, end, radius);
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
    // At 1 the push has faded to zero, so the next Step adds none of it.
    if (info && info->colliderType == ColliderType::Door) m_forceTime = 1.0f;
}

} // namespace Grimward
