#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

// Walkable geometry to bake: a world-space triangle soup. Floors are the upward faces; walls and
// obstacles block by their height and are carved out by the agent radius.
struct NavMeshBuildSource {
    std::vector<Vector3> vertices;
    std::vector<int> triangles; // three vertex indices per triangle
    std::vector<bool> walkable; // per triangle; obstacles only block (their tops are not floor)
    // Boxes are solid: Recast sees surfaces only, so their insides are filled in explicitly.
    struct Box {
        Vector3 center, size;
        float yawDegrees = 0.0f;
    };
    std::vector<Box> solids;
    // Appends a box rotated about the vertical axis by `yawDegrees` (all six faces).
    void AddBox(const Vector3& center, const Vector3& size, float yawDegrees = 0.0f, bool isWalkable = true);
    void AddObstacleBox(const Vector3& center, const Vector3& size, float yawDegrees = 0.0f) {
        AddBox(center, size, yawDegrees, false);
    }
    void AddTriangles(const std::vector<Vector3>& worldVertices, const std::vector<int>& indices,
                      bool isWalkable = true);
};

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f; // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 64;          // cells per tile side
    float minRegionArea = 4.0f; // in cells², smaller islands are dropped
    float mergeRegionArea = 20.0f;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    // Straight-line corners from the start to the end.
    const std::vector<Vector3>& corners() const { return m_corners; }
    void ClearCorners() {
        m_corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMesh;
    std::vector<Vector3> m_corners;
};

// The one run-time nav mesh of the loaded rooms (Detour, tiled), its queries and the crowd its agents
// move in.
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // Replaces the nav mesh with one baked from `source`. On failure (no walkable geometry, Recast
    // errors) logs the reason, clears the nav mesh and returns false; agents then stay stopped.
    static bool Bake(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings = {});
    // Bakes from the enabled, non-trigger colliders of the loaded scenes that are not on a rigid body.
    static bool BakeFromScene(const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool isBaked();
    // Increments with every bake or clear; agents rejoin the crowd when it changes.
    static std::uint32_t version();
    static const NavMeshBuildSettings& settings();

    // Nearest point on the nav mesh within `maxDistance` of `sourcePosition`.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // Moves from `start` towards `end` over the nav mesh, sliding along its edges (walls, obstacles),
    // and writes where the move ends into `result` (at the mesh's height). False, with `result` =
    // `end`, when no nav mesh lies within `searchRadius` of `start`.
    static bool MoveAlongSurface(const Vector3& start, const Vector3& end, Vector3& result,
                                 float searchRadius);
    // True for a complete or a partial path (see path.status); false when there is none.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
    static int polygonCount();

    // For the agents.
    static dtNavMesh* detourNavMesh();
    static dtNavMeshQuery* query();
    static dtCrowd* crowd();
    static const dtQueryFilter* filter();
    // Advances the crowd by `deltaTime` (once per frame, by the agents' stage hook).
    static void UpdateCrowd(float deltaTime);
};

} // namespace engine
