/*
 * Turns collider components into Bullet shapes and into nav mesh geometry. Enabling, disabling or
 * reparenting only marks or forgets the object in PhysicsWorld; CreateShape and ShapeKey give that
 * world what it needs to build a shape and to notice that its settings changed. Shapes are made
 * around their own origin with the scale worked in. Bounds and ray tests bring the world up to
 * date first and then read the body's compound shape. AppendNavGeometry feeds the nav mesh bake
 * with boxes or triangles in world space.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Owns the triangle data a concave shape points into.
class OwnedTriangleMeshShape : public btBvhTriangleMeshShape {
public:
    // Bullet's shape stores only a pointer to the mesh, so it must live as long as the shape. The
    // base is initialised before the member, so mesh.get() is read before std::move empties the
    // pointer.
    OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), m_mesh(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> m_mesh;
};

} // namespace

void Collider::OnEnable() {
    Physics::EnsureStageHook();
    PhysicsWorld::instance().MarkDirty(gameObject());
}

void Collider::OnDisable() {
    PhysicsWorld::instance().Forget(this);
}

void Collider::OnTransformParentChanged() {
    if (!isActiveAndEnabled()) return;
    PhysicsWorld::instance().Forget(this); // drops the body that carried it
    PhysicsWorld::instance().MarkDirty(gameObject());
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object and climbs; a disabled rigid body is passed over, so the
    // nearest active one further up is used.
    for (Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    PhysicsWorld& world = PhysicsWorld::instance();
    world.SyncForQueries();
    const PhysicsWorld::Body* body = world.BodyOfCollider(this);
    if (!body) return Bounds(transform()->TransformPoint(center), Vector3::zero);
    btVector3 mn, mx;
    const auto it = std::find(body->colliders.begin(), body->colliders.end(), this);
    // Relies on the compound's children standing in the same order as body->colliders.
    const int index = static_cast<int>(it - body->colliders.begin());
    const btTransform child = body->object->getWorldTransform() * body->compound->getChildTransform(index);
    body->compound->getChildShape(index)->getAabb(child, mn, mx);
    return Bounds(FromBt((mn + mx) * 0.5f), FromBt(mx - mn));
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    PhysicsWorld& world = PhysicsWorld::instance();
    world.SyncForQueries();
    const PhysicsWorld::Body* body = world.BodyOfCollider(this);
    if (!body) return false;
    const float length = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, body->object.get(), body->compound.get(),
                                    body->object->getWorldTransform(), cb);
    if (!cb.hasHit()) return false;
    hit = {};
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedRigidbody();
    hit.transform = transform();
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

void Collider::AppendNavGeometry(NavMeshBuildSource& source, bool walkable) const {
    // Round shapes are not floors: they block by their bounds.
    (void)walkable;
    // These bounds follow the world axes, so a tilted capsule blocks a larger box than its own
    // outline.
    const Bounds b = bounds();
    source.AddObstacleBox(b.center, b.size());
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    // Bullet takes half sizes, and a mirrored scale must not make them negative: size (2,1,4) with
    // scale (1,-2,1) gives (1,1,2).
    const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(std::abs(half.x), std::abs(half.y), std::abs(half.z)));
}

Collider::Key BoxCollider::ShapeKey() const {
    return {center.x, center.y, center.z, size.x, size.y, size.z, isTrigger ? 1.0f : 0.0f};
}

void BoxCollider::AppendNavGeometry(NavMeshBuildSource& source, bool walkable) const {
    Transform* t = transform();
    const Vector3 worldCenter = t->TransformPoint(center);
    const Vector3 worldSize = Vector3::Scale(size, t->lossyScale());
    source.AddBox(worldCenter, {std::abs(worldSize.x), std::abs(worldSize.y), std::abs(worldSize.z)},
                  t->eulerAngles().y, walkable);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 with scale
    // (1,3,2) becomes 1.5. The lower limit keeps the radius above zero.
    const float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(1e-3f, radius * s));
}

Collider::Key SphereCollider::ShapeKey() const {
    return {center.x, center.y, center.z, radius, isTrigger ? 1.0f : 0.0f};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    const float axisScale = direction == 0 ? scale.x : (direction == 2 ? scale.z : scale.y);
    const float radialScale =
        direction == 0 ? std::max(scale.y, scale.z)
                       : (direction == 2 ? std::max(scale.x, scale.y) : std::max(scale.x, scale.z));
    const float r = std::max(1e-3f, radius * radialScale);
    // height includes both caps but Bullet wants the part between them: height 2 and radius 0.5
    // leave 1. When the caps take up the whole height it becomes 0, a sphere.
    const float cylinder = std::max(0.0f, height * axisScale - 2.0f * r);
    if (direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

Collider::Key CapsuleCollider::ShapeKey() const {
    return {
        center.x, center.y, center.z, radius, height, static_cast<float>(direction), isTrigger ? 1.0f : 0.0f};
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    // ShapeKey holds this counter instead of the vertex data, so a new mesh shows as a change
    // without comparing every vertex.
    ++m_revision;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    // A simulated body cannot carry a concave mesh: it uses the hull instead.
    const Rigidbody* rb = attachedRigidbody();
    if (convex || m_triangles.size() < 3 || (rb && !rb->isKinematic)) {
        auto hull = std::make_unique<btConvexHullShape>();
        // false puts off the bounds update, which recalcLocalAabb then does once for all points.
        for (const auto& v : m_vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
        if (m_vertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    // Leftover indices at the end are dropped: 7 indices make 2 triangles. An index out of range
    // reads as the origin, so m_vertices is not overrun.
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        auto at = [&](std::size_t k) {
            const int idx = m_triangles[k];
            return idx >= 0 && idx < static_cast<int>(m_vertices.size())
                       ? ToBt(Vector3::Scale(m_vertices[idx], scale))
                       : btVector3(0, 0, 0);
        };
        mesh->addTriangle(at(i), at(i + 1), at(i + 2));
    }
    return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

Collider::Key MeshCollider::ShapeKey() const {
    return {center.x,
            center.y,
            center.z,
            static_cast<float>(m_revision),
            convex ? 1.0f : 0.0f,
            isTrigger ? 1.0f : 0.0f};
}

void MeshCollider::AppendNavGeometry(NavMeshBuildSource& source, bool walkable) const {
    std::vector<Vector3> world;
    world.reserve(m_vertices.size());
    // The centre is added before the transform so that it is rotated and scaled along with the
    // vertex; the order stays the same, so m_triangles still fits.
    for (const auto& v : m_vertices) world.push_back(transform()->TransformPoint(v + center));
    source.AddTriangles(world, m_triangles, walkable);
}

} // namespace engine
