#pragma once
// The Bullet world behind Physics, Collider and Rigidbody. Engine-internal.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

class Rigidbody;
class GameObject;
class Transform;

class PhysicsWorld {
public:
    // One Bullet collision object: a rigid body with its colliders, or a lone static / follower collider.
    struct Body {
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<Collider*> colliders; // compound children, in order
        std::vector<Collider::Key> shapeKeys;
        GameObject* owner = nullptr; // the object whose transform the body follows
        Ref<GameObject> ownerRef;
        Rigidbody* rigidbody = nullptr; // the body that moves it (may sit on an ancestor)
        bool dynamic = false;           // simulated, pose written back
        bool follower = false;          // a trigger riding on a simulated body
        bool trigger = false;
        bool continuous = false;
        int layer = 0;
        Vector3 lastPosition;
        Quaternion lastRotation;
        Vector3 lastScale;
        Vector3 lastFramePosition; // before this step, for swept trigger tests
        float sweepRadius = 0.0f;
        std::uint64_t queryStamp = 0; // newest transform change along its chain when queries synced it
        std::uint64_t syncStamp = 0;  // the same when the step last synced it
        bool synced = false;
        float innerRadius = 0.0f; // the smallest half extent of its shapes: a sphere that fits inside
        // Settings last pushed to Bullet.
        float mass = -1, drag = -1, angularDrag = -1;
        bool useGravity = true, kinematic = false;
        int constraints = -1;
    };

    static PhysicsWorld& instance();
    ~PhysicsWorld();

    void MarkDirty(GameObject* object);
    // Rebuilds every body on the next step (the layer matrix changed).
    void MarkAllDirty();
    // Drops every body that uses `collider` or `rigidbody` now (they are going away).
    void Forget(Collider* collider);
    void Forget(Rigidbody* rigidbody);

    void Step(float deltaTime);
    void RebuildDirty();
    void SyncTransforms();
    // Before a query: bodies built, and every body where its transform is now (nothing else of the
    // step changes). Cheap when no transform changed since the last call.
    void SyncForQueries();

    btDiscreteDynamicsWorld* world() { return m_world.get(); }
    Body* BodyOf(const btCollisionObject* object) const;
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    Body* BodyOfCollider(const Collider* collider) const;

    // Layer matrix: bit b of m_layerMask[a] set = layers a and b collide.
    std::uint32_t m_layerMask[32];
    bool LayersCollide(int a, int b) const { return (m_layerMask[a & 31] >> (b & 31)) & 1u; }
    bool QueryAccepts(const Body& body, Collider* collider, int layerMask,
                      QueryTriggerInteraction triggers) const;

    Vector3 gravity{0, -9.81f, 0};

private:
    float m_lastStep = 0.02f;
    std::uint64_t m_querySynced = ~0ull; // Transform::changeCount() when queries last synced
    PhysicsWorld();
    void Build(GameObject* object);
    void RemoveBodiesOf(GameObject* object);
    void PushSettings(Body& body, bool force);
    // `inStep`: a step follows at once (it refreshes the bounds of what is awake).
    void SyncBody(Body& body, float deltaTime, bool inStep);
    void GatherContacts();
    void SweepFastTriggers();
    void SweepFastSolids();
    void DispatchMessages();
    // Bullet's pair callback: trigger pairs only need to know whether their shapes overlap, which
    // a distance test answers without the contact manifold (and its penetration depth) of a solid
    // pair; those go on to Bullet's own narrow phase.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool OverlapTriggerPair(const btCollisionObject* a, const btCollisionObject* b);
    // Creation order of a collider (its object's, then its own): the stable key of messages.
    static std::uint64_t Order(const Collider* c);

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    std::unique_ptr<btOverlapFilterCallback> m_filter;

    std::unordered_map<GameObject*, std::vector<std::unique_ptr<Body>>> m_bodies;
    std::unordered_map<GameObject*, Ref<GameObject>> m_dirty; // weak: objects may be freed meanwhile
    void AddDirty(GameObject* object);

    struct PairKey {
        Collider* a;
        Collider* b;
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.a) * 31 + std::hash<const void*>()(k.b);
        }
    };
    struct Contact {
        Vector3 point, normalOnB;
        float separation = 0;
    };
    struct PairInfo {
        Ref<Collider> a, b; // a made before b
        // Messages of a step go out by (lead, fraction, tail): a sweep's pairs lead with the swept
        // collider, in path order; others with their earlier collider, at the end of the path.
        std::uint64_t lead = 0, tail = 0;
        float fraction = 1.0f;
        bool trigger = false;
        std::vector<Contact> contacts;
        Vector3 relativeVelocity;
    };
    std::unordered_map<PairKey, PairInfo, PairHash> m_current, m_previous;
    // Overlapping shapes of trigger pairs found in this step's narrow phase: (object, child index) × 2.
    struct TriggerTouch {
        const btCollisionObject* a;
        int childA;
        const btCollisionObject* b;
        int childB;
    };
    std::vector<TriggerTouch> m_triggerTouches;
    PairInfo& Touch(Collider* ca, Collider* cb, const Body* ba, const Body* bb, bool trigger);
};

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

} // namespace engine
