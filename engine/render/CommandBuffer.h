/*
 * Declares a replayable list of rendering steps, so that work recorded in one place can run later
 * in the same order. The recording methods only append; Execute replays without consuming, and
 * Clear empties the list and releases the resources its closures hold.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

// A recorded list of rendering commands, executed at once (Graphics::ExecuteCommandBuffer) or by
// a camera at the event it is attached to.
class CommandBuffer {
public:
    explicit CommandBuffer(std::string bufferName = "") : name(std::move(bufferName)) {}
    std::string name;

    // Null target is the camera's / back buffer.
    void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
    void SetGlobalFloat(const std::string& prop, float v);
    void SetGlobalVector(const std::string& prop, const Vector4& v);
    void SetGlobalColor(const std::string& prop, const Color& c);
    void SetGlobalMatrix(const std::string& prop, const Matrix4x4& m);
    void SetGlobalTexture(const std::string& prop, std::shared_ptr<Texture> t);
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    // A negative pass draws each pass of the material's shader in turn.
    void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                  int submesh = 0, int pass = -1);
    void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
              std::shared_ptr<Material> material = nullptr, int pass = -1);

    void Clear() { m_commands.clear(); }
    int sizeInCommands() const { return int(m_commands.size()); }
    void Execute() const;

private:
    // Order matters: a command sees the target, matrices and global values set by those before it.
    std::vector<std::function<void()>> m_commands;
};

} // namespace engine
