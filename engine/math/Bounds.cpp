/*
 * Answers containment, overlap, ray and nearest-point queries by turning center and half size into
 * min and max corners and comparing axis by axis. Growth takes the same route and stores the
 * result through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include <cmath>

namespace engine {

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    // Two opposite corners are enough, since the min and max over them cover the whole other box.
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

bool Bounds::Contains(Vector3 p) const {
    const Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 amn = min(), amx = max(), bmn = o.min(), bmx = o.max();
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
           amx.z >= bmn.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test; a ray starting inside hits at distance 0.
    float tmin = 0.0f, tmax = Mathf::Infinity;
    const Vector3 mn = min(), mx = max();
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i], d = ray.direction[i];
        // The ray runs parallel to this pair of faces, so dividing by d is avoided: it either
        // misses outright or this axis sets no limit.
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        // For faces at -1 and 1, a ray from -5 with direction 1 enters at 4 and leaves at 6. From
        // 5 it gets tmax = -4, below tmin = 0, so a box behind the origin is a miss.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) {
            distance = 0.0f;
            return false;
        }
    }
    distance = tmin;
    return true;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    return Vector3::Min(Vector3::Max(p, min()), max());
}

std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

} // namespace engine
