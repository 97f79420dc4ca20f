#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class Texture;
class ShaderValues;

// Immediate drawing on the current render target, used by cameras, command buffers, image
// effects and the interface renderer. Everything is a no-op on the null device.
class Graphics {
public:
    // Null selects the back buffer. The viewport covers the whole target.
    static void SetRenderTarget(RenderTexture* target);
    static RenderTexture* activeTarget() { return s_target; }
    static void SetViewport(const Rect& pixels);
    static void Clear(bool clearDepth, bool clearColor, const Color& color);
    // Limits the following draws and clears to a rectangle of the target, in pixels, until
    // DisableScissorRect.
    static void EnableScissorRect(const Rect& pixels);
    static void DisableScissorRect();

    // The view for the following draws; also sets the matching global matrices.
    static void SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection,
                                  const Vector3& cameraPosition);
    static const Matrix4x4& viewMatrix();
    static const Matrix4x4& projectionMatrix();

    // Draws one pass (or every pass when pass < 0) of the material now.
    static void DrawMeshNow(Mesh& mesh, const Matrix4x4& matrix, Material& material, int pass = -1,
                            const ShaderValues* overrides = nullptr);
    // Part of the index list only (batched interface geometry).
    static void DrawMeshRange(Mesh& mesh, const Matrix4x4& matrix, Material& material, int pass,
                              const ShaderValues* overrides, int firstIndex, int indexCount);
    // Queues a draw for the cameras rendered later this frame (camera null: every camera).
    static void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix,
                         std::shared_ptr<Material> material, int layer = 0, Camera* camera = nullptr);

    // Copies source into destination (null: the back buffer) through the material's pass, or a
    // plain copy; the material gets the source as "_MainTex".
    static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr,
                     int pass = -1);
    static void Blit(const std::shared_ptr<Texture>& source,
                     const std::shared_ptr<RenderTexture>& destination, Material* material = nullptr,
                     int pass = -1) {
        Blit(source.get(), destination.get(), material, pass);
    }

    // Queued DrawMesh calls, consumed by cameras.
    struct QueuedDraw {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 matrix;
        std::shared_ptr<Material> material;
        int layer;
        Camera* camera;
    };
    static const std::vector<QueuedDraw>& queuedDraws();
    static void ClearQueuedDraws();

private:
    static inline RenderTexture* s_target = nullptr;
};

} // namespace engine
