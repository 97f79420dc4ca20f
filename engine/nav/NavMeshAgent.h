#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Marks a collider's object as an obstacle for the nav mesh bake: carved out, never walked on.
class NavMeshObstacle : public Behaviour {
public:
    bool carving = true;
};

// Moves its object over the nav mesh towards a destination, avoiding the other agents (DetourCrowd).
// With updatePosition off it only plans: the body is moved by someone else, who reports where it is
// through SetNextPosition. Agents update once per frame, before the animators.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f; // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;
    int avoidancePriority = 50;

    ~NavMeshAgent() override;

    // False (and logged once) without a nav mesh under the agent or near the target.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return m_destination; }
    void ResetPath();
    bool isStopped() const { return m_stopped; }
    void SetIsStopped(bool stopped);
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // Along the path to the destination; infinity while unknown.
    float remainingDistance() const;
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    Vector3 steeringTarget() const;
    bool isOnNavMesh() const;
    // Where the simulation has the agent (the transform follows when updatePosition is on).
    Vector3 nextPosition() const;
    // Moves the simulated agent to `position`, along the nav mesh surface.
    void SetNextPosition(const Vector3& position);
    // Teleports to the nearest nav mesh point and drops the path.
    bool Warp(const Vector3& position);

    // All agents: one crowd step of `deltaTime` (the frame loop calls it with game time).
    static void UpdateAll(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool EnsureInCrowd();
    void LeaveCrowd();
    void PushParams();
    void RequestTarget();
    void BeforeCrowdUpdate();
    void AfterCrowdUpdate(float deltaTime);
    void ReportNoNavMesh(const char* what);

    int m_agent = -1;
    std::uint32_t m_navVersion = 0;
    Vector3 m_destination;
    bool m_hasDestination = false;
    bool m_stopped = false;
    bool m_arrived = false;
    bool m_pendingNext = false;
    Vector3 m_nextPosition;
    Vector3 m_lastWritten;
    bool m_reported = false;
};

} // namespace engine
