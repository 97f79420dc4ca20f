/*
 * Bakes triangle geometry into a tiled Detour navigation mesh with Recast, then answers position,
 * movement and path queries on it and steps a crowd simulation. Bake checks the source, builds the
 * tiles one at a time through BuildTile, adds them to the mesh, and creates the query and crowd
 * last. The results live in one shared State, which Clear empties and which the query methods
 * read. A bake starts by clearing, so a failed one leaves no mesh behind, not the previous one.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

constexpr int kMaxAgents = 256;
// Caps both the polygon corridor and the number of corners in CalculatePath, whose buffers of this
// size sit on the stack.
constexpr int kMaxPathPolys = 512;
// Detour's tile builder refuses polygons with more vertices than its own limit of 6, so this
// cannot be raised alone.
constexpr int kMaxVertsPerPoly = 6;
// Detour's filter accepts a polygon only if it shares a bit with the include flags, so polygons
// need a nonzero flag to be found at all.
constexpr unsigned short kWalkFlag = 1;

// Detour objects come from its own allocator and must go back through the matching free function,
// not delete. One overloaded deleter serves the three pointer types.
struct DetourDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Member order matters: members are destroyed in reverse, so the crowd and the query, which keep
// raw pointers to the mesh, go before it. The filter and settings are plain values and outlive a
// Clear.
struct State {
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
    std::unique_ptr<dtCrowd, DetourDeleter> crowd;
    dtQueryFilter filter;
    NavMeshBuildSettings settings;
    std::uint32_t version = 0;
};

// Created on first use, which avoids depending on the initialisation order of other static
// objects.
State& S() {
    static State state;
    return state;
}

// Recast's scratch objects, freed on every path out.
struct TileScratch {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // The Recast free functions accept null, so returning after any stage is fine even when later
    // objects were not allocated.
    ~TileScratch() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down: 8 gives 3 and 9 also gives 3. Bake passes it powers of two, so there the result is
// exact.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// Yawed box prepared for the fill: centre and half sizes on the ground plane, the yaw's cosine and
// sine, and the vertical range. The bounds enclose it at any yaw and serve as a cheap tile test.
struct SolidBox {
    float cx, cz, hx, hz, cosYaw, sinYaw, ymin, ymax;
    float bounds[4]; // minx, minz, maxx, maxz
};

// Geometry shared by the tiles of one bake. verts points into the caller's source, which must stay
// alive and unchanged until the bake ends. walkable holds one entry per triangle and triBounds
// four floats per triangle.
struct SoupView {
    std::vector<SolidBox> solids;
    const float* verts = nullptr;
    int nverts = 0;
    std::vector<int> tris; // all triangles
    std::vector<unsigned char> walkable;
    std::vector<float> triBounds; // minx, minz, maxx, maxz per triangle
};

// Builds one tile; returns false on a Recast error (an empty tile is success with no data).
bool BuildTile(rcContext& ctx, const SoupView& soup, const rcConfig& base, int tx, int ty,
               const float* meshMin, std::vector<unsigned char>& areas, std::vector<int>& tileTris,
               unsigned char*& outData, int& outSize, std::string& error) {
    // Null data with a true return means an empty tile, so the outputs are reset before any early
    // exit.
    outData = nullptr;
    outSize = 0;
    rcConfig cfg = base;
    const float tileWorld = cfg.tileSize * cfg.cs;
    cfg.bmin[0] = meshMin[0] + tx * tileWorld;
    cfg.bmin[1] = base.bmin[1];
    cfg.bmin[2] = meshMin[2] + ty * tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld;
    cfg.bmax[1] = base.bmax[1];
    cfg.bmax[2] = cfg.bmin[2] + tileWorld;
    // Widen the tile by its border so that erosion and region building see the neighbouring
    // geometry and edges match across tiles. With 64 cells of 0.25 and a border of 5, tile 1
    // covers 16 to 32 from the mesh minimum and is sampled from 14.75 to 33.25, which is the 74
    // cells of cfg.width.
    cfg.bmin[0] -= cfg.borderSize * cfg.cs;
    cfg.bmin[2] -= cfg.borderSize * cfg.cs;
    cfg.bmax[0] += cfg.borderSize * cfg.cs;
    cfg.bmax[2] += cfg.borderSize * cfg.cs;

    tileTris.clear();
    std::vector<unsigned char> tileWalkable;
    const int ntris = static_cast<int>(soup.tris.size() / 3);
    for (int i = 0; i < ntris; ++i) {
        const float* b = &soup.triBounds[i * 4];
        // A rectangle test on the ground plane. It may let in a triangle that misses the tile,
        // which only costs time, but it does not lose one that touches it.
        if (b[0] > cfg.bmax[0] || b[2] < cfg.bmin[0] || b[1] > cfg.bmax[2] || b[3] < cfg.bmin[2]) continue;
        tileTris.insert(tileTris.end(), soup.tris.begin() + i * 3, soup.tris.begin() + i * 3 + 3);
        tileWalkable.push_back(soup.walkable[i]);
    }
    if (tileTris.empty()) return true;

    TileScratch t;
    t.hf = rcAllocHeightfield();
    if (!t.hf ||
        !rcCreateHeightfield(&ctx, *t.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not create the height field";
        return false;
    }
    const int count = static_cast<int>(tileTris.size() / 3);
    // Recast only raises the area of triangles within the slope limit, so the buffer, reused
    // between tiles, has to start at 0, the null area.
    areas.assign(count, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts, soup.nverts, tileTris.data(), count,
                            areas.data());
    // Triangles flagged as not walkable lose their area but are still rasterized, so they keep
    // blocking as obstacles.
    for (int i = 0; i < count; ++i)
        if (!tileWalkable[i]) areas[i] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, soup.verts, soup.nverts, tileTris.data(), areas.data(), count, *t.hf,
                              cfg.walkableClimb)) {
        error = "could not rasterize the geometry";
        return false;
    }
    // Fill solid boxes column by column (their inside blocks, their walkable top stays walkable).
    for (const SolidBox& box : soup.solids) {
        if (box.bounds[0] > cfg.bmax[0] || box.bounds[2] < cfg.bmin[0] || box.bounds[1] > cfg.bmax[2] ||
            box.bounds[3] < cfg.bmin[2])
            continue;
        // The cell range is clamped to the grid, since a box may reach beyond this tile.
        const int x0 = std::max(0, static_cast<int>((box.bounds[0] - cfg.bmin[0]) / cfg.cs));
        const int x1 = std::min(cfg.width - 1, static_cast<int>((box.bounds[2] - cfg.bmin[0]) / cfg.cs));
        const int z0 = std::max(0, static_cast<int>((box.bounds[1] - cfg.bmin[2]) / cfg.cs));
        const int z1 = std::min(cfg.height - 1, static_cast<int>((box.bounds[3] - cfg.bmin[2]) / cfg.cs));
        // Floor at the bottom and ceil at the top, so the span covers the whole box. With cells
        // 0.2 high, a box from 0.5 to 1.3 above the minimum fills 2 to 7. The limits also keep the
        // casts to unsigned short in range.
        const int smin = std::max(0, static_cast<int>(std::floor((box.ymin - cfg.bmin[1]) / cfg.ch)));
        const int smax =
            std::min(RC_SPAN_MAX_HEIGHT, static_cast<int>(std::ceil((box.ymax - cfg.bmin[1]) / cfg.ch)));
        if (smax <= smin) continue;
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // Take the cell centre relative to the box and turn it back by the yaw, so the
                // test becomes a plain comparison with the half sizes. At 90 degrees an offset of
                // (1, 0) becomes lx = 0, lz = 1, which is the box's own z axis.
                const float px = cfg.bmin[0] + (x + 0.5f) * cfg.cs - box.cx;
                const float pz = cfg.bmin[2] + (z + 0.5f) * cfg.cs - box.cz;
                const float lx = px * box.cosYaw - pz * box.sinYaw;
                const float lz = px * box.sinYaw + pz * box.cosYaw;
                if (std::abs(lx) > box.hx || std::abs(lz) > box.hz) continue;
                // When spans merge and their tops lie within walkableClimb, Recast keeps the
                // higher area. The null area is the lowest, so a walkable top face rasterized
                // earlier survives the fill. This is why the fill comes after the triangles.
                rcAddSpan(&ctx, *t.hf, x, z, static_cast<unsigned short>(smin),
                          static_cast<unsigned short>(smax), RC_NULL_AREA, cfg.walkableClimb);
            }
        }
    }
    // The order counts: this pass can make low obstacles walkable again, and would undo part of
    // the ledge filter if it ran after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *t.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *t.hf);

    t.chf = rcAllocCompactHeightfield();
    if (!t.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.hf, *t.chf)) {
        error = "could not build the compact height field";
        return false;
    }
    // The chain runs left to right and stops at the first failure. Erosion comes first, pulling
    // the surface back from walls by the agent radius so that paths can treat the agent as a
    // point. The regions then need the distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *t.chf) || !rcBuildDistanceField(&ctx, *t.chf) ||
        !rcBuildRegions(&ctx, *t.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build the regions";
        return false;
    }
    t.cset = rcAllocContourSet();
    if (!t.cset || !rcBuildContours(&ctx, *t.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *t.cset)) {
        error = "could not build the contours";
        return false;
    }
    // No contours means nothing here can be walked on, which counts as an empty tile and not as an
    // error.
    if (t.cset->nconts == 0) return true;
    t.pmesh = rcAllocPolyMesh();
    if (!t.pmesh || !rcBuildPolyMesh(&ctx, *t.cset, cfg.maxVertsPerPoly, *t.pmesh)) {
        error = "could not build the polygon mesh";
        return false;
    }
    t.dmesh = rcAllocPolyMeshDetail();
    if (!t.dmesh || !rcBuildPolyMeshDetail(&ctx, *t.pmesh, *t.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *t.dmesh)) {
        error = "could not build the detail mesh";
        return false;
    }
    if (t.pmesh->npolys == 0) return true;
    for (int i = 0; i < t.pmesh->npolys; ++i) {
        // Recast's walkable marker is remapped to Detour area 0, the single area in use.
        if (t.pmesh->areas[i] == RC_WALKABLE_AREA) t.pmesh->areas[i] = 0;
        t.pmesh->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = t.pmesh->verts;
    params.vertCount = t.pmesh->nverts;
    params.polys = t.pmesh->polys;
    params.polyAreas = t.pmesh->areas;
    params.polyFlags = t.pmesh->flags;
    params.polyCount = t.pmesh->npolys;
    params.nvp = t.pmesh->nvp;
    params.detailMeshes = t.dmesh->meshes;
    params.detailVerts = t.dmesh->verts;
    params.detailVertsCount = t.dmesh->nverts;
    params.detailTris = t.dmesh->tris;
    params.detailTriCount = t.dmesh->ntris;
    // Detour wants these three in world units, so they come from the settings and not from cfg,
    // where they are counted in cells. Bake must therefore store the settings before it builds
    // tiles.
    params.walkableHeight = S().settings.agentHeight;
    params.walkableRadius = S().settings.agentRadius;
    params.walkableClimb = S().settings.agentClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The polygon mesh's bounds no longer include the border, unlike cfg.bmin and cfg.bmax.
    rcVcopy(params.bmin, t.pmesh->bmin);
    rcVcopy(params.bmax, t.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets queries find polygons in a tile without scanning them all.
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &outData, &outSize)) {
        error = "could not create the Detour tile data";
        return false;
    }
    return true;
}

// Needs a mesh in the state, as the crowd keeps a pointer to it.
void InitCrowd() {
    State& s = S();
    s.crowd.reset(dtAllocCrowd());
    // The second argument is the largest agent radius the crowd must handle; Detour sizes its
    // neighbour grid and placement search from it. A radius of 0.5 gives 2, and one of 0.2 is
    // lifted from 0.8 to 1.
    s.crowd->init(kMaxAgents, std::max(1.0f, s.settings.agentRadius * 4.0f), s.mesh.get());
    // init fills the avoidance presets, so preset 0 is copied after it, adjusted and written back.
    // Fields not touched here keep Detour's defaults.
    dtObstacleAvoidanceParams params = *s.crowd->getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    s.crowd->setObstacleAvoidanceParams(0, &params);
}

} // namespace

// Stores the box twice: as 12 triangles, which give its surface, and as a solid, which lets the
// bake fill the inside. A hollow box could otherwise gain a walkable floor within.
void NavMeshBuildSource::AddBox(const Vector3& center, const Vector3& size, float yawDegrees,
                                bool isWalkable) {
    const Quaternion rot = Quaternion::Euler(0.0f, yawDegrees, 0.0f);
    const Vector3 h = size * 0.5f;
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
        // therefore (+x, -y, +z), and the top corners are 2, 3, 6 and 7. The face table depends on
        // this numbering.
        Vector3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(center + rot * corner);
    }
    // Faces wound so that their normals point out (Recast reads counter-clockwise from above as up).
    static const int faces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 2, 3}, {0, 3, 1},
                                     {4, 5, 7}, {4, 7, 6}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    for (const auto& f : faces) {
        for (int k = 0; k < 3; ++k) triangles.push_back(base + f[k]);
        walkable.push_back(isWalkable);
    }
    solids.push_back({center, size, yawDegrees});
}

// Indices refer to worldVertices and are shifted by the vertices already stored. They must come in
// threes, or triangles added later would be read across the wrong boundaries.
void NavMeshBuildSource::AddTriangles(const std::vector<Vector3>& worldVertices,
                                      const std::vector<int>& indices, bool isWalkable) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), worldVertices.begin(), worldVertices.end());
    for (int i : indices) triangles.push_back(base + i);
    // resize fills only the newly added entries, so flags of earlier triangles stay: 6 indices
    // append 2 flags.
    walkable.resize(triangles.size() / 3, isWalkable);
}

bool NavMesh::Bake(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings) {
    Clear();
    State& s = S();
    s.settings = settings;
    const int nverts = static_cast<int>(source.vertices.size());
    const int ntris = static_cast<int>(source.triangles.size() / 3);
    if (nverts == 0 || ntris == 0) {
        Debug::LogError("NavMesh bake failed: no walkable geometry");
        return false;
    }
    // Checked up front because the loops below and Recast index the vertices without testing.
    for (int idx : source.triangles) {
        if (idx < 0 || idx >= nverts) {
            Debug::LogError("NavMesh bake failed: triangle index out of range");
            return false;
        }
    }
    // Vertices are handed over as a flat float array, which works only while Vector3 is three
    // floats without padding.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    SoupView soup;
    soup.verts = &source.vertices[0].x;
    soup.nverts = nverts;
    soup.tris.assign(source.triangles.begin(), source.triangles.begin() + ntris * 3);
    // Triangles without a flag of their own count as walkable.
    soup.walkable.resize(ntris, 1);
    for (int i = 0; i < ntris && i < static_cast<int>(source.walkable.size()); ++i)
        soup.walkable[i] = source.walkable[i];
    for (const auto& b : source.solids) {
        SolidBox sb;
        const float yaw = b.yawDegrees * 3.14159265f / 180.0f;
        sb.cx = b.center.x, sb.cz = b.center.z;
        sb.hx = std::abs(b.size.x) * 0.5f, sb.hz = std::abs(b.size.z) * 0.5f;
        // Local = inverse yaw applied to the offset (rotation about up, left-handed).
        sb.cosYaw = std::cos(yaw), sb.sinYaw = std::sin(yaw);
        sb.ymin = b.center.y - std::abs(b.size.y) * 0.5f;
        sb.ymax = b.center.y + std::abs(b.size.y) * 0.5f;
        // Half the diagonal is the reach at any yaw: half sizes of 1.5 and 2 give 2.5.
        const float r = std::sqrt(sb.hx * sb.hx + sb.hz * sb.hz);
        sb.bounds[0] = sb.cx - r, sb.bounds[1] = sb.cz - r, sb.bounds[2] = sb.cx + r,
        sb.bounds[3] = sb.cz + r;
        soup.solids.push_back(sb);
    }
    soup.triBounds.resize(ntris * 4);
    float bmin[3], bmax[3];
    rcCalcBounds(soup.verts, nverts, bmin, bmax);
    for (int i = 0; i < ntris; ++i) {
        float* b = &soup.triBounds[i * 4];
        b[0] = b[1] = 1e30f;
        b[2] = b[3] = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const Vector3& v = source.vertices[soup.tris[i * 3 + k]];
            b[0] = std::min(b[0], v.x), b[1] = std::min(b[1], v.z);
            b[2] = std::max(b[2], v.x), b[3] = std::max(b[3], v.z);
        }
    }

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Rounding favours clearance: height and radius go up, climb goes down. With cells 0.2 high, a
    // height of 1.9 takes 10 cells and a climb of 0.5 takes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = settings.maxSimplificationError;
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea);
    cfg.mergeRegionArea = static_cast<int>(settings.mergeRegionArea);
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = std::max(16, settings.tileSize);
    // The erosion reaches walkableRadius cells inward, and the 3 extra cells keep its effects away
    // from the tile proper.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Distances under 0.9 cells switch detail sampling off.
    cfg.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0 : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);

    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
    // Division rounding up, so a partly covered last tile is still built: 130 cells in tiles of 64
    // make 3.
    const int tilesX = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesY = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Tile and polygon indices share 22 bits of a 32-bit polygon reference, and Detour insists on
    // keeping at least 10 for its salt. Five tiles round up to 8, so 3 bits go to tiles and 19 to
    // polygons per tile. At the cap of 14 bits there is room for 16384 tiles of 256 polygons.
    const int tileBits = std::min(Log2(NextPow2(std::max(1, tilesX * tilesY))), 14);
    const int polyBits = 22 - tileBits;

    dtNavMeshParams navParams{};
    rcVcopy(navParams.orig, bmin);
    navParams.tileWidth = cfg.tileSize * cfg.cs;
    navParams.tileHeight = cfg.tileSize * cfg.cs;
    navParams.maxTiles = 1 << tileBits;
    navParams.maxPolys = 1 << polyBits;
    s.mesh.reset(dtAllocNavMesh());
    if (!s.mesh || dtStatusFailed(s.mesh->init(&navParams))) {
        Debug::LogError("NavMesh bake failed: could not initialise the nav mesh");
        Clear();
        return false;
    }

    rcContext ctx(false);
    std::vector<unsigned char> areas;
    std::vector<int> tileTris;
    int tilesBuilt = 0;
    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            unsigned char* data = nullptr;
            int size = 0;
            std::string error;
            if (!BuildTile(ctx, soup, cfg, tx, ty, bmin, areas, tileTris, data, size, error)) {
                Debug::LogError("NavMesh bake failed: " + error);
                Clear();
                return false;
            }
            if (!data) continue;
            // With this flag the mesh owns the data once the tile is added. After a failure it is
            // still ours, hence the dtFree.
            if (dtStatusFailed(s.mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                Debug::LogError("NavMesh bake failed: could not add a tile");
                Clear();
                return false;
            }
            ++tilesBuilt;
        }
    }
    if (tilesBuilt == 0) {
        Debug::LogError("NavMesh bake failed: no walkable surface in the geometry");
        Clear();
        return false;
    }
    s.query.reset(dtAllocNavMeshQuery());
    // 4096 is the size of the search node pool. A search that runs out of nodes ends with a
    // partial path.
    s.query->init(s.mesh.get(), 4096);
    s.filter.setIncludeFlags(0xffff);
    s.filter.setExcludeFlags(0);
    InitCrowd();
    return true;
}

// Releases the crowd and query before the mesh they point to. Pointers handed out earlier by
// query, crowd or detourNavMesh dangle afterwards, and the raised version lets holders notice.
// Bake calls this too, so the number also changes when a bake fails.
void NavMesh::Clear() {
    State& s = S();
    s.crowd.reset();
    s.query.reset();
    s.mesh.reset();
    ++s.version;
}

bool NavMesh::isBaked() {
    // The query is created only after the tiles are in, so it marks a finished bake better than
    // the mesh, which exists during one.
    return S().query != nullptr;
}
std::uint32_t NavMesh::version() {
    return S().version;
}
const NavMeshBuildSettings& NavMesh::settings() {
    return S().settings;
}
dtNavMesh* NavMesh::detourNavMesh() {
    return S().mesh.get();
}
dtNavMeshQuery* NavMesh::query() {
    return S().query.get();
}
dtCrowd* NavMesh::crowd() {
    return S().crowd.get();
}
const dtQueryFilter* NavMesh::filter() {
    return &S().filter;
}

int NavMesh::polygonCount() {
    const dtNavMesh* mesh = S().mesh.get();
    if (!mesh || !S().query) return 0;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        // The tile array has fixed capacity, and unused slots have no header.
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    (void)areaMask; // one area: walkable
    // Reset first, so a false return leaves no stale hit.
    hit = {};
    State& s = S();
    if (!s.query || maxDistance <= 0.0f) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(s.query->findNearestPoly(&sourcePosition.x, extents, &s.filter, &ref, nearest)) ||
        !ref)
        return false;
    const Vector3 p(nearest[0], nearest[1], nearest[2]);
    const float d = Vector3::Distance(p, sourcePosition);
    // Detour searches a box, so its corners reach further than maxDistance. With a limit of 1, a
    // point offset by (0.8, 0.8, 0) lies in the box but at 1.13, and is rejected.
    if (d > maxDistance) return false;
    hit.position = p;
    // The normal is plain up, not the slope of the polygon that was hit.
    hit.normal = Vector3::up;
    hit.distance = d;
    hit.mask = 1;
    hit.hit = true;
    return true;
}

bool NavMesh::MoveAlongSurface(const Vector3& start, const Vector3& end, Vector3& result,
                               float searchRadius) {
    // On failure the caller gets the unconstrained end back along with false.
    result = end;
    State& s = S();
    if (!s.query || searchRadius <= 0.0f) return false;
    // The vertical reach is at least the agent height, so a small radius still finds the ground
    // from a raised start.
    const float extents[3] = {searchRadius, std::max(searchRadius, s.settings.agentHeight), searchRadius};
    dtPolyRef ref = 0;
    float from[3];
    if (dtStatusFailed(s.query->findNearestPoly(&start.x, extents, &s.filter, &ref, from)) || !ref)
        return false;
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    float to[3];
    if (dtStatusFailed(
            s.query->moveAlongSurface(ref, from, &end.x, &s.filter, to, visited, &visitedCount, kMaxVisited)))
        return false;
    // The walk does not follow the surface height, so y is read from the last polygon visited. If
    // that lookup fails, the y from the walk stays.
    if (visitedCount > 0) {
        float h = to[1];
        if (dtStatusSucceed(s.query->getPolyHeight(visited[visitedCount - 1], to, &h))) to[1] = h;
    }
    result = Vector3(to[0], to[1], to[2]);
    return true;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    (void)areaMask;
    path.ClearCorners();
    State& s = S();
    if (!s.query) return false;
    const float extents[3] = {s.settings.agentRadius * 4.0f, s.settings.agentHeight,
                              s.settings.agentRadius * 4.0f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    s.query->findNearestPoly(&sourcePosition.x, extents, &s.filter, &startRef, start);
    s.query->findNearestPoly(&targetPosition.x, extents, &s.filter, &endRef, end);
    // The references start at 0 and stay so when nothing is near, which is why the two search
    // results are not tested separately.
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    if (dtStatusFailed(
            s.query->findPath(startRef, endRef, start, end, &s.filter, polys, &npolys, kMaxPathPolys)) ||
        npolys == 0)
        return false;
    // When the target cannot be reached, Detour returns the corridor to the closest polygon it
    // found. The end point is then moved onto that last polygon, and the path is reported as
    // partial but still returns true.
    const bool partial = polys[npolys - 1] != endRef;
    if (partial) s.query->closestPointOnPoly(polys[npolys - 1], end, end, nullptr);
    float straight[kMaxPathPolys * 3];
    int nstraight = 0;
    // Pulls the polygon corridor tight into corner points, the start and end included.
    s.query->findStraightPath(start, end, polys, npolys, straight, nullptr, nullptr, &nstraight,
                              kMaxPathPolys);
    for (int i = 0; i < nstraight; ++i)
        path.m_corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

void NavMesh::UpdateCrowd(float deltaTime) {
    State& s = S();
    // Does nothing without a crowd or when no time has passed, so it can be called before a bake.
    if (s.crowd && deltaTime > 0.0f) s.crowd->update(deltaTime, nullptr);
}

} // namespace engine
