/*
 * Answers ray, sphere-sweep and overlap queries against the Bullet world and forwards settings and
 * stepping to PhysicsWorld. A query first syncs the world with the transforms, then lets Bullet
 * call back for each candidate. The callbacks first skip objects PhysicsWorld has no body for,
 * then map a hit to its Collider and let QueryAccepts decide on layer mask and triggers. Ray
 * queries share CastRay, which gathers hits and sorts them by distance; the single-hit version
 * takes the first. EnsureStageHook ties the simulation to the fixed step.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

StageHookId g_hook = 0;

// The collider a query hit; compound children report their index as the shape part.
Collider* HitCollider(const PhysicsWorld& world, const btCollisionObject* object,
                      const btCollisionWorld::LocalShapeInfo* shape) {
    // For a convex child of a compound, Bullet sets the shape part to -1 and puts the child index
    // in m_triangleIndex. A part of 0 or more comes from a triangle mesh, where that number is a
    // triangle and not a child, so -1 is passed instead.
    const int child = shape && shape->m_shapePart < 0 ? shape->m_triangleIndex : -1;
    return world.ColliderOf(object, child);
}

// Collects the nearest hit on each accepted collider. It never lowers m_closestHitFraction, which
// starts at 1, so Bullet goes on testing the full ray instead of stopping at the first hit.
struct RayAll : btCollisionWorld::RayResultCallback {
    PhysicsWorld& world;
    int mask;
    QueryTriggerInteraction triggers;
    btVector3 from, to;
    std::vector<RaycastHit> hits;
    float length;
    RayAll(PhysicsWorld& w, int m, QueryTriggerInteraction t, const btVector3& f, const btVector3& e,
           float len)
        : world(w), mask(m), triggers(t), from(f), to(e), length(len) {}
    // Replaces Bullet's own group filter; layers and triggers are tested later, when the collider
    // is known.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return world.BodyOf(obj) != nullptr;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsWorld::Body* body = world.BodyOf(r.m_collisionObject);
        Collider* c = HitCollider(world, r.m_collisionObject, r.m_localShapeInfo);
        // A rejected collider returns the fraction unchanged, so it does not hide what lies behind
        // it.
        if (!body || !world.QueryAccepts(*body, c, mask, triggers)) return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.transform = c->transform();
        // The fraction runs from 0 to 1 along the ray: 0.25 of a length of 20 is 5.
        hit.distance = r.m_hitFraction * length;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = FromBt(normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        // One hit per collider: the nearest.
        for (auto& h : hits) {
            // A mesh can report several triangles: after a hit at 7, one at 4 replaces it and one
            // at 9 is ignored.
            if (h.collider == c) {
                if (hit.distance < h.distance) h = hit;
                return m_closestHitFraction;
            }
        }
        hits.push_back(hit);
        return m_closestHitFraction;
    }
};

std::vector<RaycastHit> CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::instance();
    world.SyncForQueries();
    const Vector3 dir = direction.normalized();
    // Written as !(x > 0) so that NaN is turned away along with zero and negative distances.
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return {};
    // An infinite distance would give an end point that is not finite.
    const float length = std::min(maxDistance, 1e5f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayAll cb(world, layerMask, triggers, from, to, length);
    world.world()->rayTest(from, to, cb);
    // Bullet reports hits in no useful order; callers rely on the nearest being first.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A member is not moved on return by itself; without std::move the vector would be copied.
    return std::move(cb.hits);
}

} // namespace

void Physics::EnsureStageHook() {
    // The frame loop drops hooks when it shuts down; re-adding keeps exactly one.
    if (g_hook) Application::RemoveStageHook(g_hook);
    g_hook = Application::AddStageHook(Stage::FixedStep,
                                       [] { PhysicsWorld::instance().Step(Time::fixedDeltaTime); });
}

Vector3 Physics::gravity() {
    return PhysicsWorld::instance().gravity;
}
void Physics::SetGravity(const Vector3& value) {
    // gravity() reads this field while Bullet works from its own copy, so both are set.
    PhysicsWorld::instance().gravity = value;
    PhysicsWorld::instance().world()->setGravity(ToBt(value));
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    auto& m = PhysicsWorld::instance().m_layerMask;
    // Keeps the index inside the 32 bits of a mask: layer 33 becomes 1.
    const int a = layer1 & 31, b = layer2 & 31;
    const std::uint32_t before = m[a];
    // The rule is stored on both sides: ignoring 3 and 5 clears bit 5 of m[3] and bit 3 of m[5].
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    // Comparing one side is enough, as both bits change together; an unchanged setting spares
    // marking everything dirty.
    if (m[a] != before) PhysicsWorld::instance().MarkAllDirty();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !PhysicsWorld::instance().LayersCollide(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    auto hits = CastRay(origin, direction, maxDistance, layerMask, triggers);
    // On a miss `hit` keeps its old contents.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return CastRay(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::instance();
    world.SyncForQueries();
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    const float length = std::min(maxDistance, 1e5f);
    // Keeps only the nearest accepted hit, unlike RayAll.
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        PhysicsWorld& world;
        int mask;
        QueryTriggerInteraction triggers;
        RaycastHit best;
        bool found = false;
        float length;
        Sweep(PhysicsWorld& w, int m, QueryTriggerInteraction t, float len)
            : world(w), mask(m), triggers(t), length(len) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world.BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) != nullptr;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const PhysicsWorld::Body* body = world.BodyOf(r.m_hitCollisionObject);
            Collider* c = HitCollider(world, r.m_hitCollisionObject, r.m_localShapeInfo);
            if (!body || !world.QueryAccepts(*body, c, mask, triggers)) return m_closestHitFraction;
            if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            // Lowering the fraction lets Bullet skip anything farther away. It is lowered only
            // after QueryAccepts, so a rejected object in front cannot hide an accepted one behind
            // it.
            m_closestHitFraction = r.m_hitFraction;
            found = true;
            best.collider = c;
            best.rigidbody = c->attachedRigidbody();
            best.transform = c->transform();
            // How far the sphere's centre travels before touching, not the distance to the contact
            // point.
            best.distance = r.m_hitFraction * length;
            // Despite its name this point is already in world space for convex sweeps, so unlike
            // the normal it is not transformed.
            best.point = FromBt(r.m_hitPointLocal);
            best.normal = FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                          r.m_hitNormalLocal);
            return r.m_hitFraction;
        }
    };
    btSphereShape sphere(radius);
    Sweep cb(world, layerMask, triggers, length);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    world.world()->convexSweepTest(&sphere, from, to, cb);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::instance();
    world.SyncForQueries();
    struct Overlap : btCollisionWorld::ContactResultCallback {
        PhysicsWorld& world;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<Collider*> found;
        Overlap(PhysicsWorld& w, int m, QueryTriggerInteraction t) : world(w), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world.BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) != nullptr;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            // Bullet also reports pairs that are close but still apart; a positive distance is
            // such a gap.
            if (cp.getDistance() > 0.0f) return 0;
            // The query sphere is one side; the world object the other.
            const bool aIsQuery = world.BodyOf(a->getCollisionObject()) == nullptr;
            const btCollisionObject* other = aIsQuery ? b->getCollisionObject() : a->getCollisionObject();
            const int child = aIsQuery ? indexB : indexA;
            const PhysicsWorld::Body* body = world.BodyOf(other);
            Collider* c = world.ColliderOf(other, child);
            if (!body || !world.QueryAccepts(*body, c, mask, triggers)) return 0;
            // One collider can touch at several points, so it is added only once.
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            return 0;
        }
    };
    if (!(radius > 0.0f)) return {};
    btSphereShape sphere(radius);
    // The probe is never added to the world, so BodyOf finds nothing for it; addSingleResult uses
    // that to tell the two sides apart.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    Overlap cb(world, layerMask, triggers);
    world.world()->contactTest(&probe, cb);
    return std::move(cb.found);
}

void Physics::Simulate(float deltaTime) {
    // Zero, negative and NaN steps are ignored.
    if (deltaTime > 0.0f) PhysicsWorld::instance().Step(deltaTime);
}

void Physics::SyncTransforms() {
    PhysicsWorld::instance().SyncTransforms();
}

} // namespace engine
