#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1, FreezePositionY = 1 << 2, FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4, FreezeRotationY = 1 << 5, FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
} // namespace RigidbodyConstraints

// A body simulated by the physics world in fixed steps. Kinematic bodies follow their transform (or
// MovePosition) and push dynamic ones; dynamic bodies write their pose back after each step.
// Settings (mass, drag, gravity, kinematic, constraints, collision mode) are read every fixed step.
class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    int constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const; // radians per second
    void SetAngularVelocity(const Vector3& value);
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Moves a kinematic body to the pose during the next fixed step (dynamic bodies: teleport).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    btRigidBody* body() const { return m_body; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    btRigidBody* m_body = nullptr; // owned by the physics world
    Vector3 m_pendingVelocity;
    Vector3 m_pendingAngularVelocity;
    bool m_hasPendingVelocity = false;
    bool m_hasMoveTarget = false;
    bool m_hasRotateTarget = false;
    Vector3 m_moveTarget;
    Quaternion m_rotateTarget;
};

} // namespace engine
