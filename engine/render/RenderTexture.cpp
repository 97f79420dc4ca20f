/*
 * Implements off-screen targets whose GL objects are made on first use. GLFramebuffer hands out
 * the surface to draw into and GLTexture the one to sample; with multisampling these differ, and a
 * flag set by the first makes the second average the samples across. GL names count only for the
 * device generation that made them, so a target rebuilds itself after the context is replaced.
 * GetTemporary and ReleaseTemporary recycle targets through a shared pool.
 */
#include "engine/render/RenderTexture.h"
#include "engine/render/GraphicsDevice.h"
#include <algorithm>
#include <cstdint>
#include <epoxy/gl.h>
#include <vector>

namespace engine {

// A plain pointer without ownership; the destructor clears it when the active target dies.
RenderTexture* RenderTexture::active = nullptr;

namespace {
int64_t s_targetsMade = 0;

// The pool holds a reference of its own, and entries are not removed here, so a released target
// stays alive for reuse.
struct PoolEntry {
    std::shared_ptr<RenderTexture> rt;
    bool inUse;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}

// Averages the samples of the multisampled colour into the bound target. The driver's own resolve
// (a framebuffer blit) compiles a shader of its own at every start; this program is compiled like
// the game's, through the driver's shader cache.
struct Resolver {
    GLuint program = 0, vao = 0;
    // Location of u_samples. GL silently ignores a uniform set at location -1.
    GLint samples = -1;
    uint64_t generation = 0;
};

GLuint CompileStage(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Builds the program once per device generation. The three vertices are (-1,-1), (3,-1) and
// (-1,3); the long edge passes through (1,1), so the whole viewport is covered. A stage that fails
// to compile shows up as a failed link, which leaves program at 0.
const Resolver& ResolveProgram() {
    static Resolver r;
    if (r.generation == GraphicsDevice::generation() && r.program) return r;
    // One triangle past the corners covers the target; each pixel reads its own samples.
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, "#version 330 core\n"
                                                     "void main() {\n"
                                                     "    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0,\n"
                                                     "                  gl_VertexID == 2 ? 3.0 : -1.0);\n"
                                                     "    gl_Position = vec4(p, 0.0, 1.0);\n"
                                                     "}\n");
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, "#version 330 core\n"
                                                       "uniform sampler2DMS u_source;\n"
                                                       "uniform int u_samples;\n"
                                                       "out vec4 o_color;\n"
                                                       "void main() {\n"
                                                       "    ivec2 p = ivec2(gl_FragCoord.xy);\n"
                                                       "    vec4 sum = vec4(0.0);\n"
                                                       "    for (int i = 0; i < u_samples; ++i)\n"
                                                       "        sum += texelFetch(u_source, p, i);\n"
                                                       "    o_color = sum / float(u_samples);\n"
                                                       "}\n");
    r.program = glCreateProgram();
    glAttachShader(r.program, vs);
    glAttachShader(r.program, fs);
    glLinkProgram(r.program);
    // Attached shaders are only marked for deletion and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(r.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(r.program);
        r.program = 0;
    }
    // u_source is left at its default of 0, which is why Resolve binds the samples on texture unit
    // 0.
    r.samples = r.program ? glGetUniformLocation(r.program, "u_samples") : -1;
    // The core profile refuses to draw without a vertex array bound, even when no attributes are
    // read.
    glGenVertexArrays(1, &r.vao);
    r.generation = GraphicsDevice::generation();
    return r;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : m_depthBits(depthBits), m_format(format) {
    // Sizes below 1 become 1. No GL call is made here, so a target can be constructed before there
    // is a context.
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_wrap = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    if (active == this) active = nullptr;
    Destroy();
}

void RenderTexture::SetAntiAliasing(int samples) {
    // Rounds down to 8, 4, 2 or 1: 6 gives 4, 16 gives 8, and 0 gives 1. This is the wish; Create
    // settles the real count in m_samples.
    samples = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
    if (samples == m_msaa) return;
    Release();
    m_msaa = samples;
}

void RenderTexture::Resize(int width, int height) {
    // Drops the GL objects even if the size is unchanged, so the contents are lost and the next
    // use creates them anew.
    Release();
    m_width = std::max(1, width);
    m_height = std::max(1, height);
}

bool RenderTexture::IsCreated() const {
    return m_fbo && m_glGeneration == GraphicsDevice::generation();
}

void RenderTexture::Destroy() {
    // Names from an earlier generation are forgotten without being deleted, because the same
    // numbers may now belong to other objects in the new context.
    if (m_glGeneration == GraphicsDevice::generation() && GraphicsDevice::hasGL()) {
        if (m_tex) glDeleteTextures(1, &m_tex);
        if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
        if (m_depthRb) glDeleteRenderbuffers(1, &m_depthRb);
        if (m_msFbo) glDeleteFramebuffers(1, &m_msFbo);
        if (m_msColor) glDeleteTextures(1, &m_msColor);
        if (m_msDepth) glDeleteRenderbuffers(1, &m_msDepth);
    }
    m_tex = m_fbo = m_depthRb = m_msFbo = m_msColor = m_msDepth = 0;
    // The next texture object starts with GL's default sampling, so the settings have to be
    // applied again.
    m_samplerDirty = true;
}

void RenderTexture::Release() {
    Destroy();
}

// Can be called before every use: a live target returns at once with its contents intact.
bool RenderTexture::Create() {
    if (!GraphicsDevice::hasGL()) return false;
    if (IsCreated()) return true;
    m_tex = m_fbo = m_depthRb = m_msFbo = m_msColor = m_msDepth = 0;
    // Set before anything is generated, since Destroy deletes only names of the current generation
    // and cleans up below when the framebuffer is incomplete.
    m_glGeneration = GraphicsDevice::generation();
    GLint prevFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);

