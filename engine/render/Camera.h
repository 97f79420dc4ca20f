#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class CommandBuffer;
class RenderTexture;
class Shader;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class CameraEvent { BeforeForwardOpaque, AfterForwardOpaque, AfterForwardAlpha, AfterEverything };

// Behaviours on a camera's object that take part in its rendering implement these.
class ICameraRenderHooks {
public:
    virtual ~ICameraRenderHooks() = default;
    virtual void OnPreCull() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
};

// An image effect: receives the camera's picture and writes the final one (Graphics::Blit).
// Several effects on one camera run in component order, each feeding the next.
class IImageEffect {
public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

class Camera : public Behaviour {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Rect rect{0, 0, 1, 1}; // viewport, normalised
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    int cullingMask = -1;
    float depth = 0;
    bool allowMSAA = true;
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return int(allCameras().size()); }
    // The camera being rendered right now (inside hooks and command buffers).
    static Camera* current;

    // Size of the target in pixels and the viewport within it.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }
    float aspect() const;
    void SetAspect(float a) { m_aspect = a; }
    void ResetAspect() { m_aspect = 0; }

    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { m_customProjection = false; }
    // World to view space; view space looks down -z, as GL expects.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    Vector3 WorldToScreenPoint(const Vector3& p) const;
    Vector3 WorldToViewportPoint(const Vector3& p) const;
    Vector3 ScreenToWorldPoint(const Vector3& p) const; // z: distance from the camera
    Vector3 ViewportToWorldPoint(const Vector3& p) const;
    Vector3 ScreenToViewportPoint(const Vector3& p) const;
    Vector3 ViewportToScreenPoint(const Vector3& p) const;
    Ray ScreenPointToRay(const Vector3& p) const;
    Ray ViewportPointToRay(const Vector3& p) const;

    std::array<Plane, 6> CalculateFrustumPlanes() const;
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

    // Renders now into targetTexture (or the back buffer).
    void Render();
    // Renders now with every object drawn by `shader` (pass 0) instead of its own.
    void RenderWithShader(std::shared_ptr<Shader> shader, const std::string& replacementTag = "");
    void SetReplacementShader(std::shared_ptr<Shader> shader, const std::string& replacementTag = "");
    void ResetReplacementShader() { m_replacement.reset(); }

    void AddCommandBuffer(CameraEvent evt, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent evt, const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveCommandBuffers(CameraEvent evt);
    void RemoveAllCommandBuffers();
    std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent evt) const;

    // Drawn by this camera after its scene, before image effects (world-space canvases and the
    // like). Each entry is called with the camera; returns an id for removal.
    using DrawHook = std::function<void(Camera&)>;
    static int AddAfterSceneHook(DrawHook hook);
    static void RemoveAfterSceneHook(int id);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RenderScene(Shader* replacement);
    void RunCommandBuffers(CameraEvent evt);

    float m_aspect = 0;
    bool m_customProjection = false;
    Matrix4x4 m_projection = Matrix4x4::identity;
    std::shared_ptr<Shader> m_replacement;
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> m_buffers;
};

} // namespace engine
