/*
 * Drives agents over the nav mesh by pairing each component with a slot in the shared Detour
 * crowd. Once per frame UpdateAll first pushes moved transforms and settings into the crowd, then
 * steps it once for everyone, then copies simulated positions and headings back. A slot index
 * counts only together with the nav mesh version it was taken from, since a bake or clear replaces
 * the crowd; EnsureInCrowd rejoins when the two differ and asks again for a kept destination. The
 * scene bake here turns static colliders into the geometry for that mesh.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

std::vector<NavMeshAgent*>& Agents() {
    static std::vector<NavMeshAgent*> agents;
    return agents;
}

Vector3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

// Finds the mesh polygon closest to a point inside a box of half-size `reach`, with the vertical
// half-size raised to at least the agent height: reach 1 and height 2 search 1 to the sides but 2
// up and down. Passing &pos.x relies on x, y and z lying next to each other as three floats.
bool Nearest(const Vector3& pos, float reach, dtPolyRef& ref, Vector3& onMesh) {
    dtNavMeshQuery* q = NavMesh::query();
    if (!q) return false;
    const float ext[3] = {reach, std::max(reach, NavMesh::settings().agentHeight), reach};
    float nearest[3];
    ref = 0;
    // Detour reports success with a zero ref when the box holds no polygon, so both have to be
    // tested.
    if (dtStatusFailed(q->findNearestPoly(&pos.x, ext, NavMesh::filter(), &ref, nearest)) || !ref)
        return false;
    onMesh = V(nearest);
    return true;
}

} // namespace

bool NavMesh::BakeFromScene(const NavMeshBuildSettings& settings) {
    NavMeshBuildSource source;
    for (Collider* c : Object::FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
        NavMeshObstacle* obstacle = c->GetComponent<NavMeshObstacle>();
        // An enabled, carving obstacle hands its shape over as not walkable: it still blocks, but
        // its top is no floor.
        c->AppendNavGeometry(source, !(obstacle && obstacle->isActiveAndEnabled() && obstacle->carving));
    }
    return Bake(source, settings);
}

NavMeshAgent::~NavMeshAgent() {
    std::erase(Agents(), this);
    LeaveCrowd();
}

void NavMeshAgent::OnEnable() {
    if (std::find(Agents().begin(), Agents().end(), this) == Agents().end()) Agents().push_back(this);
    // The frame loop drops hooks when it shuts down; re-adding keeps exactly one.
    static StageHookId hook = 0;
    if (hook) Application::RemoveStageHook(hook);
    hook = Application::AddStageHook(
        Stage::Animators, [] { NavMeshAgent::UpdateAll(Time::deltaTime); }, -100);
    m_lastWritten = transform()->position();
}

void NavMeshAgent::OnDisable() {
    std::erase(Agents(), this);
    LeaveCrowd();
}

void NavMeshAgent::ReportNoNavMesh(const char* what) {
    if (m_reported) return;
    m_reported = true;
    Debug::LogWarning(std::string("NavMeshAgent on '") + gameObject()->name + "': " + what);
}

void NavMeshAgent::LeaveCrowd() {
    // After a rebake the index belongs to a crowd that is gone; using it on the new one could
    // remove some other agent.
    if (m_agent >= 0 && NavMesh::crowd() && m_navVersion == NavMesh::version())
        NavMesh::crowd()->removeAgent(m_agent);
    m_agent = -1;
}

void NavMeshAgent::PushParams() {
    dtCrowd* crowd = NavMesh::crowd();
    if (!crowd || m_agent < 0) return;
    // Starts from the crowd's current values because updateAgentParameters replaces the whole
    // struct.
    dtCrowdAgentParams p = crowd->getAgent(m_agent)->params;
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    // Zero top speed makes a stopped or arrived agent brake while its target stays set, so it can
    // go on later without a new request.
    p.maxSpeed = (m_stopped || m_arrived) ? 0.0f : speed;
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    crowd->updateAgentParameters(m_agent, &p);
}

bool NavMeshAgent::EnsureInCrowd() {
    dtCrowd* crowd = NavMesh::crowd();
    if (!crowd) {
        m_agent = -1;
        return false;
    }
    if (m_agent >= 0 && m_navVersion == NavMesh::version()) return true;
    m_agent = -1; // a rebake made a new crowd
    // A position given through SetNextPosition already has baseOffset taken off; the transform's
    // has not.
    const Vector3 at = m_pendingNext ? m_nextPosition : transform()->position() - Vector3(0, baseOffset, 0);
    dtPolyRef ref;
    Vector3 onMesh;
    if (!Nearest(at, std::max(radius * 4.0f, 2.0f), ref, onMesh)) return false;
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    // addAgent returns -1 when the crowd is full; a later call then tries again.
    m_agent = crowd->addAgent(&onMesh.x, &p);
    if (m_agent < 0) return false;
    m_navVersion = NavMesh::version();
    m_pendingNext = false;
    PushParams();
    // After a rebake this carries the old destination over to the new crowd.
    if (m_hasDestination) RequestTarget();
    return true;
}

void NavMeshAgent::RequestTarget() {
    dtCrowd* crowd = NavMesh::crowd();
    if (!crowd || m_agent < 0) return;
    dtPolyRef ref;
    Vector3 onMesh;
    // A target too far from the mesh drops the current one, which leaves the state at NONE;
    // SetDestination reads that as failure.
    if (!Nearest(m_destination, std::max(radius * 4.0f, 2.0f), ref, onMesh)) {
        crowd->resetMoveTarget(m_agent);
        return;
    }
    crowd->requestMoveTarget(m_agent, ref, &onMesh.x);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!EnsureInCrowd()) {
        ReportNoNavMesh("SetDestination needs an active agent placed on a nav mesh");
        return false;
    }
    m_destination = target;
    m_hasDestination = true;
    // Must be cleared before PushParams, or an agent that had arrived would keep a top speed of
    // zero.
    m_arrived = false;
    PushParams();
    RequestTarget();
    return NavMesh::crowd()->getAgent(m_agent)->targetState != DT_CROWDAGENT_TARGET_NONE;
}

void NavMeshAgent::ResetPath() {
    m_hasDestination = false;
    m_arrived = false;
    if (m_agent >= 0 && NavMesh::crowd() && m_navVersion == NavMesh::version())
        NavMesh::crowd()->resetMoveTarget(m_agent);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    m_stopped = stopped;
    if (m_agent >= 0 && m_navVersion == NavMesh::version()) PushParams();
}

bool NavMeshAgent::hasPath() const {
    if (m_agent < 0 || !NavMesh::crowd() || m_navVersion != NavMesh::version()) return false;
    return NavMesh::crowd()->getAgent(m_agent)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    if (m_agent < 0 || !NavMesh::crowd() || m_navVersion != NavMesh::version()) return false;
    const unsigned char s = NavMesh::crowd()->getAgent(m_agent)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (m_agent < 0 || !NavMesh::crowd() || m_navVersion != NavMesh::version())
        return NavMeshPathStatus::PathInvalid;
    const dtCrowdAgent* ag = NavMesh::crowd()->getAgent(m_agent);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE)
        return NavMeshPathStatus::PathInvalid;
    if (ag->partial ||
        (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() != ag->targetRef))
        return NavMeshPathStatus::PathPartial;
    return NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    if (!m_hasDestination) return 0.0f;
    // Infinity rather than zero while the path is unknown, so a test such as remaining <=
    // stoppingDistance cannot pass too early.
    if (m_agent < 0 || !NavMesh::crowd() || m_navVersion != NavMesh::version() || pathPending())
        return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = NavMesh::crowd()->getAgent(m_agent);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
    Vector3 from = V(ag->npos);
    float d = 0.0f;
    // Walks the corners in order: from (0,0,0) over (3,0,0) to (3,0,4) gives 3 + 4 = 7.
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 c = V(&ag->cornerVerts[i * 3]);
        d += Vector3::Distance(from, c);
        from = c;
    }
    // Past the corners in view, the rest is at least the straight line to the target.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        d += Vector3::Distance(from, V(ag->targetPos));
    return d;
}

Vector3 NavMeshAgent::velocity() const {
    if (m_agent < 0 || !NavMesh::crowd() || m_navVersion != NavMesh::version()) return Vector3::zero;
    return V(NavMesh::crowd()->getAgent(m_agent)->vel);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (m_agent < 0 || !NavMesh::crowd() || m_navVersion != NavMesh::version()) return Vector3::zero;
    return V(NavMesh::crowd()->getAgent(m_agent)->dvel);
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (m_agent < 0 || !NavMesh::crowd() || m_navVersion != NavMesh::version())
        return transform()->position();
    const dtCrowdAgent* ag = NavMesh::crowd()->getAgent(m_agent);
    return ag->ncorners > 0 ? V(ag->cornerVerts) : V(ag->npos);
}

bool NavMeshAgent::isOnNavMesh() const {
    return m_agent >= 0 && NavMesh::crowd() && m_navVersion == NavMesh::version();
}

Vector3 NavMeshAgent::nextPosition() const {
    if (m_pendingNext) return m_nextPosition;
    if (!isOnNavMesh()) return transform()->position();
    return V(NavMesh::crowd()->getAgent(m_agent)->npos) + Vector3(0, baseOffset, 0);
}

// Only stores the request: the next BeforeCrowdUpdate applies it, and a second call before that
// replaces the first.
void NavMeshAgent::SetNextPosition(const Vector3& position) {
    m_nextPosition = position - Vector3(0, baseOffset, 0);
    m_pendingNext = true;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    // Leaving first makes EnsureInCrowd place the agent afresh at the new spot; a move inside the
    // crowd would slide along the surface and stop at edges.
    LeaveCrowd();
    m_hasDestination = false;
    m_arrived = false;
    m_pendingNext = false;
    transform()->SetPosition(position);
    m_lastWritten = position;
    const bool ok = EnsureInCrowd();
    if (ok && updatePosition) {
        const Vector3 p = nextPosition();
        transform()->SetPosition(p);
        m_lastWritten = p;
    }
    return ok;
}

void NavMeshAgent::BeforeCrowdUpdate() {
    if (!EnsureInCrowd()) return;
    // Someone else moved the body: the simulation follows it along the surface.
    const Vector3 pos = transform()->position();
    if (!m_pendingNext && updatePosition && !(pos == m_lastWritten)) {
        m_nextPosition = pos - Vector3(0, baseOffset, 0);
        m_pendingNext = true;
    }
    dtCrowd* crowd = NavMesh::crowd();
    if (m_pendingNext) {
        dtCrowdAgent* ag = crowd->getEditableAgent(m_agent);
        // Slides the path corridor over the mesh, so walls stop the move; npos has to follow, as
        // the crowd steers from it.
        ag->corridor.movePosition(&m_nextPosition.x, NavMesh::query(), NavMesh::filter());
        dtVcopy(ag->npos, ag->corridor.getPos());
        m_pendingNext = false;
    }
    // Arrival within the stopping distance halts the agent but keeps its destination.
    const bool wasArrived = m_arrived;
    // Worked out anew each frame: with a stopping distance of 2, 1.8 left means arrived, and being
    // pushed back to 2.5 sets it moving again. A stopping distance of 0 turns this off.
    m_arrived = m_hasDestination && stoppingDistance > 0.0f && !pathPending() &&
                remainingDistance() <= stoppingDistance;
    if (m_arrived && !wasArrived) {
        dtCrowdAgent* ag = crowd->getEditableAgent(m_agent);
        // Cleared only on the frame of arrival, so the agent halts at once instead of braking past
        // the point.
        dtVset(ag->vel, 0, 0, 0);
    }
    PushParams();
}

void NavMeshAgent::AfterCrowdUpdate(float deltaTime) {
    if (!isOnNavMesh()) return;
    const dtCrowdAgent* ag = NavMesh::crowd()->getAgent(m_agent);
    Transform* t = transform();
    if (updatePosition) {
        const Vector3 p = V(ag->npos) + Vector3(0, baseOffset, 0);
        t->SetPosition(p);
        // Reads back what the transform really holds, since rounding could otherwise look like an
        // outside move next frame.
        m_lastWritten = t->position();
    }
    // Height is left out so the body stays upright on slopes, and below 0.01 units per second it
    // keeps its heading.
    const Vector3 v(ag->vel[0], 0.0f, ag->vel[2]);
    if (updateRotation && v.sqrMagnitude() > 1e-4f) {
        const Quaternion target = Quaternion::LookRotation(v.normalized(), Vector3::up);
        t->SetRotation(Quaternion::RotateTowards(t->rotation(), target, angularSpeed * deltaTime));
    }
}

void NavMeshAgent::UpdateAll(float deltaTime) {
    if (!NavMesh::crowd()) return;
    std::vector<Ref<NavMeshAgent>> agents(Agents().begin(), Agents().end());
    for (const auto& a : agents)
        if (a && a->isActiveAndEnabled()) a->BeforeCrowdUpdate();
    // The agents hand in their state before the single step, so they avoid each other from the
    // same moment.
    NavMesh::UpdateCrowd(deltaTime);
    for (const auto& a : agents)
        if (a && a->isActiveAndEnabled()) a->AfterCrowdUpdate(deltaTime);
}

} // namespace engine
