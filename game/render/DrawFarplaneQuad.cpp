/*
 * Records a single quad draw with the fog plane shader into a command buffer and attaches it to
 * the camera on this object while the component is enabled. Mesh and material are rebuilt on each
 * enable.
 */
#include "game/render/DrawFarplaneQuad.h"

#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace Grimward {

std::shared_ptr<Mesh> DrawFarplaneQuad::BuildQuad(float width, float height) {
    const float w = width / 2, h = height / 2;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "FarplaneQuad";
    // Order is bottom left, top left, bottom right, top right; the UVs and the triangle indices
    // below depend on it.
    mesh->SetVertices({{-w, -h, 0}, {-w, h, 0}, {w, -h, 0}, {w, h, 0}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    mesh->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    mesh->SetTriangles({0, 1, 2, 3, 2, 1});
    return mesh;
}

void DrawFarplaneQuad::OnEnable() {
    m_camera = GetComponent<Camera>();
    m_material = std::make_shared<Material>(Shader::Find("Hidden/FinalFogPlane"));
    m_mesh = BuildQuad(1, 1);
    // The buffer object outlives a disable, but OnDisable empties it, so the draw is recorded anew
    // without piling up.
    if (!m_buf) m_buf = std::make_shared<CommandBuffer>("Draw Backplane");
    m_buf->DrawMesh(m_mesh, Matrix4x4::identity, m_material);
    if (m_camera) m_camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, m_buf);
}

void DrawFarplaneQuad::OnDisable() {
    if (m_camera) m_camera->RemoveCommandBuffer(CameraEvent::AfterForwardOpaque, m_buf);
    if (m_buf) m_buf->Clear();
    m_mesh.reset();
    m_material.reset();
}

} // namespace Grimward