    // The defaults serve plain colour; the half-float RGBA case keeps GL_RGBA as its transfer
    // format. No pixels are uploaded, but the format and type must still suit the internal format.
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
        // A depth target has no colour attachment, and GL 3.3 reports the framebuffer as
        // incomplete if the draw or read buffer names a missing one.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_tex, 0);
        // With several samples, depth belongs to the multisampled framebuffer below; this one then
        // only receives the averaged colour.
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
        // A texture, not a renderbuffer: the resolve reads its samples.
        glGenTextures(1, &m_msColor);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, m_msColor);
        // GL_TRUE asks for fixed sample locations, which GL requires of a multisampled texture
        // that shares a framebuffer with a renderbuffer, here the depth.
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, m_samples, internal, m_width, m_height, GL_TRUE);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, m_msColor, 0);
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
    if (complete) ++s_targetsMade;
    return complete;
}

// Without a usable target the caller gets the backbuffer, so drawing still has somewhere to go.
unsigned RenderTexture::GLFramebuffer() {
    if (!Create()) return GraphicsDevice::backbufferFramebuffer();
    if (m_msFbo) {
        // Set when the framebuffer is handed out, not when something is drawn. Ask for it again
        // before each round of drawing, or later changes will not reach the texture.
        m_needsResolve = true;
        return m_msFbo;
    }
    return m_fbo;
}

void RenderTexture::Resolve() {
    if (!m_needsResolve || !IsCreated()) return;
    m_needsResolve = false;
    const Resolver& resolver = ResolveProgram();
    if (!resolver.program) {
        // Without the program (a driver that refuses it), the driver's own resolve.
        GLint draw = 0, read = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
        // Source and destination rectangles are equal, as GL demands when resolving samples by a
        // blit.
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
        return;
    }
    // Whatever the caller had bound and enabled is as it was afterwards.
    GLint draw = 0, program = 0, vao = 0, unit = 0, bound = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    // Blending would mix the average with old pixels, and a scissor would leave part of the target
    // untouched.
    const GLenum caps[] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};
    GLboolean enabled[4];
    for (int i = 0; i < 4; ++i) {
        enabled[i] = glIsEnabled(caps[i]);
        glDisable(caps[i]);
    }
    glActiveTexture(GL_TEXTURE0);
    // Texture bindings belong to a unit, so this is read after switching to unit 0, while the
    // caller's unit was saved before the switch.
    glGetIntegerv(GL_TEXTURE_BINDING_2D_MULTISAMPLE, &bound);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_width, m_height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(resolver.program);
    glUniform1i(resolver.samples, m_samples);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, m_msColor);
    glBindVertexArray(resolver.vao);
    // No buffers are involved: the vertex shader derives the corners from gl_VertexID.
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindVertexArray(GLuint(vao));
    // Must come before the unit is switched back, or the saved binding would land on the caller's
    // unit.
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, GLuint(bound));
    glActiveTexture(GLenum(unit));
    glUseProgram(GLuint(program));
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    for (int i = 0; i < 4; ++i)
        if (enabled[i]) glEnable(caps[i]);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
}

// Brings the texture up to date and leaves it bound to the active unit. Returns 0 when the target
// cannot be created.
unsigned RenderTexture::GLTexture() {
    if (!Create()) return 0;
    Resolve();
    glBindTexture(GL_TEXTURE_2D, m_tex);
    if (m_samplerDirty) ApplySampler(false);
    return m_tex;
}

// Reuses an idle target that matches in size, depth, format and sample count. Nothing is cleared,
// so the caller must not expect a blank picture, and the target stays taken until
// ReleaseTemporary.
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
    // Added as taken straight away, so a second request before the release gets a different
    // target.
    Pool().push_back({rt, true});
    return rt;
}

// Only marks the entry as idle; the GL objects are kept for the next match. A target that is not
// from the pool is ignored.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    for (auto& e : Pool())
        if (e.rt == rt) e.inUse = false;
}

int RenderTexture::temporaryPoolSize() {
    // Counts idle targets as well as those in use.
    return int(Pool().size());
}

int64_t RenderTexture::targetsMade() {
    // Goes up with each successful creation, so a target rebuilt after a resize counts again while
    // a reused one does not.
    return s_targetsMade;
}

} // namespace engine
