/*
 * Gathers the graphics under one canvas in draw order and packs them into a single mesh, split
 * into index ranges by texture and material. Build first walks the hierarchy, collecting each
 * graphic with its alpha, clip and world matrix; it then transforms, clips and assigns each one to
 * a batch, and finally lays the batches end to end. Draw replays those ranges, so Build has to
 * come first. A key made from the canvas's content version and a process-wide change counter
 * decides whether a build can be skipped. A static map owns one batcher per canvas until Forget
 * removes it.
 */
#include "engine/ui/CanvasBatcher.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {
// Shared by all canvases: one bump makes each of them rebuild at its next Build, and also drops
// the cached root in Canvas::rootCanvas.
uint64_t g_changes = 1;

std::unordered_map<const Canvas*, std::unique_ptr<CanvasBatcher>>& Batchers() {
    static std::unordered_map<const Canvas*, std::unique_ptr<CanvasBatcher>> b;
    return b;
}

struct Vtx {
    float x, y, z;
    float u, v;
    Color c;
};

// A triangle clipped by a rectangle has at most seven corners: kept on the stack, as a scrolled
// list clips every glyph along the view's edges each frame it moves.
struct Poly {
    // Each of the four cuts adds at most one corner to a triangle's three, hence seven; the eighth
    // slot is spare.
    std::array<Vtx, 8> v;
    int n = 0;
};

// Sutherland–Hodgman against an axis-aligned rectangle.
Poly ClipPolygon(Poly poly, const Rect& r) {
    // Goes round the corners as a closed loop, keeping those inside and adding a point where an
    // edge changes sides. A triangle with one corner outside comes back with four.
    auto clipEdge = [](const Poly& in, auto inside, auto intersect) {
        Poly out;
        for (int i = 0; i < in.n; ++i) {
            const Vtx& a = in.v[size_t(i)];
            const Vtx& b = in.v[size_t((i + 1) % in.n)];
            const bool ia = inside(a), ib = inside(b);
            if (ia) out.v[size_t(out.n++)] = a;
            // The two ends lie on different sides of the line here, so their coordinates differ
            // and the division inside intersect is not by zero.
            if (ia != ib) out.v[size_t(out.n++)] = intersect(a, b);
        }
        return out;
    };
    // Moves texture coordinates and colour along with the position, so a cut glyph keeps its look.
    // Cutting at x 10 between corners at 4 and 16 gives t 0.5, halfway in each value.
    auto lerp = [](const Vtx& a, const Vtx& b, float t) {
        return Vtx{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                   a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t, Color::LerpUnclamped(a.c, b.c, t)};
    };
    const float x0 = r.x, x1 = r.xMax(), y0 = r.y, y1 = r.yMax();
    poly = clipEdge(
        poly, [&](const Vtx& p) { return p.x >= x0; },
        [&](const Vtx& a, const Vtx& b) { return lerp(a, b, (x0 - a.x) / (b.x - a.x)); });
    if (poly.n == 0) return poly;
    poly = clipEdge(
        poly, [&](const Vtx& p) { return p.x <= x1; },
        [&](const Vtx& a, const Vtx& b) { return lerp(a, b, (x1 - a.x) / (b.x - a.x)); });
    if (poly.n == 0) return poly;
    poly = clipEdge(
        poly, [&](const Vtx& p) { return p.y >= y0; },
        [&](const Vtx& a, const Vtx& b) { return lerp(a, b, (y0 - a.y) / (b.y - a.y)); });
    if (poly.n == 0) return poly;
    poly = clipEdge(
        poly, [&](const Vtx& p) { return p.y <= y1; },
        [&](const Vtx& a, const Vtx& b) { return lerp(a, b, (y1 - a.y) / (b.y - a.y)); });
    return poly;
}

