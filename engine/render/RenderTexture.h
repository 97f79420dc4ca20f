#pragma once
#include "engine/render/Texture.h"
#include <cstdint>
#include <memory>

namespace engine {

enum class RenderTextureFormat { ARGB32, Depth, RHalf, ARGBHalf };

// An off-screen colour target with an optional depth buffer. With antiAliasing 8 drawing goes to a
// multisampled buffer that is resolved when the texture is sampled or read.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int depth() const { return m_depthBits; }
    RenderTextureFormat format() const { return m_format; }
    // Samples asked for; the device may give fewer (samplesInUse).
    int antiAliasing() const { return m_msaa; }
    int samplesInUse() const { return m_samples; }
    void SetAntiAliasing(int samples);
    // Game logic reads this texture's picture (pixels, a screen showing it): cameras drawing into it
    // render even on headless frames nobody looks at.
    bool readByGame = false;
    // Contents that are not cleared before drawing are expected to survive (no warning is raised).
    void MarkRestoreExpected() {}
    void Resize(int width, int height);

    bool Create();
    void Release();
    bool IsCreated() const;

    unsigned GLTexture() override;
    // Framebuffer to draw into (the multisampled one when antialiased).
    unsigned GLFramebuffer();
    // Resolves pending multisampled drawing into the sampled texture.
    void Resolve();

    // The current target of Graphics and Camera draws; null is the back buffer.
    static RenderTexture* active;

    // Pooled temporaries, reused when size, depth and format match.
    static std::shared_ptr<RenderTexture>
    GetTemporary(int width, int height, int depthBits = 0,
                 RenderTextureFormat format = RenderTextureFormat::ARGB32, int antiAliasing = 1);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
    static int temporaryPoolSize();
    // Targets given device memory since start (each Create that allocated), to check what is kept.
    static int64_t targetsMade();

private:
    void Destroy();
    int m_depthBits;
    RenderTextureFormat m_format;
    int m_msaa = 1, m_samples = 1;
    unsigned m_fbo = 0, m_depthRb = 0, m_msFbo = 0, m_msColor = 0, m_msDepth = 0;
    bool m_needsResolve = false;
};

} // namespace engine
