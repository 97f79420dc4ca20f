/*
 * Stores a box as center and half size, and derives the full size and the corners on each call, so
 * there is no cached copy to keep in step. Code that thinks in corners writes back through
 * SetMinMax.
 */
#pragma once
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {

// Axis-aligned box given by its center and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Takes the full size: a size of 4 on an axis is stored as an extent of 2.
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        // The extents must be set first because the center is computed from them.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // The amount is added to the full size, so each face moves out by half of it.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }
    // Faces count as inside.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }
    bool IntersectRay(const Ray& ray, float& distance) const;
    Vector3 ClosestPoint(Vector3 point) const;
    // Gives 0 for a point inside, because ClosestPoint then returns the point itself.
    float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
    std::string ToString() const;

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

} // namespace engine