// Geometry being gathered for the batch at the same index in batches; the two lists must grow
// together. bounds is the union of rects and serves as a quick rejection before the single
// rectangles are tested.
struct Pending {
    std::vector<Vtx> verts;
    std::vector<uint32_t> indices;
    Rect bounds;
    std::vector<Rect> rects;
};

// Strict comparisons: rectangles that merely touch, such as 0 to 10 and 10 to 20, do not overlap,
// so neighbouring tiles do not block each other's batching.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// World x/y bounds of a local box under a matrix, a little larger than exact.
Rect TransformedBox(const Matrix4x4& m, const Vector3& lo, const Vector3& hi) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // The three low bits of i choose the corner: 5 takes hi.x, lo.y and hi.z. All eight are needed
    // because a rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        const Vector3 p =
            m.MultiplyPoint3x4(Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // The padding grows with the coordinates, as float rounding does: a box reaching 2000 gets
    // 0.01 + 0.02 = 0.03.
    const float pad =
        0.01f + 1e-5f * std::max({std::abs(minX), std::abs(minY), std::abs(maxX), std::abs(maxY)});
    return Rect::MinMaxRect(minX - pad, minY - pad, maxX + pad, maxY + pad);
}

// Both materials are created on first use and shared by the batches that have none of their own;
// they differ in the UI_ALPHA8 keyword.
Material& DefaultMaterial(bool alpha8) {
    static Material normal(Shader::Find("UI/Default"));
    static Material atlas = [] {
        Material m(Shader::Find("UI/Default"));
        m.EnableKeyword("UI_ALPHA8");
        return m;
    }();
    return alpha8 ? atlas : normal;
}
} // namespace

uint64_t CanvasBatcher::changeCount() {
    return g_changes;
}

void CanvasBatcher::MarkChanged() {
    ++g_changes;
}

CanvasBatcher& CanvasBatcher::For(Canvas& root) {
    // Creates an empty slot on first use. The batcher itself is on the heap, so the returned
    // reference holds until Forget.
    auto& slot = Batchers()[&root];
    if (!slot) slot = std::make_unique<CanvasBatcher>();
    return *slot;
}

void CanvasBatcher::Forget(Canvas& root) {
    Batchers().erase(&root);
}

int CanvasBatcher::vertexCount() const {
    return m_mesh ? m_mesh->vertexCount() : 0;
}

