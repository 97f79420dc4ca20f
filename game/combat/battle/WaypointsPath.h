#pragma once
#include "game/Prelude.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Grimward {

class Waypoint;

// Vestigial: kept from the design; nothing in the game reaches it.
// The older segment-by-segment path over waypoint triggers: aims ahead along the segment after the
// last waypoint the hero passed.
class WaypointsPath {
public:
    explicit WaypointsPath(std::vector<Waypoint*> waypoints);
    ~WaypointsPath();
    WaypointsPath(const WaypointsPath&) = delete;
    WaypointsPath& operator=(const WaypointsPath&) = delete;

    void WaypointReached(Waypoint* waypoint);
    Vector3 GetPathPoint(const Vector3& position) const { return GetPathPoint(position, 6); }
    Vector3 GetPathPoint(const Vector3& position, float scale) const;

    int lastWaypoint() const { return m_lastWaypoint; }

private:
    std::vector<Ref<Waypoint>> m_waypoints;
    int m_lastWaypoint = 0;
};

} // namespace Grimward
