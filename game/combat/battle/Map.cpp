/*
 * Runs the chain of rooms of one battle and answers spatial questions about it. Init lays the path
 * through the rooms' waypoints, prepares each room and enters the first; after that each completed
 * room opens the next through OnRoomComplete. Target, body and count queries share one filter for
 * live, active enemies, so they agree on who counts. Targets are cached between two LateUpdate
 * calls, while the other queries are worked out anew on every call.
 */
#include "game/combat/battle/Map.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Door.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/ZVPath.h"

#include <limits>

namespace Grimward {

void Map::Init(std::shared_ptr<DamageDirector> director, std::shared_ptr<DropSpawner> dropSpawner) {
    dropSpawnner = std::move(dropSpawner);
    RebuildPath();
    // Before the rooms hide: a hidden room's closed door still stops the bodies of the room before it.
    std::vector<Door*> doors;
    for (const auto& room : rooms)
        if (room)
            for (Door* door : room->GetComponentsInChildren<Door>(true)) doors.push_back(door);
    Door::SetBattleDoors(doors);
    for (const auto& room : rooms)
        if (room) room->Init(this, director);
    // Entered last, when the path exists and every room has been through Init.
    if (!rooms.empty() && rooms.front()) rooms.front()->OnRoomEnter();
}

// Joins the waypoints of all rooms, in room order, into a new path object. It has to run again
// whenever rooms changes, since the old path keeps the points it was built from.
void Map::RebuildPath() {
    std::vector<Vector3> points;
    for (const auto& room : rooms) {
        if (!room) continue;
        for (const auto& waypoint : room->waypoints)
            if (waypoint) points.push_back(waypoint->position());
    }
    path = std::make_shared<ZVPath>(points);
}

Vector3 Map::GetHeroStartPosition() const {
    return path ? path->startPoint() : transform()->position();
}

// The next room is entered before the event fires. A listener may append a room and enter it
// itself, as OnTheFlyMapGenerator does; fired first, the event would let GetNextRoom find that
// room and enter it a second time.
void Map::OnRoomComplete(GrimwardRoom* room) {
    if (GrimwardRoom* next = GetNextRoom(room)) next->OnRoomEnter();
    onRoomComplete();
}

// Null for the last room and for a room not in the list. Writing the bound as i + 1 < size keeps
// an empty list from wrapping the unsigned size below zero.
GrimwardRoom* Map::GetNextRoom(GrimwardRoom* room) const {
    for (size_t i = 0; i + 1 < rooms.size(); ++i)
        if (rooms[i].get() == room) return rooms[i + 1].get();
    return nullptr;
}

// Straight-line distance to the end point, not the length of path still to walk.
float Map::DistanceToLevelEnd(const Vector3& position) const {
    if (!path) return 0;
    return Vector3::Distance(position, path->endPoint());
}

Target Map::GetTarget(Transform* origin, bool includeCovers, float /*slideDistance*/) {
    auto& cache = includeCovers ? m_cashedTargetWithCovers : m_cashedTarget;
    if (!cache) cache = GetTargetInternal(origin);
    return *cache;
}

void Map::LateUpdate() {
    m_cashedTarget.reset();
    m_cashedTargetWithCovers.reset();
}

// A knocked-down enemy wins over a standing one however far away it is: with one knocked down at 9
// units and one standing at 2, the first is chosen. With no live enemy the target becomes a point
// on the path.
Target Map::GetTargetInternal(Transform* origin) const {
    Target target(origin);
    Enemy* standing = nullptr;
    Enemy* knocked = nullptr;
    GetNearestEnemy(origin, standing, knocked);
    if (Enemy* chosen = knocked ? knocked : standing)
        target.SetTarget(chosen);
    else if (path && origin)
        target.SetTarget(path->GetPathPoint(origin->position(), 6));
    return target;
}

// An enemy under an inactive parent is skipped as well, so the enemies of a hidden room take no
// part in targeting, blocking or counts.
template <class F> void Map::ForEachLiveEnemy(F&& visit) const {
    for (const auto& room : rooms) {
        if (!room) continue;
        for (const auto& enemy : room->enemies)
            if (enemy && !enemy->isDead() && enemy->gameObject()->activeInHierarchy()) visit(enemy.get());
    }
}

// Finds the nearest of each kind in one pass. Either result stays null if there is no such enemy,
// and at equal distance the one visited first is kept.
void Map::GetNearestEnemy(Transform* character, Enemy*& standing, Enemy*& knockedDown) const {
    standing = knockedDown = nullptr;
    if (!character) return;
    const Vector3 from = character->position();
    float bestStanding = std::numeric_limits<float>::infinity();
    float bestKnocked = bestStanding;
    ForEachLiveEnemy([&](Enemy* enemy) {
        const float d = Vector3::Distance(from, enemy->transform()->position());
        if (enemy->knockedDown) {
            if (d < bestKnocked) bestKnocked = d, knockedDown = enemy;
        } else if (d < bestStanding) {
            bestStanding = d, standing = enemy;
        }
    });
}

Vector3 Map::HoldOffEnemies(const Vector3& from, const Vector3& to, float radius) const {
    // Knocked-down bodies are stepped over (the hero finishes them standing on them).
    Vector3 end = to;
    // Each body corrects the end left by the one before it, so the visiting order can affect the
    // result. The distance held is the sum of both radii: 0.5 for the mover and 0.4 for the enemy
    // give 0.9.
    ForEachLiveEnemy([&](Enemy* enemy) {
        if (enemy->knockedDown) return;
        const float other = enemy->rootMotion ? enemy->rootMotion->bodyRadius() : kDefaultBodyRadius;
        end = HoldOffBody(from, end, enemy->transform()->position(), radius + other);
    });
    return end;
}

ColliderInfo* Map::GetNearestCover(Transform* character, float maxdistance) const {
    if (!character) return nullptr;
    const Vector3 from = character->position();
    ColliderInfo* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& room : rooms) {
        if (!room) continue;
        for (const auto& cover : room->covers) {
            if (!cover) continue;
            const Vector3 p = cover->transform()->position();
            // Measured on the ground plane, so height does not count. Cover closer than 0.1 is
            // passed over, which leaves out the one the character already stands on.
            const float d = Vector2::Distance({from.x, from.z}, {p.x, p.z});
            if (d < 0.1f || d > maxdistance || !PointVisible(character, p)) continue;
            if (d < bestDistance) bestDistance = d, best = cover.get();
        }
    }
    return best;
}

// A facing test only: walls between the two are not considered. For a unit forward vector, 0.5 is
// the cosine of 60 degrees, so a point 45 degrees off (0.71) passes and one 70 degrees off (0.34)
// fails.
bool Map::PointVisible(Transform* character, const Vector3& point) {
    const Vector3 direction = (point - character->position()).normalized();
    return Vector3::Dot(direction, character->forward()) >= 0.5f;
}

// Covers the live enemies of all rooms; no distance limit applies.
int Map::StandingEnemiesNearbyCount() const {
    int count = 0;
    ForEachLiveEnemy([&](Enemy* enemy) { count += enemy->knockedDown ? 0 : 1; });
    return count;
}

int Map::KnockedEnemiesNearbyCount() const {
    int count = 0;
    ForEachLiveEnemy([&](Enemy* enemy) { count += enemy->knockedDown ? 1 : 0; });
    return count;
}

void Map::Dispose() {
    for (const auto& room : rooms)
        if (room) Destroy(room->gameObject());
    Destroy(gameObject());
}

} // namespace Grimward
