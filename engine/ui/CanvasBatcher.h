#pragma once
#include "engine/math/Rect.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Material;
class Mesh;
class Texture;

// Turns a root canvas's graphics into few draws: one vertex list in canvas (world) space, split
// into batches of equal texture and material. A graphic joins an earlier batch when nothing drawn
// in between overlaps it, so lists of icons and labels collapse into a handful of draws. Clipping
// (RectMask2D, Mask) is done on the vertices; canvas-group alpha is folded into vertex colours.
class CanvasBatcher {
public:
    struct Batch {
        std::shared_ptr<Texture> texture;
        Material* material = nullptr; // null: the default interface material
        bool alpha8 = false;
        uint32_t firstIndex = 0, indexCount = 0;
    };

    // Rebuilds when anything in the interface changed since the last build.
    void Build(Canvas& root);
    void Draw();
    const std::vector<Batch>& batches() const { return m_batches; }
    int drawCallCount() const { return int(m_batches.size()); }
    int vertexCount() const;
    // The built vertex list (world space), or null before the first build.
    const Mesh* mesh() const { return m_mesh.get(); }

    static CanvasBatcher& For(Canvas& root);
    static void Forget(Canvas& root);
    // Bumps when something that batching reads changed outside graphics and rects (groups, masks).
    static void MarkChanged();
    static uint64_t changeCount();

private:
    std::vector<Batch> m_batches;
    std::shared_ptr<Mesh> m_mesh;
    uint64_t m_builtKey = 0;
};

} // namespace engine