void CanvasBatcher::Build(Canvas& root) {
    // Changes mark the canvases they are drawn on, so an idle canvas stops here, however busy the
    // others are.
    const uint64_t key = root.contentVersion() * 1000003ull + g_changes;
    // Both counters only count up, so a bump of either raises the key. The mesh test forces the
    // first build.
    if (m_mesh && key == m_builtKey) return;
    // Raw pointers are enough, as the items live no longer than this call. An empty clip means
    // unclipped.
    struct Item {
        Graphic* g;
        float alpha;
        std::optional<Rect> clip;
        Matrix4x4 world;
    };
    std::vector<Item> items;
    std::shared_ptr<Font> font = Font::Default();
    std::shared_ptr<Texture> atlas = font ? font->atlasTexture() : nullptr;

    // Depth-first walk in sibling order: the draw order.
    // World matrices are built down the walk, one product per object, instead of once per graphic
    // up through all its ancestors.
    struct Frame {
        float alpha;
        std::optional<Rect> clip;
        Matrix4x4 parentWorld;
    };
    int depth = 0;
    // The frame is passed by value: a group changes the alpha of its own copy, and siblings are
    // unaffected. The lambda takes itself as a parameter in order to recurse.
    auto walk = [&](auto&& self, GameObject* go, Frame f) -> void {
        if (!go->activeInHierarchy()) return;
        const Transform* t = go->transform();
        // The root's ancestors are not part of the walk, so it takes its full matrix; the objects
        // below multiply onto their parent's.
        const Matrix4x4 world =
            go == root.gameObject()
                ? t->localToWorldMatrix()
                : f.parentWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        // One pass finds what the object carries; most carry one graphic or nothing, so the
        // passes for canvases, groups and masks below are skipped. The order of effects stays:
        // groups, then masks, then the graphics they hide.
        constexpr int kKept = 4;
        Graphic* graphics[kKept];
        int graphicCount = 0;
        bool hasCanvas = false, hasGroup = false, hasMask = false;
        go->ForEachComponent<Component>([&](Component* c) {
            if (c == t) return;
            if (auto* g = detail::ComponentCast<Graphic>(c)) {
                // The count keeps running past the array's end, which tells the drawing step below
                // that the array is incomplete.
                if (graphicCount < kKept) graphics[graphicCount] = g;
                ++graphicCount;
            } else if (detail::ComponentCast<RectMask2D>(c)) {
                hasMask = true;
            } else if (detail::ComponentCast<CanvasGroup>(c)) {
                hasGroup = true;
            } else if (detail::ComponentCast<Canvas>(c)) {
                hasCanvas = true;
            }
        });
        if (hasCanvas && go != root.gameObject())
            if (auto* nested = go->GetComponent<Canvas>();
                nested && nested->isActiveAndEnabled() && nested->overrideSorting)
                return; // drawn as its own layer
        if (hasGroup)
            go->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
                // The walk goes downwards, so ignoring the parents means replacing the alpha
                // gathered so far instead of multiplying into it.
                if (g->isActiveAndEnabled()) f.alpha = g->ignoreParentGroups ? g->alpha : f.alpha * g->alpha;
            });
        bool hideOwnGraphic = false;
        // Kept apart from f.clip because a mask clips the children, while the object's own
        // graphics stay under the clip it inherited.
        std::optional<Rect> childClip = f.clip;
        if (hasMask)
            go->ForEachComponent<RectMask2D>([&](RectMask2D* m) {
                if (!m->isActiveAndEnabled()) return;
                Rect r = m->canvasRect();
                if (childClip)
                    r = Rect::MinMaxRect(std::max(r.x, childClip->x), std::max(r.y, childClip->y),
                                         std::min(r.xMax(), childClip->xMax()),
                                         std::min(r.yMax(), childClip->yMax()));
                childClip = r;
                if (auto* mask = detail::ComponentCast<Mask>(m); mask && !mask->showMaskGraphic)
                    hideOwnGraphic = true;
            });
        auto draw = [&](Graphic* g) {
            if (!g->isActiveAndEnabled()) return;
            // A graphic hidden by its mask still takes a depth, so toggling showMaskGraphic does
            // not renumber the ones after it.
            g->SetDepth(depth++);
            if (!hideOwnGraphic) items.push_back({g, f.alpha, f.clip, world});
        };
        // With more than four graphics the array holds just the first ones, so the components are
        // walked again.
        if (graphicCount <= kKept)
            for (int i = 0; i < graphicCount; ++i) draw(graphics[i]);
        else
            go->ForEachComponent<Graphic>(draw);
        // Children come after the object's own graphics and so are drawn on top of them.
        for (int i = 0; i < t->childCount(); ++i)
            self(self, t->GetChild(i)->gameObject(), Frame{f.alpha, childClip, world});
    };
    walk(walk, root.gameObject(), Frame{1.0f, std::nullopt, Matrix4x4::identity});
    // Fetching the meshes first lets any version bump this causes land before keyAfter is read.
    // Storing the earlier key instead would make such a bump trigger another full build next time.
    for (const Item& it : items) it.g->GetMesh();
    const uint64_t keyAfter = root.contentVersion() * 1000003ull + g_changes;

    std::vector<Batch> batches;
    std::vector<Pending> pending;
    for (const Item& it : items) {
        Graphic* g = it.g;
        const VertexHelper& vh = g->GetMesh();
        if (vh.indices().empty()) continue;
        const Color tint = g->canvasRendererColor();
        const float alpha = it.alpha * tint.a;
        // Nearly transparent graphics are left out entirely, so they also do not stand between two
        // others that could share a batch.
        if (alpha <= 0.001f) continue;
        std::shared_ptr<Texture> tex = g->mainTexture();
        bool remapToAtlas = false;
        if (tex == Texture2D::whiteTexture() && atlas && !g->material) {
            // Plain colour quads share the text batch through the atlas's white texel.
            tex = atlas;
            remapToAtlas = true;
        }
        // Read after the remap, so a plain quad follows the format of the atlas it now samples.
        const bool alpha8 = tex && tex->isAlpha8();
        const Matrix4x4& m = it.world;
        // Under a clip, a graphic whose whole mesh box lands outside is dropped before its vertices
        // are moved: in a scrolled list most cards are out of view. The box is padded a little so
        // rounding never drops a graphic that touches the clip.
        if (it.clip && !Overlaps(TransformedBox(m, g->meshMin(), g->meshMax()), *it.clip)) continue;
        // Scratch lists keep their capacity from graphic to graphic: no allocation per graphic.
        static thread_local std::vector<Vtx> world, clipped;
        static thread_local std::vector<uint32_t> clippedIndices;
        world.clear();
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (const UIVertex& v : vh.vertices()) {
            const Vector3 p = m.MultiplyPoint3x4(v.position);
            Vtx w{p.x,
                  p.y,
                  p.z,
                  v.uv0.x,
                  v.uv0.y,
                  Color(v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * alpha)};
            // All corners get the same coordinate, so the whole quad samples one spot. For an
            // atlas 1024 texels wide it is about 0.00049, the middle of the first texel across.
            if (remapToAtlas) w.u = w.v = 0.5f / float(atlas->width());
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
            world.push_back(w);
        }
        Rect bounds = Rect::MinMaxRect(minX, minY, maxX, maxY);
        const std::vector<Vtx>* verts = &world;
        const std::vector<uint32_t>* indices = &vh.indices();
        if (it.clip) {
            const Rect& c = *it.clip;
            // A second test with the exact bounds, which are tighter than the padded box used
            // before.
            if (!Overlaps(bounds, c)) continue;
            const bool inside =
                bounds.x >= c.x && bounds.xMax() <= c.xMax() && bounds.y >= c.y && bounds.yMax() <= c.yMax();
            // A graphic wholly inside the clip skips the cutting and goes on with its original
            // index list.
            if (!inside) {
                clipped.clear();
                clippedIndices.clear();
                // The bound on i + 2 leaves out an incomplete triangle at the end of the list.
                for (size_t i = 0; i + 2 < vh.indices().size(); i += 3) {
                    Poly poly;
                    poly.v[0] = world[vh.indices()[i]];
                    poly.v[1] = world[vh.indices()[i + 1]];
                    poly.v[2] = world[vh.indices()[i + 2]];
                    poly.n = 3;
                    poly = ClipPolygon(poly, c);
                    if (poly.n < 3) continue;
                    const uint32_t base = uint32_t(clipped.size());
                    clipped.insert(clipped.end(), poly.v.begin(), poly.v.begin() + poly.n);
                    // Splits the convex polygon into a fan around its first corner: five corners
                    // give the triangles 0 1 2, 0 2 3 and 0 3 4.
                    for (uint32_t k = 1; k + 1 < uint32_t(poly.n); ++k)
                        clippedIndices.insert(clippedIndices.end(), {base, base + k, base + k + 1});
                }
                verts = &clipped;
                indices = &clippedIndices;
                // Shrunk to the visible part, so what the clip hides does not count as overlap
                // when choosing a batch.
                bounds =
                    Rect::MinMaxRect(std::max(bounds.x, c.x), std::max(bounds.y, c.y),
                                     std::min(bounds.xMax(), c.xMax()), std::min(bounds.yMax(), c.yMax()));
            }
        }
        if (indices->empty()) continue;
        // Latest batch it may join: scanning back, stop at the first different batch it overlaps.
        int target = -1;
        for (int b = int(batches.size()) - 1; b >= 0; --b) {
            const bool same =
                batches[size_t(b)].texture == tex && batches[size_t(b)].material == g->material.get();
            // Tested before overlap, because order within a batch is kept: later indices are drawn
            // over earlier ones. For icon, label, icon, the second icon joins the first if it does
            // not overlap the label; otherwise it would slip beneath the label.
            if (same) {
                target = b;
                break;
            }
            bool overlaps = false;
            if (Overlaps(pending[size_t(b)].bounds, bounds))
                for (const Rect& r : pending[size_t(b)].rects)
                    if (Overlaps(r, bounds)) {
                        overlaps = true;
                        break;
                    }
            if (overlaps) break;
        }
        if (target < 0) {
            // The alpha8 flag follows from the texture, so comparing texture and material above is
            // enough to keep it uniform in a batch.
            batches.push_back({tex, g->material.get(), alpha8, 0, 0});
            pending.push_back({});
            pending.back().bounds = bounds;
            target = int(batches.size()) - 1;
        }
        Pending& p = pending[size_t(target)];
        const uint32_t base = uint32_t(p.verts.size());
        p.verts.insert(p.verts.end(), verts->begin(), verts->end());
        // Indices are rebased twice: here to the batch's own vertices, and below to the vertices
        // of the whole mesh.
        for (uint32_t i : *indices) p.indices.push_back(base + i);
        p.rects.push_back(bounds);
        p.bounds = Rect::MinMaxRect(std::min(p.bounds.x, bounds.x), std::min(p.bounds.y, bounds.y),
                                    std::max(p.bounds.xMax(), bounds.xMax()),
                                    std::max(p.bounds.yMax(), bounds.yMax()));
    }
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> allIndices;
    for (size_t b = 0; b < batches.size(); ++b) {
        const uint32_t base = uint32_t(positions.size());
        // Offsets are taken before this batch's indices are added, so each batch covers one
        // unbroken range of the shared list.
        batches[b].firstIndex = uint32_t(allIndices.size());
        for (const Vtx& v : pending[b].verts) {
            positions.emplace_back(v.x, v.y, v.z);
            uvs.emplace_back(v.u, v.v);
            colors.push_back(v.c);
        }
        for (uint32_t i : pending[b].indices) allIndices.push_back(base + i);
        batches[b].indexCount = uint32_t(pending[b].indices.size());
    }
    if (!m_mesh) {
        m_mesh = std::make_shared<Mesh>();
        m_mesh->name = "Canvas";
        m_mesh->MarkDynamic();
    }
    m_mesh->SetVertices(std::move(positions));
    m_mesh->SetUVs(std::move(uvs));
    m_mesh->SetColors(std::move(colors));
    m_mesh->SetTriangles(std::move(allIndices));
    m_batches = std::move(batches);
    m_builtKey = keyAfter;
}

void CanvasBatcher::Draw() {
    // Without a GL device the batches are still built and can be inspected, but nothing is drawn.
    if (!m_mesh || m_batches.empty() || !GraphicsDevice::hasGL()) return;
    static const int mainTex = ShaderProperty::ToID("_MainTex");
    // The batches are stored bottom first, so this order is what puts later graphics on top.
    for (const Batch& b : m_batches) {
        Material& mat = b.material ? *b.material : DefaultMaterial(b.alpha8);
        ShaderValues values;
        // The texture travels with the draw call, since one default material serves batches with
        // different textures.
        values.Set(mainTex, b.texture);
        // The vertices are already in world space, hence the identity matrix.
        Graphics::DrawMeshRange(*m_mesh, Matrix4x4::identity, mat, 0, &values, int(b.firstIndex),
                                int(b.indexCount));
    }
}

} // namespace engine
