/*
 * Rendering calls are recorded as closures and replayed later in the order they were added.
 * Arguments are captured by value, so the shared pointers keep meshes, materials and textures
 * alive until the list is cleared or destroyed. Execute runs the closures against the shared state
 * of Graphics and Shader and leaves the list intact, so one buffer can be replayed many times.
 */
#include "engine/render/CommandBuffer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

void CommandBuffer::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
    m_commands.push_back([target] {
        // The target is chosen at replay: null resolves to the camera that is current when the
        // buffer runs, or to the back buffer without one.
        if (target) {
            Graphics::SetRenderTarget(target.get());
        } else if (Camera::current) {
            Graphics::SetRenderTarget(Camera::current->targetTexture.get());
            // Must follow SetRenderTarget, which resets the viewport to the whole target.
            Graphics::SetViewport(Camera::current->pixelRect());
        } else {
            Graphics::SetRenderTarget(nullptr);
        }
    });
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
    m_commands.push_back([=] { Graphics::Clear(clearDepth, clearColor, color); });
}

void CommandBuffer::SetGlobalFloat(const std::string& p, float v) {
    m_commands.push_back([=] { Shader::SetGlobalFloat(p, v); });
}
void CommandBuffer::SetGlobalVector(const std::string& p, const Vector4& v) {
    m_commands.push_back([=] { Shader::SetGlobalVector(p, v); });
}
void CommandBuffer::SetGlobalColor(const std::string& p, const Color& c) {
    m_commands.push_back([=] { Shader::SetGlobalColor(p, c); });
}
void CommandBuffer::SetGlobalMatrix(const std::string& p, const Matrix4x4& m) {
    m_commands.push_back([=] { Shader::SetGlobalMatrix(p, m); });
}
void CommandBuffer::SetGlobalTexture(const std::string& p, std::shared_ptr<Texture> t) {
    m_commands.push_back([=] { Shader::SetGlobalTexture(p, t); });
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    m_commands.push_back([=] {
        // The inverse view matrix holds the camera position in its last column: a view that
        // translates by (0, 0, -5) gives (0, 0, 5).
        const Matrix4x4 camToWorld = view.inverse();
        Graphics::SetViewProjection(view, projection,
                                    Vector3(camToWorld(0, 3), camToWorld(1, 3), camToWorld(2, 3)));
    });
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix,
                             std::shared_ptr<Material> material, int, int pass) {
    // Nulls are dropped while recording, so the closure can dereference both pointers at replay.
    if (!mesh || !material) return;
    m_commands.push_back([=] { Graphics::DrawMeshNow(*mesh, matrix, *material, pass); });
}

void CommandBuffer::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                         std::shared_ptr<Material> material, int pass) {
    m_commands.push_back([=] { Graphics::Blit(source.get(), destination.get(), material.get(), pass); });
}

void CommandBuffer::Execute() const {
    for (const auto& c : m_commands) c();
}

} // namespace engine
