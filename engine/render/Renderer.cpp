/*
 * Keeps the process-wide list of enabled renderers, each renderer's material slots, and the world
 * bounds asked for in culling. OnEnable and OnDisable add and remove a renderer in the list that
 * activeRenderers hands out. Two parallel vectors hold the materials and a flag per slot telling
 * whether it already has its own copy, so a shared material is cloned once and then kept. bounds()
 * works from the MeshFilter's mesh and, for plain mesh renderers, goes through a cache keyed by
 * the renderer's address.
 */
#include "engine/render/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GLMath.h"
#include "engine/render/Mesh.h"
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {
std::vector<Renderer*>& Renderers() {
    static std::vector<Renderer*> r;
    return r;
}

// World bounds of plain mesh renderers, kept until the mesh or a transform up the chain changes:
// culling asks for them several times a frame (view, light, classification).
struct CachedBounds {
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    // Largest change stamp among the renderer's transform and its ancestors when the bounds were
    // computed.
    uint64_t stamp = 0;
    Bounds bounds;
};
std::unordered_map<const Renderer*, CachedBounds>& BoundsCache() {
    static std::unordered_map<const Renderer*, CachedBounds> cache;
    return cache;
}
} // namespace

const std::vector<Renderer*>& Renderer::activeRenderers() {
    return Renderers();
}

Renderer::~Renderer() {
    // The key is an address: a later renderer allocated at the same place would otherwise find
    // this entry.
    BoundsCache().erase(this);
    auto& r = Renderers();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Renderer::OnEnable() {
    Renderers().push_back(this);
}

void Renderer::OnDisable() {
    auto& r = Renderers();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(m));
        m_instanced.push_back(false);
    } else {
        m_materials[0] = std::move(m);
        // The new material is shared again, so the next material() call has to clone it.
        m_instanced[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    m_materials = std::move(m);
    m_instanced.assign(m_materials.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (m_materials.empty()) return nullptr;
    if (!m_instanced[0] && m_materials[0]) {
        auto copy = m_materials[0]->Clone();
        copy->name = m_materials[0]->name + " (Instance)";
        m_materials[0] = copy;
        m_instanced[0] = true;
    }
    return m_materials[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < m_materials.size(); ++i) {
        if (!m_instanced[i] && m_materials[i]) {
            auto copy = m_materials[i]->Clone();
            copy->name = m_materials[i]->name + " (Instance)";
            m_materials[i] = copy;
            m_instanced[i] = true;
        }
    }
    return m_materials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // Counts as this renderer's own copy, so material() returns this very object without cloning.
    if (!m_instanced.empty()) m_instanced[0] = true;
}

Matrix4x4 Renderer::RenderMatrix() const {
    return transform()->localToWorldMatrix();
}

Bounds Renderer::bounds() {
    Mesh* mesh = nullptr;
    if (auto* filter = GetComponent<MeshFilter>()) mesh = filter->sharedMesh.get();
    if (!mesh) return Bounds(transform()->position(), Vector3(0, 0, 0));
    // Stamps only grow: the largest one up the chain moves whenever any of those transforms does.
    CachedBounds* cached = nullptr;
    uint64_t stamp = 0;
    // Exact type only: a subclass may override RenderMatrix with something the transform stamps
    // don't follow.
    if (typeid(*this) == typeid(MeshRenderer)) {
        for (const Transform* t = transform(); t; t = t->parent()) stamp = std::max(stamp, t->changeStamp());
        cached = &BoundsCache()[this];
        if (cached->mesh == mesh && cached->meshVersion == mesh->version() && cached->stamp == stamp)
            return cached->bounds;
    }
    // Transform the local box's extents by the absolute matrix: exact for the box's corners.
    const glm::mat4 m = glmath::ToGlm(RenderMatrix());
    const Bounds& local = mesh->bounds();
    const glm::vec3 c = glm::vec3(m * glm::vec4(glmath::ToGlm(local.center), 1.0f));
    const glm::vec3 e = glmath::ToGlm(local.extents);
    glm::vec3 world(0);
    // m[column][row]: turned 90 degrees about z, extents (2, 1, 0) give x = 0*2 + 1*1 = 1 and y =
    // 1*2 + 0*1 = 2.
    for (int i = 0; i < 3; ++i)
        world[i] = std::abs(m[0][i]) * e.x + std::abs(m[1][i]) * e.y + std::abs(m[2][i]) * e.z;
    // Bounds is built from centre and full size, hence the doubled extents.
    const Bounds result(glmath::FromGlm(c), glmath::FromGlm(world * 2.0f));
    if (cached) *cached = {mesh, mesh->version(), stamp, result};
    return result;
}

Mesh* MeshRenderer::PrepareMesh(const Camera&) {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

} // namespace engine
