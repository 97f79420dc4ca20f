#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include <memory>
#include <vector>

namespace engine {

class Camera;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Something a camera draws: a mesh per material slot with a world matrix. Subclasses supply the
// mesh (MeshRenderer from its MeshFilter; particle, trail and line renderers build their own each
// frame by overriding PrepareMesh and, for world-space geometry, RenderMatrix).
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // The shared materials: editing one changes every renderer that uses it.
    std::shared_ptr<Material> sharedMaterial() const {
        return m_materials.empty() ? nullptr : m_materials[0];
    }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // This renderer's own copy, made from the shared one on first access.
    std::shared_ptr<Material> material();
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterial(std::shared_ptr<Material> m);

    int sortingOrder = 0;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // World-space bounds of what is drawn.
    virtual Bounds bounds();
    // Last frame some camera drew it.
    bool isVisible() const { return m_visibleFrame >= 0 && m_visibleFrame + 1 >= s_frame; }

    // The mesh to draw this frame for `camera` (null: nothing).
    virtual Mesh* PrepareMesh(const Camera& camera) = 0;
    virtual Matrix4x4 RenderMatrix() const;

    static const std::vector<Renderer*>& activeRenderers();
    static void BeginFrame() { ++s_frame; }
    void MarkVisible() { m_visibleFrame = s_frame; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_instanced;
    long long m_visibleFrame = -1;
    static inline long long s_frame = 0;
};

class MeshFilter : public Behaviour {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::shared_ptr<Mesh> mesh() const { return sharedMesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

class MeshRenderer : public Renderer {
public:
    Mesh* PrepareMesh(const Camera& camera) override;
};

} // namespace engine
