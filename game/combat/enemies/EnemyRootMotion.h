#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Prelude.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace Grimward {

class Damageable;
class Enemy;

// Moves an enemy body in the root-motion callback: the clip's delta, a fading push, a turn towards a
// look rotation and the animator's "Speed" along the facing.
class EnemyRootMotion : public Behaviour {
public:
    // Stores both and writes the animator float "MoveSpeed".
    void Init(float moveSpeed, float rotationSpeed);
    // A new push replaces the old one; it fades to nothing in one second.
    void AddForce(const Vector3& force);
    void SetLookDirection(const Vector3& direction);
    void SetLookTarget(const Vector3& targetPosition);
    void LookAt(const Vector3& target);
    void LookAtDirection(const Vector3& targetDirection);

    bool canMove() const;
    float moveSpeed() const { return m_moveSpeed; }
    float rotationSpeed() const { return m_rotationSpeed; }
    const Quaternion& targetRotation() const { return m_targetRotation; }
    Vector3 force() const { return m_force; }
    float forceTime() const { return m_forceTime; }
    // The body's radius (its capsule's), kept off closed doors.
    float bodyRadius() const { return m_bodyRadius; }

    // Where a move of the body from `from` to `to` made outside the root-motion step ends: on the
    // floor, short of closed doors and of the hero's body, as the step's own moves end.
    Vector3 ConstrainMove(const Vector3& from, const Vector3& to, float deltaTime) const;

    // The root-motion step of one frame of `deltaTime` seconds (the callback passes the frame time).
    void Step(float deltaTime);

    void OnAnimatorMove() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

protected:
    void Awake() override;

private:
    void StopIfInsideDoor(Collider* other);
    void MeasureBody();
    Vector3 KeepOnFloor(const Vector3& from, const Vector3& to) const;
    Vector3 KeepOffHero(const Vector3& from, const Vector3& to, float deltaTime) const;

    Ref<Animator> m_animator;
    Ref<Damageable> m_damageable;
    Ref<Enemy> m_host;
    Quaternion m_targetRotation = Quaternion::identity;
    Vector3 m_force;
    float m_forceTime = 1.0f;
    float m_moveSpeed = 0.0f;
    float m_rotationSpeed = 0.0f;
    float m_bodyRadius = 0.0f;
};

// Where a body of `radius` moving from `from` to `to` ends: held to the walkable floor of the nav mesh
// (sliding along walls and props) and on its own side of every closed door.
Vector3 ConstrainBodyMove(const Vector3& from, const Vector3& to, float radius);

// A body's radius on the ground plane when it has no capsule to measure.
constexpr float kDefaultBodyRadius = 0.4f;

// Where a body moving from `from` to `to` ends when another body stands at `centre` and the two keep
// `reach` apart (the sum of their radii) on the ground plane: it slides round the other body. One
// already closer goes no deeper, and is moved out by at most `give`.
Vector3 HoldOffBody(const Vector3& from, const Vector3& to, const Vector3& centre, float reach,
                    float give = 0);

} // namespace Grimward
