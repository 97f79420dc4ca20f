/*
 * Forwards velocity, force, torque and sleep calls to a Bullet body when one exists, and otherwise
 * keeps what it can in pending fields. Enabling only marks the object dirty, so m_body may still
 * be null afterwards; the force and torque calls run RebuildDirty first, while the other calls
 * take m_body as it stands. Kinematic bodies ignore forces and torques, and read their pose from
 * the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() {
    Physics::EnsureStageHook();
    PhysicsWorld::instance().MarkDirty(gameObject());
}

void Rigidbody::OnDisable() {
    PhysicsWorld::instance().Forget(this);
}

Vector3 Rigidbody::velocity() const {
    if (m_body) return FromBt(m_body->getLinearVelocity());
    return m_pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    // A sleeping body is not integrated, so the new velocity needs the activate call to take
    // effect. Without a body, or on a kinematic one, the value is held as pending.
    if (m_body && !isKinematic) {
        m_body->setLinearVelocity(ToBt(value));
        m_body->activate(true);
        return;
    }
    m_pendingVelocity = value;
    m_hasPendingVelocity = true;
}

Vector3 Rigidbody::angularVelocity() const {
    if (m_body) return FromBt(m_body->getAngularVelocity());
    return m_pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (m_body && !isKinematic) {
        m_body->setAngularVelocity(ToBt(value));
        m_body->activate(true);
        return;
    }
    m_pendingAngularVelocity = value;
    // One flag covers both linear and angular pending values.
    m_hasPendingVelocity = true;
}

Vector3 Rigidbody::position() const {
    // A simulated body answers with Bullet's own pose, which the transform only receives when it
    // is written back.
    if (m_body && !isKinematic) return FromBt(m_body->getWorldTransform().getOrigin());
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (m_body && !isKinematic) return FromBt(m_body->getWorldTransform().getRotation());
    return transform()->rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    // Builds a body still waiting in the dirty set, so a force applied right after enabling can
    // reach Bullet.
    PhysicsWorld::instance().RebuildDirty();
    // With mass 2, an impulse of 10 adds 5 to the pending velocity; Force and Acceleration add
    // nothing here.
    if (!m_body) {
        // Not in the world yet: only velocity changes can be kept.
        if (mode == ForceMode::Impulse)
            m_pendingVelocity += force / std::max(1e-4f, mass);
        else if (mode == ForceMode::VelocityChange)
            m_pendingVelocity += force;
        m_hasPendingVelocity = true;
        return;
    }
    m_body->activate(true);
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        m_body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides force by mass when integrating, so multiplying first cancels it:
        // acceleration 3 at mass 2 becomes force 6.
        m_body->applyCentralForce(f * std::max(1e-4f, mass));
        break;
    case ForceMode::Impulse:
        m_body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // setLinearVelocity does not apply the linear factor itself, so the change is scaled here
        // to keep locked axes still.
        m_body->setLinearVelocity(m_body->getLinearVelocity() + f * m_body->getLinearFactor());
        break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // rotation() is read before AddForce rebuilds, so an unbuilt body uses its transform's
    // rotation.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    PhysicsWorld::instance().RebuildDirty();
    // Unlike AddForce, torque without a body is dropped in every mode.
    if (!m_body) return;
    m_body->activate(true);
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        m_body->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Inverting the inverse inertia tensor gives the world-space inertia, which turns angular
        // acceleration into torque.
        m_body->applyTorque(m_body->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        m_body->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        m_body->setAngularVelocity(m_body->getAngularVelocity() + t * m_body->getAngularFactor());
        break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // Only records the target; a later call replaces an earlier one still waiting.
    m_moveTarget = position;
    m_hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    m_rotateTarget = rotation;
    m_hasRotateTarget = true;
}

void Rigidbody::Sleep() {
    if (m_body) m_body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (m_body) m_body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // Without a body this reports false.
    return m_body && m_body->getActivationState() == ISLAND_SLEEPING;
}

} // namespace engine
