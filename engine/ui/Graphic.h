#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/UIBehaviour.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Material;
class Texture;

struct UIVertex {
    Vector3 position;
    Color color{1, 1, 1, 1};
    Vector2 uv0;
};

// Vertices of one graphic in its local rectangle space, as a mesh modifier sees them.
class VertexHelper {
public:
    void Clear() {
        m_verts.clear();
        m_indices.clear();
    }
    int currentVertCount() const { return int(m_verts.size()); }
    int currentIndexCount() const { return int(m_indices.size()); }
    void AddVert(const Vector3& position, const Color& color, const Vector2& uv) {
        m_verts.push_back({position, color, uv});
    }
    void AddVert(const UIVertex& v) { m_verts.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        m_indices.insert(m_indices.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
    }
    // Four corners in order; two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    void PopulateUIVertex(UIVertex& v, int i) const { v = m_verts[size_t(i)]; }
    void SetUIVertex(const UIVertex& v, int i) { m_verts[size_t(i)] = v; }
    std::vector<UIVertex>& vertices() { return m_verts; }
    const std::vector<UIVertex>& vertices() const { return m_verts; }
    const std::vector<uint32_t>& indices() const { return m_indices; }
    std::vector<uint32_t>& indices() { return m_indices; }

private:
    std::vector<UIVertex> m_verts;
    std::vector<uint32_t> m_indices;
};

// Components on a graphic's object that edit its vertices before drawing (outlines, skews …).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Lets an object veto hits on itself and below (masks, canvas groups).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) = 0;
};

// Something drawn on a canvas. Subclasses fill OnPopulateMesh in local rectangle space.
class Graphic : public UIBehaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Extra margin around the rectangle for hits: left, bottom, right, top (positive shrinks).
    Vector4 raycastPadding{0, 0, 0, 0};
    // Null draws with the default interface material.
    std::shared_ptr<Material> material;

    Canvas* canvas() const;
    virtual std::shared_ptr<Texture> mainTexture() const;
    // The mesh to draw, rebuilt when something changed.
    const VertexHelper& GetMesh();
    void SetVerticesDirty() { m_verticesDirty = true; }
    void SetLayoutDirty();
    void SetAllDirty() {
        SetVerticesDirty();
        SetLayoutDirty();
    }
    // Whether the point hits this graphic (rectangle and filters); the caller checks activity.
    virtual bool Raycast(const Vector2& screenPoint, Camera* eventCamera);
    // Hit against the rectangle only.
    bool ContainsScreenPoint(const Vector2& screenPoint, Camera* eventCamera) const;

    // The tint a selectable or fade applies on top of `color` (the renderer colour).
    Color canvasRendererColor() const { return m_tint; }
    void SetCanvasRendererColor(const Color& c) { m_tint = c; }
    float GetAlpha() const { return m_tint.a; }
    void SetAlpha(float a) { m_tint.a = a; }
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Depth-first index in its canvas, set while batching (hit order).
    int depth() const { return m_depth; }
    void SetDepth(int d) { m_depth = d; }
    uint64_t meshVersion() const { return m_meshVersion; }
    // Box around the vertices of the last mesh, in local rectangle space (empty mesh: all zero).
    const Vector3& meshMin() const { return m_meshMin; }
    const Vector3& meshMax() const { return m_meshMax; }

    static const std::vector<Graphic*>& activeGraphics();
    static uint64_t globalVersion() { return s_globalVersion; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasPoll() override;
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Called by the poll: return true when public fields changed since the last mesh.
    virtual bool FieldsChanged() { return false; }
    // Whether the mesh made before a disable may be drawn again as it is: true when every input of
    // OnPopulateMesh is compared before drawing (rectangle, colour, FieldsChanged).
    virtual bool KeepsMeshWhileDisabled() const { return true; }

private:
    void AdvanceTween();
    // Something drawn changed: the interface version moves and this graphic's canvases re-batch.
    void Changed();

    VertexHelper m_mesh;
    bool m_verticesDirty = true;
    uint64_t m_rectVersion = 0;
    uint64_t m_meshVersion = 0;
    Vector3 m_meshMin{0, 0, 0}, m_meshMax{0, 0, 0};
    Color m_lastColor{-1, -1, -1, -1};   // as last meshed
    Color m_polledColor{-1, -1, -1, -1}; // as last seen by the poll
    Color m_tint{1, 1, 1, 1};
    int m_depth = 0;
    bool m_lastRaycastTarget = true;
    mutable Ref<Canvas> m_canvas;
    mutable uint64_t m_canvasVersion = 0;
    struct Tween {
        bool active = false;
        Color from, to;
        float duration = 0, elapsed = 0;
        bool unscaled = false;
        bool useAlpha = true, useRGB = true;
    } m_tween;
    static inline uint64_t s_globalVersion = 1;
};

} // namespace engine
