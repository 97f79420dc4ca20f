#include "engine/render/RenderTexture.h"
#include "engine/render/GraphicsDevice.h"
#include <algorithm>
#include <epoxy/gl.h>
#include <vector>

namespace engine {

RenderTexture* RenderTexture::active = nullptr;

namespace {
struct PoolEntry {
    std::shared_ptr<RenderTexture> rt;
    bool inUse;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : m_depthBits(depthBits), m_format(format) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_wrap = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    if (active == this) active = nullptr;
    Destroy();
}

void RenderTexture::SetAntiAliasing(int samples) {
    samples = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
    if (samples == m_msaa) return;
    Release();
    m_msaa = samples;
}

void RenderTexture::Resize(int width, int height) {
    Release();
    m_width = std::max(1, width);
    m_height = std::max(1, height);
}

bool RenderTexture::IsCreated() const {
    return m_fbo && m_glGeneration == GraphicsDevice::generation();
}

void RenderTexture::Destroy() {
    if (m_glGeneration == GraphicsDevice::generation() && GraphicsDevice::hasGL()) {
        if (m_tex) glDeleteTextures(1, &m_tex);
        if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
        if (m_depthRb) glDeleteRenderbuffers(1, &m_depthRb);
        if (m_msFbo) glDeleteFramebuffers(1, &m_msFbo);
        if (m_msColor) glDeleteRenderbuffers(1, &m_msColor);
        if (m_msDepth) glDeleteRenderbuffers(1, &m_msDepth);
    }
    m_tex = m_fbo = m_depthRb = m_msFbo = m_msColor = m_msDepth = 0;
    m_samplerDirty = true;
}

void RenderTexture::Release() {
    Destroy();
}

bool RenderTexture::Create() {
    if (!GraphicsDevice::hasGL()) return false;
    if (IsCreated()) return true;
    m_tex = m_fbo = m_depthRb = m_msFbo = m_msColor = m_msDepth = 0;
    m_glGeneration = GraphicsDevice::generation();
    GLint prevFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);

    GLenum internal = GL_RGBA8, fmt = GL_RGBA, type = GL_UNSIGNED_BYTE;
    if (m_format == RenderTextureFormat::RHalf) internal = GL_R16F, fmt = GL_RED, type = GL_HALF_FLOAT;
    if (m_format == RenderTextureFormat::ARGBHalf) internal = GL_RGBA16F, type = GL_HALF_FLOAT;
    if (m_format == RenderTextureFormat::Depth)
        internal = GL_DEPTH_COMPONENT24, fmt = GL_DEPTH_COMPONENT, type = GL_UNSIGNED_INT;

    if (m_msaa > 1 && m_format != RenderTextureFormat::Depth) {
        // Drivers cap the sample count (llvmpipe at 4): ask for what the device can do.
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        m_samples = std::max(1, std::min(m_msaa, int(maxSamples)));
    } else {
        m_samples = 1;
    }
    glGenTextures(1, &m_tex);
    glBindTexture(GL_TEXTURE_2D, m_tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), m_width, m_height, 0, fmt, type, nullptr);
    ApplySampler(false);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    if (m_format == RenderTextureFormat::Depth) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_tex, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_tex, 0);
        if (m_depthBits > 0 && m_samples == 1) {
            glGenRenderbuffers(1, &m_depthRb);
            glBindRenderbuffer(GL_RENDERBUFFER, m_depthRb);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      m_depthRb);
        }
    }
    if (m_samples > 1) {
        glGenFramebuffers(1, &m_msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_msFbo);
        glGenRenderbuffers(1, &m_msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, internal, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msColor);
        if (m_depthBits > 0) {
            glGenRenderbuffers(1, &m_msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, m_msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_DEPTH24_STENCIL8, m_width,
                                             m_height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      m_msDepth);
        }
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prevFbo));
    if (!complete) Destroy();
    return complete;
}

unsigned RenderTexture::GLFramebuffer() {
    if (!Create()) return GraphicsDevice::backbufferFramebuffer();
    if (m_msFbo) {
        m_needsResolve = true;
        return m_msFbo;
    }
    return m_fbo;
}

void RenderTexture::Resolve() {
    if (!m_needsResolve || !IsCreated()) return;
    GLint prevDraw = 0, prevRead = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prevDraw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prevRead);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(prevDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(prevRead));
    m_needsResolve = false;
}

unsigned RenderTexture::GLTexture() {
    if (!Create()) return 0;
    Resolve();
    glBindTexture(GL_TEXTURE_2D, m_tex);
    if (m_samplerDirty) ApplySampler(false);
    return m_tex;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                                           RenderTextureFormat format, int antiAliasing) {
    for (auto& e : Pool()) {
        if (!e.inUse && e.rt->width() == width && e.rt->height() == height && e.rt->depth() == depthBits &&
            e.rt->format() == format && e.rt->antiAliasing() == std::max(1, antiAliasing)) {
            e.inUse = true;
            return e.rt;
        }
    }
    auto rt = std::make_shared<RenderTexture>(width, height, depthBits, format);
    rt->name = "TempBuffer";
    rt->SetAntiAliasing(antiAliasing);
    Pool().push_back({rt, true});
    return rt;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    for (auto& e : Pool())
        if (e.rt == rt) e.inUse = false;
}

int RenderTexture::temporaryPoolSize() {
    return int(Pool().size());
}

} // namespace engine
