/*
 * Follows progress along an ordered list of waypoints and works out a point to head for. A
 * waypoint's event sets m_lastWaypoint, which GetPathPoint uses to choose the current segment.
 */
#include "game/combat/battle/WaypointsPath.h"

#include "game/combat/battle/Waypoint.h"

#include "engine/math/Mathf.h"

namespace Grimward {

WaypointsPath::WaypointsPath(std::vector<Waypoint*> waypoints) {
    for (Waypoint* w : waypoints) {
        // Null entries are stored too, so indices match the given order.
        m_waypoints.emplace_back(w);
        if (w) w->onHeroCollide.Add(this, &WaypointsPath::WaypointReached);
    }
}

WaypointsPath::~WaypointsPath() {
    for (const auto& w : m_waypoints)
        if (w) w->onHeroCollide.RemoveOwner(this);
}

void WaypointsPath::WaypointReached(Waypoint* waypoint) {
    if (!waypoint) return;
    // A waypoint counts once: walking back over it does not move the index back.
    waypoint->onHeroCollide.RemoveOwner(this);
    for (size_t i = 0; i < m_waypoints.size(); ++i)
        if (m_waypoints[i].get() == waypoint) m_lastWaypoint = static_cast<int>(i);
}

Vector3 WaypointsPath::GetPathPoint(const Vector3& position, float scale) const {
    if (m_waypoints.empty() || !m_waypoints[static_cast<size_t>(m_lastWaypoint)]) return position;
    const Vector3 p1 = m_waypoints[static_cast<size_t>(m_lastWaypoint)]->transform()->position();
    if (static_cast<size_t>(m_lastWaypoint) + 1 >= m_waypoints.size() ||
        !m_waypoints[static_cast<size_t>(m_lastWaypoint) + 1])
        return p1;
    const Vector3 p2 = m_waypoints[static_cast<size_t>(m_lastWaypoint) + 1]->transform()->position();
    const Vector3 segment = p2 - p1;
    const float lengthSq = Vector3::Dot(segment, segment);
    // The test avoids dividing by zero when both waypoints share a place.
    const float k = lengthSq > 0 ? Mathf::Clamp01(Vector3::Dot(position - p1, segment) / lengthSq) : 0;
    const Vector3 n = p1 + segment * k;
    // The lead shrinks with distance from the path: with scale 2 and the position 1 away, along is
    // 0.5 and the result lies 1 beyond n.
    const float along = scale > 0 ? Mathf::Clamp01(1 - (n - position).magnitude() / scale) : 0;
    return n + segment.normalized() * (scale * along);
}

} // namespace Grimward
