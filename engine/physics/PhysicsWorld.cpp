/*
 * Mirrors game objects with colliders into a Bullet world, steps it, and turns what touched into
 * enter, stay and exit messages. Changes to colliders or bodies only mark an object dirty; its
 * Bullet objects are torn down and built again at the next step, transform sync or query. A step
 * rebuilds, copies transforms and settings into Bullet, simulates, sweeps the paths of fast
 * bodies, writes simulated poses back and then sends messages. Two pair maps, one for this step
 * and one for the last, decide the phase of each message. Messages go out last, since their
 * receivers may change or destroy what the earlier stages iterate over.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Triggers and solids touching closer than this count as in contact.
constexpr float kContactSlop = 0.01f;

// Covers plain static colliders, kinematic bodies and trigger followers alike: none of them is
// moved by the solver.
bool IsStaticOrKinematic(const PhysicsWorld::Body& b) {
    return !b.dynamic;
}

// Decides which bodies may form a broadphase pair. A pair refused here reaches neither the narrow
// phase nor the trigger test, so it yields no contact and no message from either. The path sweeps
// do not ask this filter and repeat the layer and same-body checks themselves.
class LayerFilter : public btOverlapFilterCallback {
public:
    explicit LayerFilter(PhysicsWorld& w) : m_world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Query objects (ray and sweep tests) carry no body.
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        const PhysicsWorld::Body* a = m_world.BodyOf(o0);
        const PhysicsWorld::Body* b = m_world.BodyOf(o1);
        // Without a body on both sides there are no layers to compare, so Bullet's plain group and
        // mask test decides.
        if (!a || !b) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
        // Colliders of one object never pair up, whether they are separate static bodies or a
        // solid body and its trigger followers.
        if (a->owner == b->owner) return false;
        if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
        if (!m_world.LayersCollide(a->layer, b->layer)) return false;
        if (!a->rigidbody && !b->rigidbody) return false; // nothing moves: no messages either
        // Two solids that the solver cannot move have nothing to resolve. If either is a trigger
        // the pair is kept: a kinematic door entering a static trigger must still send messages,
        // while the same door against a static wall need not.
        if (IsStaticOrKinematic(*a) && IsStaticOrKinematic(*b) && !a->trigger && !b->trigger) return false;
        return true;
    }

private:
    PhysicsWorld& m_world;
};

// The newest change along a transform's chain: its own values, its parent link or an ancestor's.
std::uint64_t ChainStamp(const Transform* t) {
    std::uint64_t stamp = 0;
    // Takes the maximum because moving a parent moves the child without touching the child's own
    // stamp. With stamps 4 on the object, 9 on its parent and 2 on the root, the result is 9.
    for (; t; t = t->parent()) stamp = std::max(stamp, t->changeStamp());
    return stamp;
}

// A mirrored transform has a negative scale, but shape sizes must be positive: (-2, 1, 1) becomes
// (2, 1, 1).
Vector3 ScaleOf(Transform* t) {
    Vector3 s = t->lossyScale();
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

// To every behaviour of the collider's object, then of its rigid body's object. Receivers may destroy
// anything: behaviours freed meanwhile are skipped, and the body's object is looked up first.
template <class Send> void SendToReceivers(Collider* self, Send send) {
    // Every message of every step comes through here: the receiver lists are kept between messages,
    // one per nesting level (a receiver may step the world itself).
    static std::deque<std::vector<Ref<Behaviour>>> lists;
    // Index of the list the next call will use. A receiver that steps the world re-enters this
    // function one level deeper and gets a list of its own, so the loop further out keeps its
    // receivers.
    static std::size_t depth = 0;
    // A deque, because growing it at the end leaves references to its existing lists valid; the
    // outer levels hold such references while they loop.
    if (lists.size() <= depth) lists.emplace_back();
    std::vector<Ref<Behaviour>>& receivers = lists[depth];
    struct Level {
        std::vector<Ref<Behaviour>>& list;
        // Runs on every way out, a throwing receiver included, so the depth cannot drift. Clearing
        // drops the references but lets the vector keep its memory for the next message.
        ~Level() { list.clear(), --depth; }
    } level{receivers};
    ++depth;
    GameObject* go = self->gameObject();
    Rigidbody* rb = self->attachedRigidbody();
    // Stays null when the rigid body sits on the collider's own object, so that object is not told
    // twice.
    Ref<GameObject> second = rb && rb->gameObject() != go ? rb->gameObject() : nullptr;
    auto deliver = [&](GameObject* target) {
        receivers.clear();
        // The behaviours are copied out before the first call, because a receiver may add or
        // remove components while the messages are going out.
        target->ForEachComponent<Behaviour>([&](Behaviour* b) { receivers.emplace_back(b); });
        for (const auto& ref : receivers)
            if (Behaviour* b = ref.get()) send(*b);
    };
    deliver(go);
    if (GameObject* other = second.get()) deliver(other);
}

// Phase 0 is enter, 1 is stay and anything else is exit, matching the numbers that
// DispatchMessages assigns.
void SendTrigger(Collider* self, Collider* other, int phase) {
    // Checked again before each behaviour, since an earlier one in the same delivery may have
    // destroyed the other collider.
    Ref<Collider> otherRef = other;
    SendToReceivers(self, [&](Behaviour& b) {
        Collider* o = otherRef.get();
        if (!o) return; // the other collider is gone: no message names it
        if (phase == 0)
            b.OnTriggerEnter(o);
        else if (phase == 1)
            b.OnTriggerStay(o);
        else
            b.OnTriggerExit(o);
    });
}

void SendCollision(Collider* self, const Collision& collision, int phase) {
    SendToReceivers(self, [&](Behaviour& b) {
        if (phase == 0)
            b.OnCollisionEnter(collision);
        else if (phase == 1)
            b.OnCollisionStay(collision);
        else
            b.OnCollisionExit(collision);
    });
}

// Whether two convex shapes overlap or touch. The distance test runs on the shapes' cores (a
// capsule's segment, a sphere's centre, a box less its margin); the margins make up the rest.
bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
    // Distance returns true only for separated cores and then fills in the gap. Two spheres of
    // radius 0.5 with centres 0.9 apart have point cores 0.9 apart; their margins add up to 1.0,
    // so they overlap. At 1.1 apart they do not.
    btGjkEpaSolver2::sResults result;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    // Coincident origins give no direction to start the search from, so an arbitrary axis stands
    // in.
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    // Not separated: the cores overlap, or the test failed on shapes that (nearly) touch.
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, guess, result)) return true;
    return result.distance <= a->getMargin() + b->getMargin();
}

} // namespace

// Bullet calls this for each overlapping broadphase pair during a step. A pair that the trigger
// test has handled must not go on to the default callback, which would create a contact manifold
// for it as well.
void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (instance().OverlapTriggerPair(a, b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Tests a pair with a trigger child by child and records the touching children for GatherContacts.
// The result says whether the pair was handled here, not whether it touches: true with nothing
// recorded means the trigger is near but not reached, and Bullet need not look again. False leaves
// the pair to the narrow phase, and is returned before anything has been recorded.
bool PhysicsWorld::OverlapTriggerPair(const btCollisionObject* a, const btCollisionObject* b) {
    const Body* ba = BodyOf(a);
    const Body* bb = BodyOf(b);
    if (!ba || !bb || !(ba->trigger || bb->trigger)) return false;
    const btCompoundShape& ca = *ba->compound;
    const btCompoundShape& cb = *bb->compound;
    // A concave child (a static triangle mesh) is left to Bullet's narrow phase.
    for (const btCompoundShape* c : {&ca, &cb})
        for (int i = 0; i < c->getNumChildShapes(); ++i)
            if (!c->getChildShape(i)->isConvex()) return false;
    for (int i = 0; i < ca.getNumChildShapes(); ++i) {
        // A child's transform is relative to its compound, so it is combined with the object's
        // pose to get the world pose both tests need.
        const btTransform ta = a->getWorldTransform() * ca.getChildTransform(i);
        const auto* sa = static_cast<const btConvexShape*>(ca.getChildShape(i));
        btVector3 minA, maxA;
        sa->getAabb(ta, minA, maxA);
        for (int j = 0; j < cb.getNumChildShapes(); ++j) {
            const btTransform tb = b->getWorldTransform() * cb.getChildTransform(j);
            const auto* sb = static_cast<const btConvexShape*>(cb.getChildShape(j));
            btVector3 minB, maxB;
            sb->getAabb(tb, minB, maxB);
            // A cheap rejection before the costlier distance test. Bullet's bounds include the
            // margin, so shapes that touch only through their margins get past it.
            if (!TestAabbAgainstAabb2(minA, maxA, minB, maxB)) continue;
            // Keeps raw object pointers and child indices. They are valid only until bodies are
            // next rebuilt, which is why the same step consumes and clears them.
            if (ConvexOverlap(sa, ta, sb, tb)) m_triggerTouches.push_back({a, i, b, j});
        }
    }
    return true;
}

// Sort key made of the object's id in the upper 32 bits and the collider's id in the lower 32.
// Object 5 with collider 9 gives 5 * 2^32 + 9 = 21474836489. Colliders of one object therefore
// sort next to each other, and the key does not depend on memory addresses. The casts to unsigned
// keep a negative collider id from spilling its sign into the object half.
std::uint64_t PhysicsWorld::Order(const Collider* c) {
    const GameObject* go = c->gameObject();
    const auto object = static_cast<std::uint64_t>(static_cast<std::uint32_t>(go ? go->GetInstanceID() : 0));
    return object << 32 | static_cast<std::uint32_t>(c->GetInstanceID());
}

PhysicsWorld& PhysicsWorld::instance() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() {
    // One mask per layer with every bit set: all layers collide until told otherwise.
    for (auto& m : m_layerMask) m = 0xFFFFFFFFu;
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    m_world->setGravity(ToBt(gravity));
    m_filter = std::make_unique<LayerFilter>(*this);
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    // The callback is a plain function pointer without a context argument, so NearCallback finds
    // the world through instance().
    m_dispatcher->setNearCallback(&PhysicsWorld::NearCallback);
    m_world->getDispatchInfo().m_useContinuous = true;
    // Bounds are refreshed for what moves: Bullet's own step covers the awake bodies, and static
    // colliders sleep while their transform stands still (SyncBody).
    m_world->setForceUpdateAllAabbs(false);
}

// The Bullet world does not own the objects added to it and refers to them by raw pointer. They
// are taken out while the world still exists, before their own memory is released.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [go, list] : m_bodies)
        for (auto& body : list) {
            if (auto* rb = btRigidBody::upcast(body->object.get()))
                m_world->removeRigidBody(rb);
            else
                m_world->removeCollisionObject(body->object.get());
        }
}

PhysicsWorld::Body* PhysicsWorld::BodyOf(const btCollisionObject* object) const {
    // Every object of the world carries its body; query shapes carry none.
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

// A child index equals a collider index because Build adds the shape and the collider in the same
// order. An index out of range, such as -1 where no child is known, falls back to the first
// collider. The result is null for an object without a body.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const Body* body = BodyOf(object);
    if (!body || body->colliders.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(body->colliders.size()))
        return body->colliders[childIndex];
    return body->colliders.front();
}

// Searches by owning object rather than through all bodies. Returns null for a collider that is in
// no body, as after Forget until the next rebuild.
PhysicsWorld::Body* PhysicsWorld::BodyOfCollider(const Collider* collider) const {
    if (!collider || !collider->gameObject()) return nullptr;
    // A collider lives either on its own object's bodies or on its rigid body's object.
    for (GameObject* go :
         {collider->gameObject(),
          collider->attachedRigidbody() ? collider->attachedRigidbody()->gameObject() : nullptr}) {
        if (!go) continue;
        auto it = m_bodies.find(go);
        if (it == m_bodies.end()) continue;
        for (const auto& b : it->second)
            if (std::find(b->colliders.begin(), b->colliders.end(), collider) != b->colliders.end())
                return b.get();
    }
    return nullptr;
}

// Only queues work; RebuildDirty does it later. The climb does not stop at the first ancestor with
// a Rigidbody, because that one may be disabled, and the collider then belongs to an active one
// further up.
void PhysicsWorld::MarkDirty(GameObject* object) {
    if (!object) return;
    AddDirty(object);
    // Colliders on children of a rigid body belong to that body.
    for (Transform* t = object->transform() ? object->transform()->parent() : nullptr; t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Rigidbody>()) AddDirty(t->gameObject());
    }
}

// Takes the object's bodies out of the world and frees them. Does nothing for an object without an
// entry, so callers may repeat it.
void PhysicsWorld::RemoveBodiesOf(GameObject* object) {
    auto it = m_bodies.find(object);
    if (it == m_bodies.end()) return;
    for (auto& body : it->second) {
        // Must come before the body is freed, or the Rigidbody would keep a dangling pointer. It
        // also means that a Rigidbody has to be forgotten before it is destroyed, since it is
        // written to here.
        if (body->rigidbody) body->rigidbody->m_body = nullptr;
        if (auto* rb = btRigidBody::upcast(body->object.get()))
            m_world->removeRigidBody(rb);
        else
            m_world->removeCollisionObject(body->object.get());
    }
    m_bodies.erase(it);
}

// Drops a collider from the pair maps and removes each body that contains it. The body's owner is
// marked dirty so that its remaining colliders get a new body without this one.
void PhysicsWorld::Forget(Collider* collider) {
    // Pairs with it end silently, as when a collider is disabled or destroyed.
    for (auto* pairs : {&m_current, &m_previous})
        std::erase_if(
            *pairs, [collider](const auto& kv) { return kv.first.a == collider || kv.first.b == collider; });
    // The owners are collected first because RemoveBodiesOf erases from the map being walked.
    std::vector<GameObject*> owners;
    for (auto& [go, list] : m_bodies)
        for (auto& b : list)
            if (std::find(b->colliders.begin(), b->colliders.end(), collider) != b->colliders.end())
                owners.push_back(go);
    for (GameObject* go : owners) {
        RemoveBodiesOf(go);
        AddDirty(go);
    }
    if (collider->gameObject()) MarkDirty(collider->gameObject());
}

// Removes each body driven by this component, then marks its object so that its own colliders are
// built again. One object may be listed several times, once for the solid body and once per
// trigger follower; the repeated removals find nothing.
void PhysicsWorld::Forget(Rigidbody* rigidbody) {
    std::vector<GameObject*> owners;
    for (auto& [go, list] : m_bodies)
        for (auto& b : list)
            if (b->rigidbody == rigidbody) owners.push_back(go);
    for (GameObject* go : owners) {
        RemoveBodiesOf(go);
        AddDirty(go);
    }
    rigidbody->m_body = nullptr;
    if (rigidbody->gameObject()) AddDirty(rigidbody->gameObject());
}

void PhysicsWorld::MarkAllDirty() {
    for (auto& [go, list] : m_bodies) AddDirty(go);
}

void PhysicsWorld::AddDirty(GameObject* object) {
    // Assign, not emplace: a freed object's address may come back as a new object.
    m_dirty[object] = Ref<GameObject>(object);
}

// Applies the queued changes. All old bodies are removed before any is built, because Build
// returns early when it finds live ones. It also keeps the loop from tearing down bodies that a
// nested rebuild has just made.
void PhysicsWorld::RebuildDirty() {
    if (m_dirty.empty()) return;
    std::vector<GameObject*> dirty;
    // Objects destroyed since they were marked drop out here through their expired reference.
    for (auto& [ptr, ref] : m_dirty)
        if (GameObject* go = ref.get()) dirty.push_back(go);
    // Emptied before building, since Build may mark a parent and call this function again; the
    // nested call must see only that new entry.
    m_dirty.clear();
    // Bodies first (they collect child colliders), then lone colliders.
    std::sort(dirty.begin(), dirty.end(), [](GameObject* a, GameObject* b) {
        return (a->GetComponent<Rigidbody>() != nullptr) > (b->GetComponent<Rigidbody>() != nullptr);
    });
    for (GameObject* go : dirty) RemoveBodiesOf(go);
    for (GameObject* go : dirty) Build(go);
}

// Creates the Bullet objects for one game object. With an active Rigidbody it gathers the solids
// of the object and its children into one compound and gives the triggers bodies of their own.
// Without one, each collider becomes a separate static object, unless an ancestor's Rigidbody
// claims it. An inactive or dying object gets nothing.
void PhysicsWorld::Build(GameObject* go) {
    if (auto it = m_bodies.find(go); it != m_bodies.end()) {
        // A nested rebuild may already have built this object. The owner reference tells that case
        // from an entry whose object is gone and whose address has been used again.
        const bool live = !it->second.empty() && it->second.front()->ownerRef.get() == go;
        if (live) return;
        RemoveBodiesOf(go); // left by a freed object at the same address
    }
    if (go->IsDestroying() || !go->activeInHierarchy()) return;
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    // A disabled Rigidbody counts as absent, so the object's own colliders become static or go to
    // a body further up.
    if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
    auto& list = m_bodies[go];
    Transform* t = go->transform();

    // Makes one body from a set of colliders, adds it to the world and stores it in the object's
    // list. A mover gives a rigid body, simulated or kinematic; no mover gives a static collision
    // object. Even a single collider is wrapped in a compound, so child indices work the same way
    // everywhere.
    auto makeBody = [&](std::vector<Collider*> colliders, Rigidbody* mover, bool simulated,
                        bool follower = false) {
        auto body = std::make_unique<Body>();
        body->owner = go;
        body->ownerRef = go;
        body->rigidbody = mover;
        body->dynamic = simulated;
        body->follower = follower;
        body->layer = go->layer;
        body->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders.size()));
        body->trigger = true;
        const Vector3 scale = ScaleOf(t);
        const Quaternion worldRot = t->rotation();
        const Vector3 worldPos = t->position();
        for (Collider* c : colliders) {
            // The scale goes into the shape itself, so a later change of scale needs a rebuild,
            // not just a new pose.
            auto shape = c->CreateShape(ScaleOf(c->transform()));
            // Child colliders sit at their pose relative to the body's object.
            const Vector3 offset =
                Quaternion::Inverse(worldRot) * (c->transform()->TransformPoint(c->center) - worldPos);
            // The inverse of the body's rotation turns world values into the body's frame. With an
            // unrotated body at (10, 0, 0), a collider centred at (12, 0, 0) ends up at offset (2,
            // 0, 0).
            const Quaternion rot = Quaternion::Inverse(worldRot) * c->transform()->rotation();
            body->compound->addChildShape(btTransform(ToBt(rot), ToBt(offset)), shape.get());
            body->sweepRadius = std::max(body->sweepRadius, shape->getMargin());
            btVector3 aabbMin, aabbMax;
            shape->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
            // A quarter of the diagonal of the shape's bounds, or its margin if that is larger. A
            // unit cube has a diagonal of 1.732 and gives 0.433; a Bullet sphere of radius 0.5
            // reports its radius as margin and keeps 0.5. The largest child decides.
            body->sweepRadius = std::max(body->sweepRadius, 0.5f * (aabbMax - aabbMin).length() * 0.5f);
            const btVector3 extent = (aabbMax - aabbMin) * 0.5f;
            const float inner = std::min({extent.x(), extent.y(), extent.z()});
            // The smallest half-extent of any child, so a 2 x 1 x 0.2 box gives 0.1. Zero stands
            // for not set yet. SweepFastSolids uses it as the distance a body may travel before it
            // could skip past something.
            body->innerRadius = body->innerRadius > 0.0f ? std::min(body->innerRadius, inner) : inner;
            body->shapes.push_back(std::move(shape));
            body->shapeKeys.push_back(c->ShapeKey());
            // Starts true and stays so only if every collider is a trigger. The callers pass
            // solids and triggers separately, so a body is not a mixture.
            body->trigger = body->trigger && c->isTrigger;
            body->colliders.push_back(c);
        }
        (void)scale;
        btTransform pose(ToBt(worldRot), ToBt(worldPos));
        if (mover) {
            btVector3 inertia(0, 0, 0);
            // Bullet reads a mass of zero as immovable. A simulated body is therefore held to at
            // least 1e-4, and a kinematic one gets exactly zero.
            const float mass = simulated ? std::max(1e-4f, mover->mass) : 0.0f;
            if (simulated) body->compound->calculateLocalInertia(mass, inertia);
            // No motion state is passed: poses are exchanged directly through the object's world
            // transform.
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->compound.get(), inertia);
            info.m_startWorldTransform = pose;
            auto rigid = std::make_unique<btRigidBody>(info);
            int flags = rigid->getCollisionFlags();
            if (!simulated) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            rigid->setCollisionFlags(flags);
            // A kinematic body must stay awake, because SyncBody relies on the step refreshing the
            // bounds of awake bodies.
            if (!simulated) rigid->setActivationState(DISABLE_DEACTIVATION);
            body->object = std::move(rigid);
        } else {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(body->compound.get());
            object->setWorldTransform(pose);
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object->setCollisionFlags(flags);
            body->object = std::move(object);
        }
        // Recorded so that the first sync compares against the pose the body was built with and
        // does not take it for a move.
        body->lastPosition = worldPos;
        body->lastRotation = worldRot;
        body->lastScale = t->lossyScale();
        body->lastFramePosition = worldPos;
        Body* raw = body.get();
        // Must be set before the object enters the world: adding it can form pairs at once, and
        // LayerFilter finds the layers through this pointer.
        raw->object->setUserPointer(raw);
        if (auto* rigid = btRigidBody::upcast(raw->object.get())) {
            // The group and mask let everything through, so that layers and triggers are judged by
            // LayerFilter alone. Bullet's default groups would drop static and kinematic pairs
            // before it is asked.
            m_world->addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            if (mover) {
                mover->m_body = rigid;
                // Comes after addRigidBody, which gives the body the world's gravity and would
                // undo a body's own setting. Forced, because the cached values do not describe the
                // new Bullet object yet.
                PushSettings(*raw, true);
                // A velocity held on the component while it had no body is handed over once, then
                // the flag is cleared so that a later rebuild does not apply it again.
                if (mover->m_hasPendingVelocity) {
                    rigid->setLinearVelocity(ToBt(mover->m_pendingVelocity));
                    rigid->setAngularVelocity(ToBt(mover->m_pendingAngularVelocity));
                    mover->m_hasPendingVelocity = false;
                }
            }
        } else {
            m_world->addCollisionObject(raw->object.get(), btBroadphaseProxy::DefaultFilter,
                                        btBroadphaseProxy::AllFilter);
        }
        list.push_back(std::move(body));
    };

    // Colliders moved by this object: its own, plus children without a body of their own.
    std::vector<Collider*> own;
    for (Collider* c : go->GetComponents<Collider>())
        if (c->isActiveAndEnabled()) own.push_back(c);
    if (rb) {
        std::vector<Collider*> all = own;
        // Walks down the children and stops at one with an active Rigidbody, whose whole subtree
        // belongs to that body. A lambda cannot name itself, so it is passed in as its own first
        // argument.
        auto collect = [&](auto& self, GameObject* node) -> void {
            for (int i = 0; i < node->childCount(); ++i) {
                GameObject* child = node->GetChild(i);
                if (!child->activeInHierarchy() || child->IsDestroying()) continue;
                if (Rigidbody* r = child->GetComponent<Rigidbody>(); r && r->isActiveAndEnabled()) continue;
                for (Collider* c : child->GetComponents<Collider>())
                    if (c->isActiveAndEnabled()) all.push_back(c);
                self(self, child);
            }
        };
        collect(collect, go);
        // Solids and triggers cannot share a body, because the flag that turns off contact
        // response applies to the whole object.
        std::vector<Collider*> solids, triggers;
        for (Collider* c : all) (c->isTrigger ? triggers : solids).push_back(c);
        const bool simulated = !rb->isKinematic;
        if (!solids.empty()) {
            makeBody(solids, rb, simulated);
            // Triggers ride along as kinematic followers.
            for (Collider* c : triggers) makeBody({c}, rb, false, true);
        } else if (!triggers.empty()) {
            // With triggers alone there is no solid body for them to follow, so together they form
            // the simulated or kinematic body themselves.
            makeBody(triggers, rb, simulated);
        }
        // An object whose Rigidbody has no active collider ends up without a body, and an empty
        // entry is not kept.
        if (list.empty()) m_bodies.erase(go);
        return;
    }
    // A collider under a rigid body belongs to that body.
    for (Transform* p = go->transform()->parent(); p; p = p->parent())
        if (Rigidbody* parentBody = p->gameObject()->GetComponent<Rigidbody>();
            parentBody && parentBody->isActiveAndEnabled()) {
            // The ancestor's body has to be built again to take these colliders in. Erasing the
            // entry leaves the list reference dangling, so nothing may use it after this and the
            // function returns.
            m_bodies.erase(go);
            MarkDirty(p->gameObject());
            RebuildDirty();
            return;
        }
    // One body each, so a trigger and a solid on the same object keep separate contact flags.
    for (Collider* c : own) makeBody({c}, nullptr, false);
    if (list.empty()) m_bodies.erase(go);
}

// Copies the component's settings to its simulated Bullet body. The last pushed value of each is
// cached in the Body, and only differences are sent unless forced. Static, kinematic and follower
// bodies are left alone.
void PhysicsWorld::PushSettings(Body& body, bool force) {
    Rigidbody* rb = body.rigidbody;
    auto* rigid = btRigidBody::upcast(body.object.get());
    if (!rb || !rigid || !body.dynamic) return;
    if (rb->isKinematic) {
        AddDirty(body.owner); // became kinematic: rebuilt on the next step
        return;
    }
    if (force || rb->mass != body.mass) {
        btVector3 inertia(0, 0, 0);
        const float mass = std::max(1e-4f, rb->mass);
        body.compound->calculateLocalInertia(mass, inertia);
        rigid->setMassProps(mass, inertia);
        rigid->updateInertiaTensor();
        // Caches the component's own value, not the clamped one. A mass of 0 is pushed as 1e-4 but
        // remembered as 0, so it does not look changed on every step.
        body.mass = rb->mass;
    }
    if (force || rb->drag != body.drag || rb->angularDrag != body.angularDrag) {
        // Per-second damping equivalent to v' = -drag · v.
        rigid->setDamping(1.0f - std::exp(-std::max(0.0f, rb->drag)),
                          1.0f - std::exp(-std::max(0.0f, rb->angularDrag)));
        // Bullet multiplies velocity by (1 - damping) to the power of the step time, which makes
        // it exp(-drag * dt). A drag of 1 gives a damping of 0.632, and a step of 0.02 keeps
        // exp(-0.02), about 98 percent of the speed.
        body.drag = rb->drag;
        body.angularDrag = rb->angularDrag;
    }
    if (force || rb->useGravity != body.useGravity) {
        // Without this flag, the world's setGravity call in each Step would give gravity back to
        // an awake body that has opted out.
        rigid->setFlags(rb->useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(rb->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        body.useGravity = rb->useGravity;
    }
    if (force || rb->constraints != body.constraints) {
        const int c = rb->constraints;
        // A factor of 0 cancels motion along that axis and 1 leaves it free.
        rigid->setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                         (c & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                         (c & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        rigid->setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                          (c & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                          (c & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
        body.constraints = c;
    }
    const bool continuous = rb->collisionDetectionMode != CollisionDetectionMode::Discrete;
    if (force || continuous != body.continuous) {
        // Bullet's continuous test starts once a step moves the body further than the threshold;
        // zero turns it off. A sweep radius of 0.5 gives a threshold of 0.25 and a test sphere of
        // radius 0.25.
        rigid->setCcdMotionThreshold(continuous ? body.sweepRadius * 0.5f : 0.0f);
        rigid->setCcdSweptSphereRadius(continuous ? body.sweepRadius * 0.5f : 0.0f);
        body.continuous = continuous;
    }
}

// Brings one body in line with its transform before a step or on request. A change that needs new
// shapes or another kind of body only marks the owner dirty and returns, because the callers are
// iterating over the body map and rebuild afterwards. Simulated bodies take a new pose only when
// something other than the last step moved them; the rest follow their transform.
void PhysicsWorld::SyncBody(Body& body, float deltaTime, bool inStep) {
    Transform* t = body.owner->transform();
    // A static collider whose chain has not changed since its last sync stays where it is; only its
    // shape or layer may have changed.
    const std::uint64_t stamp = ChainStamp(t);
    // Needs one earlier sync, so a new collider goes through the full path once. Bodies with a
    // Rigidbody do not qualify, as their settings and move targets can change while the transform
    // stands still.
    const bool still = !body.rigidbody && body.synced && stamp <= body.syncStamp;
    body.syncStamp = stamp;
    body.synced = true;
    if (still) {
        // Asleep, as Bullet keeps its static bodies: the step leaves its bounds alone. Made or moved,
        // it stays awake for a step, so it meets bodies asleep where it now stands.
        if (body.object->getActivationState() != ISLAND_SLEEPING)
            body.object->setActivationState(ISLAND_SLEEPING);
        body.lastFramePosition = body.lastPosition;
        for (std::size_t i = 0; i < body.colliders.size(); ++i)
            if (body.colliders[i]->ShapeKey() != body.shapeKeys[i]) {
                AddDirty(body.owner);
                return;
            }
        if (body.owner->layer != body.layer) AddDirty(body.owner);
        return;
    }
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    // The position the coming step starts from, which the sweeps later use as the start of the
    // path. For a simulated body this is Bullet's pose, not the transform's.
    body.lastFramePosition =
        body.dynamic ? FromBt(body.object->getWorldTransform().getOrigin()) : body.lastPosition;
    const Vector3 scale = t->lossyScale();
    if (!(scale == body.lastScale)) {
        AddDirty(body.owner);
        return;
    }
    for (std::size_t i = 0; i < body.colliders.size(); ++i)
        if (body.colliders[i]->ShapeKey() != body.shapeKeys[i]) {
            AddDirty(body.owner);
            return;
        }
    if (body.owner->layer != body.layer) {
        AddDirty(body.owner); // pairs are filtered by layer when they form: start afresh
        return;
    }
    Rigidbody* rb = body.rigidbody;
    auto* rigid = btRigidBody::upcast(body.object.get());
    if (rb && rigid && body.dynamic) {
        if (rb->isKinematic) {
            AddDirty(body.owner);
            return;
        }
        PushSettings(body, false);
        Vector3 targetPos = pos;
        Quaternion targetRot = rot;
        // Step records the pose it wrote to the transform, so a difference means that other code
        // has moved the object since. A rotation dot of 0.999999 corresponds to about 0.16
        // degrees; smaller turns are ignored.
        bool teleport = !(pos == body.lastPosition) || Quaternion::Dot(rot, body.lastRotation) < 0.999999f;
        // A requested target takes precedence over the transform. Each is used once and then
        // cleared below, so it does not hold the body in place on later steps.
        if (rb->m_hasMoveTarget) targetPos = rb->m_moveTarget, teleport = true;
        if (rb->m_hasRotateTarget) targetRot = rb->m_rotateTarget, teleport = true;
        rb->m_hasMoveTarget = rb->m_hasRotateTarget = false;
        if (teleport) {
            btTransform pose(ToBt(targetRot), ToBt(targetPos));
            rigid->setWorldTransform(pose);
            rigid->setInterpolationWorldTransform(pose);
            // A sleeping body would otherwise stay where it was put without falling or reacting.
            rigid->activate(true);
            // The sweep path has to start at the new place. Starting at the old one, a jump across
            // a wall would be stopped at that wall.
            body.lastFramePosition = targetPos;
        }
        return;
    }
    // A kinematic body made dynamic is rebuilt as one.
    if (rb && !body.follower && !rb->isKinematic) {
        // Followers are exempt from this check: they are kinematic although their Rigidbody is
        // simulated, and would be rebuilt on every step.
        AddDirty(body.owner);
        return;
    }
    // Kinematic bodies and static colliders follow their transform (or MovePosition).
    Vector3 targetPos = pos;
    Quaternion targetRot = rot;
    if (rb && rb->gameObject() == body.owner) {
        if (rb->m_hasMoveTarget) targetPos = rb->m_moveTarget;
        if (rb->m_hasRotateTarget) targetRot = rb->m_rotateTarget;
        if (rb->m_hasMoveTarget || rb->m_hasRotateTarget) {
            // The target is written to the transform too, so the scene object and its body agree
            // within the same step.
            t->SetPositionAndRotation(targetPos, targetRot);
            rb->m_hasMoveTarget = rb->m_hasRotateTarget = false;
        }
    }
    const bool moved =
        !(targetPos == body.lastPosition) || Quaternion::Dot(targetRot, body.lastRotation) < 0.999999f;
    btTransform pose(ToBt(targetRot), ToBt(targetPos));
    if (rigid) {
        // The previous pose stays the interpolation pose, so Bullet derives the push velocity.
        rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
        rigid->setWorldTransform(pose);
        if (deltaTime > 0.0f && moved) {
            // Moving 0.1 units in a step of 0.02 gives 5 units per second, which also feeds the
            // relative velocity in collision messages. Outside a step the time is zero, so no
            // velocity is derived.
            rigid->setLinearVelocity(ToBt((targetPos - body.lastPosition) / deltaTime));
        } else {
            rigid->setLinearVelocity(btVector3(0, 0, 0));
        }
    } else if (moved) {
        body.object->setWorldTransform(pose);
        // Forced, because Bullet ignores a plain activate on a static object. It undoes the sleep
        // set above for a collider that stands still.
        body.object->activate(true);
    }
    // A kinematic body never sleeps: the step itself refreshes its bounds.
    if (moved && !(rigid && inStep)) m_world->updateSingleAabb(body.object.get());
    body.lastPosition = targetPos;
    body.lastRotation = targetRot;
}

// Simulated bodies are left out, since their transforms are taken over at the next step. Rebuilds
// that turn up during this pass wait for the next call that rebuilds.
void PhysicsWorld::SyncTransforms() {
    RebuildDirty();
    for (auto& [go, list] : m_bodies)
        for (auto& b : list)
            if (!b->dynamic) SyncBody(*b, 0.0f, false);
}

// Lets queries see objects moved since the last step without touching sync state. It updates only
// the pose and bounds and keeps its own stamp, so the next SyncBody still notices the move and
// does the full work.
void PhysicsWorld::SyncForQueries() {
    RebuildDirty();
    // The global count shows whether any transform has changed at all, which makes repeated
    // queries in a quiet frame nearly free.
    if (Transform::changeCount() == m_querySynced) return;
    for (auto& [go, list] : m_bodies)
        for (auto& b : list) {
            if (!b->ownerRef) continue;
            Transform* t = b->owner->transform();
            // Only bodies whose transform (or an ancestor's) changed since they were last synced.
            const std::uint64_t stamp = ChainStamp(t);
            if (stamp <= b->queryStamp) continue;
            b->queryStamp = stamp;
            const btTransform pose(ToBt(t->rotation()), ToBt(t->position()));
            const btTransform& now = b->object->getWorldTransform();
            // A changed stamp does not have to mean a changed pose. After a step, for instance,
            // the transform may hold just what Bullet already has, and the bounds need no update.
            if (now.getOrigin() == pose.getOrigin() && now.getRotation() == pose.getRotation()) continue;
            b->object->setWorldTransform(pose);
            m_world->updateSingleAabb(b->object.get());
        }
    m_querySynced = Transform::changeCount();
}

bool PhysicsWorld::QueryAccepts(const Body& body, Collider* collider, int layerMask,
                                QueryTriggerInteraction triggers) const {
    if (!collider) return false;
    // Bit n of the mask stands for layer n. With the default mask ~(1 << 2), a body on layer 2
    // finds its bit clear and is rejected, while layer 3 is accepted.
    if (!((layerMask >> (body.layer & 31)) & 1)) return false;
    if (collider->isTrigger) {
        if (triggers == QueryTriggerInteraction::Ignore) return false;
        // The global switch counts only for UseGlobal; Collide accepts triggers whatever it says.
        if (triggers == QueryTriggerInteraction::UseGlobal && !Physics::queriesHitTriggers) return false;
    }
    return true;
}

// Advances the world by one step and reports the result. The order matters: pairs from the last
// step are set aside before new ones are recorded, solids are stopped before poses are written
// back, and trigger sweeps refine the pairs that GatherContacts has found.
void PhysicsWorld::Step(float deltaTime) {
    // Kept for SweepFastSolids, which turns the distance travelled into a velocity.
    m_lastStep = deltaTime;
    RebuildDirty();
    for (auto& [go, list] : m_bodies)
        for (auto& b : list) SyncBody(*b, deltaTime, true);
    RebuildDirty(); // shape or kinematic changes found while syncing
    m_world->setGravity(ToBt(gravity));
    m_triggerTouches.clear();
    // With zero substeps Bullet takes one step of exactly this length instead of saving up time
    // and interpolating.
    m_world->stepSimulation(deltaTime, 0, deltaTime);
    // The pairs just reported become the old ones, and the map that held the older set is emptied
    // for this step.
    m_previous.swap(m_current);
    m_current.clear();
    SweepFastSolids();
    // Simulated bodies write their pose back.
    for (auto& [go, list] : m_bodies) {
        for (auto& b : list) {
            if (!b->dynamic) continue;
            const btTransform& pose = b->object->getWorldTransform();
            const Vector3 p = FromBt(pose.getOrigin());
            const Quaternion q = FromBt(pose.getRotation());
            b->owner->transform()->SetPositionAndRotation(p, q);
            // Read back from the transform instead of copying p and q: going through a parent's
            // local space can round the values, and the next SyncBody would take that difference
            // for a teleport.
            b->lastPosition = b->owner->transform()->position();
            b->lastRotation = b->owner->transform()->rotation();
        }
    }
    GatherContacts();
    SweepFastTriggers();
    DispatchMessages();
}

// Finds or creates this step's entry for two colliders. The one with the smaller order key comes
// first, so A against B and B against A share one entry, and repeated touches between several
// child shapes or contact points do not multiply messages.
PhysicsWorld::PairInfo& PhysicsWorld::Touch(Collider* ca, Collider* cb, const Body* ba, const Body* bb,
                                            bool trigger) {
    const bool swap = Order(ca) > Order(cb);
    PairKey key{swap ? cb : ca, swap ? ca : cb};
    auto [it, inserted] = m_current.try_emplace(key);
    PairInfo& info = it->second;
    // Keys hold addresses. An entry whose references have expired belonged to destroyed colliders,
    // so it is started afresh for the new pair.
    if (!inserted && (!info.a || !info.b)) info = {}, inserted = true; // a reused address
    if (inserted) {
        info.a = key.a;
        info.b = key.b;
        info.lead = Order(key.a);
        info.tail = Order(key.b);
        info.trigger = trigger;
        auto vel = [](const Body* b) {
            auto* r = btRigidBody::upcast(b->object.get());
            return r ? FromBt(r->getLinearVelocity()) : Vector3::zero;
        };
        // The bodies are swapped along with the colliders, so the stored value is the velocity of
        // key.a minus that of key.b.
        const Vector3 va = vel(swap ? bb : ba), vb = vel(swap ? ba : bb);
        info.relativeVelocity = va - vb;
    }
    return info;
}

// Fills this step's pairs from two sources: the trigger touches recorded during the simulation,
// and Bullet's contact manifolds for all other pairs. Entries that SweepFastSolids has already
// made are kept, and contacts are added to them.
void PhysicsWorld::GatherContacts() {
    for (const TriggerTouch& t : m_triggerTouches) {
        const Body* ba = BodyOf(t.a);
        const Body* bb = BodyOf(t.b);
        Collider* ca = ColliderOf(t.a, t.childA);
        Collider* cb = ColliderOf(t.b, t.childB);
        if (ba && bb && ca && cb) Touch(ca, cb, ba, bb, true);
    }
    m_triggerTouches.clear();
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // A manifold lasts as long as its pair stays close, so having one does not mean that the
        // shapes touch.
        if (n == 0) continue;
        const Body* ba = BodyOf(m->getBody0());
        const Body* bb = BodyOf(m->getBody1());
        if (!ba || !bb) continue;
        const bool trigger = ba->trigger || bb->trigger;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Positive distance is a gap. Solids 0.005 apart still count, so a resting body keeps
            // its contact, but a trigger has to be reached.
            if (pt.getDistance() > (trigger ? 0.0f : kContactSlop)) continue;
            Collider* ca = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* cb = ColliderOf(m->getBody1(), pt.m_index1);
            if (!ca || !cb) continue;
            const bool pairTrigger = ca->isTrigger || cb->isTrigger;
            // Solid contacts need a simulated body on one side to be messages.
            if (!pairTrigger && !ba->dynamic && !bb->dynamic) continue;
            const bool swap = Order(ca) > Order(cb);
            // Contact points of the same two colliders all end up in one entry, each adding one
            // Contact for solids and none for triggers.
            PairInfo& info = Touch(ca, cb, ba, bb, pairTrigger);
            if (!pairTrigger) {
                Contact c;
                c.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                // Normal on B points from B towards A; store it as seen from key.b.
                const Vector3 normalOnB = FromBt(pt.m_normalWorldOnB);
                c.normalOnB = swap ? -normalOnB : normalOnB;
                c.separation = pt.getDistance();
                info.contacts.push_back(c);
            }
        }
    }
}

void PhysicsWorld::SweepFastSolids() {
    // Bullet's own continuous detection misses thin walls depending on where a step starts: sweep the
    // step's path of every fast solid body and stop it at the first solid it meets.
    struct Closest : btCollisionWorld::ClosestConvexResultCallback {
        const PhysicsWorld* world;
        const Body* self;
        Closest(const PhysicsWorld* w, const Body* b, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), world(w), self(b) {}
        // Limits the sweep to solids that could stop this body: not itself, not triggers, not
        // parts of the same Rigidbody, and not layers set to ignore each other.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == self->object.get() || !object->hasContactResponse()) return false;
            const Body* other = world->BodyOf(object);
            if (!other || other->trigger) return false;
            if (other->rigidbody && other->rigidbody == self->rigidbody) return false;
            return world->LayersCollide(self->layer, other->layer);
        }
    };
    for (auto& [go, list] : m_bodies) {
        for (auto& b : list) {
            if (!b->dynamic || b->trigger || !b->continuous || b->colliders.empty()) continue;
            auto* rigid = btRigidBody::upcast(b->object.get());
            btTransform pose = b->object->getWorldTransform();
            const btVector3 from = ToBt(b->lastFramePosition), to = pose.getOrigin();
            const float inner = std::max(0.01f, b->innerRadius);
            // A step shorter than the body's smallest half-extent cannot carry it past a wall, so
            // Bullet's normal contacts are enough. With an inner radius of 0.5, a path of 0.4 is
            // skipped and one of 2 is swept.
            if ((to - from).length2() < inner * inner) continue;
            // A core half the body's size: the floor it slides on or a wall it leans on does not
            // touch the core, what lies ahead along the path does.
            const float core = 0.5f * inner;
            btSphereShape sphere(core);
            Closest cb(this, b.get(), from, to);
            m_world->convexSweepTest(&sphere, btTransform(pose.getRotation(), from),
                                     btTransform(pose.getRotation(), to), cb);
            if (!cb.hasHit()) continue;
            const btVector3 path = to - from;
            const float length = path.length();
            const btVector3 ahead = path / length;
            // The cosine between the path and the line straight into the wall: 1 is head-on, and
            // 0.05 is about 87 degrees off it. The limit also rejects surfaces the body is moving
            // away from and keeps the division below from blowing up.
            const float facing = -ahead.dot(cb.m_hitNormalWorld.normalized());
            if (facing < 0.05f) continue; // grazing: no wall in the way
            // Back to where the body's surface (not its core) meets the wall, just short of it.
            const float back = ((inner - core) / facing + kContactSlop * 0.5f) / length;
            // With inner 0.5, core 0.25, a head-on path of length 2 and a hit at fraction 0.6,
            // back is (0.25 + 0.005) / 2 = 0.1275. The body stops at 0.4725, which is 0.945 along
            // the path: its surface reaches 1.445, just short of the wall at 1.45. The lower limit
            // keeps it from being pushed behind its start.
            pose.setOrigin(from + path * std::max(0.0f, cb.m_closestHitFraction - back));
            b->object->setWorldTransform(pose);
            b->object->setInterpolationWorldTransform(pose);
            btVector3 normal = cb.m_hitNormalWorld.normalized();
            if (rigid) {
                const btVector3 v = rigid->getLinearVelocity();
                const btScalar into = v.dot(normal);
                // Removes only the part of the velocity that goes into the wall. With v = (10, -1,
                // 0) and normal (-1, 0, 0), into is -10 and the result is (0, -1, 0), so the body
                // can still slide or fall.
                if (into < 0) rigid->setLinearVelocity(v - normal * into);
            }
            // The simulation refreshed the bounds before this correction, so they are brought to
            // the new pose here.
            m_world->updateSingleAabb(b->object.get());
            // The hit is this step's contact: messages now, not a step later.
            Collider* mine = b->colliders.front();
            // The sweep passes no child index, so the pair names the first collider of the body
            // that was hit.
            Collider* theirs = ColliderOf(cb.m_hitCollisionObject, -1);
            if (!theirs) continue;
            const bool swap = Order(mine) > Order(theirs);
            PairKey key{swap ? theirs : mine, swap ? mine : theirs};
            auto [it, inserted] = m_current.try_emplace(key);
            PairInfo& info = it->second;
            // The map was emptied for this step, so an entry found here comes from the other
            // body's own sweep against this one. The later sweep replaces it.
            info = {};
            info.a = key.a;
            info.b = key.b;
            // The swept collider leads, whichever one is key.a. DispatchMessages can then order
            // everything one body met by how far along its path it was.
            info.lead = Order(mine);
            info.tail = Order(theirs);
            info.fraction = cb.m_closestHitFraction;
            const Body* other = BodyOf(cb.m_hitCollisionObject);
            auto* otherRigid = other ? btRigidBody::upcast(other->object.get()) : nullptr;
            const Vector3 otherVelocity =
                otherRigid ? FromBt(otherRigid->getLinearVelocity()) : Vector3::zero;
            // Taken from the distance covered, because the velocity into the wall may already be
            // gone: a path of 2 in 0.02 seconds gives 100 units per second. The lower limit on the
            // time prevents a division by zero.
            const Vector3 mineMinusTheirs = FromBt(path) / std::max(1e-6f, m_lastStep) - otherVelocity;
            info.relativeVelocity = swap ? -mineMinusTheirs : mineMinusTheirs;
            Contact c;
            c.point = FromBt(cb.m_hitPointWorld);
            // Stored as seen from key.b: from b towards a; the hit normal points from theirs to mine.
            c.normalOnB = swap ? -FromBt(normal) : FromBt(normal);
            c.separation = 0.0f;
            info.contacts.push_back(c);
        }
    }
}

// Adds pairs for whatever a fast simulated trigger passed over during the step. Unlike the sweep
// for solids it does not move the body and it records every hit, since a trigger passes through
// things. It runs after GatherContacts, so a pair may already exist and then mostly gains its
// place along the path.
void PhysicsWorld::SweepFastTriggers() {
    // Fast trigger bodies (projectiles) would jump over thin walls between steps: sweep their path.
    struct SweepCallback : btCollisionWorld::ConvexResultCallback {
        const btCollisionObject* self;
        std::vector<const btCollisionObject*> hits;
        std::vector<int> parts;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self &&
                   btCollisionWorld::ConvexResultCallback::needsCollision(proxy);
        }
        std::vector<float> fractions;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            hits.push_back(r.m_hitCollisionObject);
            parts.push_back(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
            fractions.push_back(r.m_hitFraction);
            // The returned value becomes Bullet's limit for further hits. Returning the hit's own
            // fraction would drop whatever lies behind it.
            return 1.0f; // keep collecting
        }
    };
    for (auto& [go, list] : m_bodies) {
        for (auto& b : list) {
            if (!b->dynamic || !b->trigger || !b->continuous || b->colliders.empty()) continue;
            const Vector3 from = b->lastFramePosition;
            const Vector3 to = FromBt(b->object->getWorldTransform().getOrigin());
            // A trigger that moved less than its sweep radius is left to the normal overlap test.
            if ((to - from).sqrMagnitude() < b->sweepRadius * b->sweepRadius) continue;
            btSphereShape sphere(std::max(0.01f, b->sweepRadius));
            SweepCallback cb;
            cb.self = b->object.get();
            const btQuaternion rot = b->object->getWorldTransform().getRotation();
            m_world->convexSweepTest(&sphere, btTransform(rot, ToBt(from)), btTransform(rot, ToBt(to)), cb);
            for (std::size_t i = 0; i < cb.hits.size(); ++i) {
                const Body* other = BodyOf(cb.hits[i]);
                // The sweep can also report bodies on ignored layers, so the layer matrix is
                // applied here. Other triggers are let through: two triggers may meet.
                if (!other || other == b.get() || !LayersCollide(b->layer, other->layer)) continue;
                Collider* mine = b->colliders.front();
                Collider* theirs = ColliderOf(cb.hits[i], -1);
                if (!theirs || (other->rigidbody && other->rigidbody == b->rigidbody)) continue;
                const bool swap = Order(mine) > Order(theirs);
                PairKey key{swap ? theirs : mine, swap ? mine : theirs};
                auto [it, inserted] = m_current.try_emplace(key);
                PairInfo& info = it->second;
                // True for a new entry and also for one whose colliders have been destroyed, which
                // is then set up again.
                const bool fresh = inserted || !info.a || !info.b;
                if (fresh) {
                    info = {};
                    info.a = key.a;
                    info.b = key.b;
                    info.trigger = true;
                }
                // Met along this sweep: in path order behind the swept collider.
                const bool sweptBefore = !fresh && info.lead == Order(mine) && info.fraction < 1.0f;
                info.lead = Order(mine);
                info.tail = Order(theirs);
                // A compound can be hit more than once, and the earliest hit counts. Fractions of
                // 0.7 and then 0.3 for the same pair leave 0.3.
                info.fraction = sweptBefore ? std::min(info.fraction, cb.fractions[i]) : cb.fractions[i];
            }
        }
    }
}

// Compares the two pair maps and sends the messages. Everything is copied into a list first, so
// receivers may destroy colliders, change the maps or step the world without disturbing the loop.
void PhysicsWorld::DispatchMessages() {
    FreeHold hold; // a receiver may destroy either collider, its own object or the other's
    struct Message {
        PairInfo info;
        int phase;
    };
    std::vector<Message> messages;
    messages.reserve(m_current.size() + m_previous.size());
    // A pair also present last step is a stay (1), otherwise an enter (0). Pairs found only in the
    // old map follow as exits (2) and carry the contacts of the step in which they last touched.
    for (auto& [key, info] : m_current) messages.push_back({info, m_previous.count(key) ? 1 : 0});
    const std::size_t firstExit = messages.size();
    for (auto& [key, info] : m_previous)
        if (!m_current.count(key)) messages.push_back({info, 2});
    // The maps are keyed by address: order by creation and path instead, so a seeded battle replays.
    auto byKey = [](const Message& x, const Message& y) {
        // For one swept collider the fraction decides, so a projectile that crosses walls at 0.3
        // and 0.7 reports the nearer one first. The tail settles ties.
        if (x.info.lead != y.info.lead) return x.info.lead < y.info.lead;
        if (x.info.fraction != y.info.fraction) return x.info.fraction < y.info.fraction;
        return x.info.tail < y.info.tail;
    };
    // The two ranges are sorted separately, so exits come after all enters and stays.
    std::sort(messages.begin(), messages.begin() + std::ptrdiff_t(firstExit), byKey);
    std::sort(messages.begin() + std::ptrdiff_t(firstExit), messages.end(), byKey);
    for (const auto& msg : messages) {
        Collider* a = msg.info.a.get();
        Collider* b = msg.info.b.get();
        if (!a || !b) continue;
        // An earlier message may have disabled one of the colliders. That cancels an enter or
        // stay, but an exit still goes out so that the receiver can end what it began.
        if (msg.phase != 2 && (!a->isActiveAndEnabled() || !b->isActiveAndEnabled())) continue;
        if (msg.info.trigger) {
            SendTrigger(a, b, msg.phase);
            // The first delivery may have destroyed either collider, so both are checked again
            // before the other side is told.
            if (msg.info.a.get() && msg.info.b.get()) SendTrigger(b, a, msg.phase);
            continue;
        }
        // Builds the collision as one side sees it. The stored velocity is a minus b and the
        // stored normal points from b to a, so both are negated for b. Each receiver gets its own
        // velocity relative to the other and normals that point towards itself: if a moves at (5,
        // 0, 0) into a resting b, a sees (5, 0, 0) and b sees (-5, 0, 0).
        auto build = [&](Collider* self, Collider* other, bool selfIsB) {
            Collision c;
            c.collider = other;
            c.rigidbody = other->attachedRigidbody();
            c.gameObject = other->gameObject();
            c.transform = other->transform();
            c.relativeVelocity = selfIsB ? -msg.info.relativeVelocity : msg.info.relativeVelocity;
            for (const auto& ct : msg.info.contacts) {
                ContactPoint p;
                p.point = ct.point;
                p.normal = selfIsB ? -ct.normalOnB : ct.normalOnB;
                p.thisCollider = self;
                p.otherCollider = other;
                p.separation = ct.separation;
                c.contacts.push_back(p);
            }
            return c;
        };
        SendCollision(a, build(a, b, false), msg.phase);
        if (msg.info.a.get() && msg.info.b.get()) SendCollision(b, build(b, a, true), msg.phase);
    }
}

} // namespace engine
