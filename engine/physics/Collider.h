#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct NavMeshBuildSource;
struct RaycastHit;
struct Ray;

// A collision shape on a game object. Colliders on an object with a Rigidbody (or under one) move
// with it; the others are static and follow their transform each fixed step. Triggers report
// OnTriggerEnter/Stay/Exit instead of colliding; as usual, one side of a pair needs a Rigidbody
// (kinematic will do) for any message.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vector3 center; // local offset of the shape

    Rigidbody* attachedRigidbody() const;
    // World-space bounds of the shape (from the physics world once registered).
    Bounds bounds() const;
    // Ray test against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape in local units scaled by `scale` (the transform's lossy scale), centred at its origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // The shape's settings for change detection: the physics world rebuilds the shape when they
    // change. Compared every fixed step for every collider, so a fixed array rather than a list.
    using Key = std::array<float, 8>;
    virtual Key ShapeKey() const = 0;
    // Adds the shape as nav mesh geometry (world space).
    virtual void AppendNavGeometry(NavMeshBuildSource& source, bool walkable) const;

    // Moving under or out of a rigid body changes which body carries the shape.
    void OnTransformParentChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Key ShapeKey() const override;
    void AppendNavGeometry(NavMeshBuildSource& source, bool walkable) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Key ShapeKey() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f; // end to end, including the caps
    int direction = 1;   // 0 x, 1 y, 2 z
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Key ShapeKey() const override;
};

// Triangle mesh in local space. Static (or kinematic) use only, as usual for concave meshes; with
// `convex` set it is the convex hull of the vertices and may sit on a dynamic body.
class MeshCollider : public Collider {
public:
    bool convex = false;
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& triangles() const { return m_triangles; }
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Key ShapeKey() const override;
    void AppendNavGeometry(NavMeshBuildSource& source, bool walkable) const override;

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;
    int m_revision = 0;
};

} // namespace engine
