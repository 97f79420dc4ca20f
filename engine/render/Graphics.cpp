/*
 * Turns engine draw calls into OpenGL state changes and indexed draws. Immediate draws go through
 * DrawMeshRange, which for each pass binds a program, applies its fixed state, uploads uniforms
 * and issues the draw; Blit reuses that path with a unit quad. DrawMesh only queues, leaving the
 * list for others to read and clear. The current target, the view and projection matrices and the
 * queue are shared state, so the order of calls decides what a draw sees. Without a GL device the
 * GL work is skipped, while targets, matrices and the queue are still recorded.
 */
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include <algorithm>
#include <epoxy/gl.h>
#include <vector>

namespace engine {

namespace {
// Copies of the last matrices set, so the getters need not search the shader globals.
Matrix4x4 g_view = Matrix4x4::identity, g_proj = Matrix4x4::identity;
std::vector<Graphics::QueuedDraw> g_queue;

struct BuiltinIds {
    int objectToWorld = ShaderProperty::ToID("_ObjectToWorld");
    int worldToObject = ShaderProperty::ToID("_WorldToObject");
    int mainTex = ShaderProperty::ToID("_MainTex");
    int mainTexST = ShaderProperty::ToID("_MainTex_ST");
    int color = ShaderProperty::ToID("_Color");
};
// The ids are resolved once, on first use, rather than during static initialisation, whose order
// across source files is not defined.
const BuiltinIds& Ids() {
    static BuiltinIds ids;
    return ids;
}

// Sets blending, culling, depth and write masks on each call, so a pass does not inherit them from
// the one before.
void ApplyState(const PassState& st) {
    switch (st.blend) {
    case PassState::Blend::Off:
        glDisable(GL_BLEND);
        break;
    case PassState::Blend::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case PassState::Blend::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case PassState::Blend::Premultiplied:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case PassState::Blend::Multiply:
        glEnable(GL_BLEND);
        // The result is source times destination, so white leaves the picture as it was and black
        // darkens it fully.
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    }
    if (st.cull == PassState::Cull::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // Front faces wind clockwise on screen.
        glFrontFace(GL_CW);
        glCullFace(st.cull == PassState::Cull::Back ? GL_BACK : GL_FRONT);
    }
    // GL writes depth only while the depth test is enabled. A pass that ignores depth but writes
    // it therefore keeps the test on with GL_ALWAYS.
    if (st.ztest == PassState::ZTest::Always && !st.zwrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        GLenum f = GL_LEQUAL;
        switch (st.ztest) {
        case PassState::ZTest::Less:
            f = GL_LESS;
            break;
        case PassState::ZTest::Always:
            f = GL_ALWAYS;
            break;
        case PassState::ZTest::Greater:
            f = GL_GREATER;
            break;
        case PassState::ZTest::GEqual:
            f = GL_GEQUAL;
            break;
        case PassState::ZTest::Equal:
            f = GL_EQUAL;
            break;
        case PassState::ZTest::LEqual:
            break;
        }
        glDepthFunc(f);
    }
    glDepthMask(st.zwrite ? GL_TRUE : GL_FALSE);
    const GLboolean cm = st.colorMask ? GL_TRUE : GL_FALSE;
    glColorMask(cm, cm, cm, cm);
}

const ShaderValue* Lookup(int id, const ShaderValues* overrides, const ShaderValues& material) {
    // The nearest source wins: per-draw overrides, then the material, then the shader globals.
    // Null means nobody set the value, and UploadUniforms picks a default.
    if (overrides)
        if (const ShaderValue* v = overrides->Find(id)) return v;
    if (const ShaderValue* v = material.Find(id)) return v;
    return Shader::globals().Find(id);
}

void UploadUniforms(const Shader::Program& prog, const ShaderValues* overrides,
                    const ShaderValues& material) {
    const BuiltinIds& ids = Ids();
    for (const auto& u : prog.uniforms) {
        const ShaderValue* v = Lookup(u.property, overrides, material);
        switch (u.glType) {
        case GL_SAMPLER_2D: {
            std::shared_ptr<Texture> tex;
            if (v)
                if (auto t = std::get_if<std::shared_ptr<Texture>>(v)) tex = *t;
            // A value that is missing, null or not a texture samples as white, which leaves a
            // colour multiplied by it unchanged.
            if (!tex) tex = Texture2D::whiteTexture();
            // The unit is selected before GLTexture is called, because that call may bind the
            // texture itself while uploading, as the font atlas does, and would otherwise disturb
            // another unit.
            glActiveTexture(GL_TEXTURE0 + GLenum(u.unit));
            const unsigned name = tex->GLTexture();
            glBindTexture(GL_TEXTURE_2D, name);
            break;
        }
        case GL_FLOAT:
        case GL_INT:
        case GL_BOOL: {
            float f = 0;
            if (v) {
                if (auto p = std::get_if<float>(v))
                    f = *p;
                else if (auto vec = std::get_if<Vector4>(v))
                    f = vec->x;
                else if (auto arr = std::get_if<std::vector<float>>(v)) {
                    glUniform1fv(u.location, std::min<int>(u.size, int(arr->size())), arr->data());
                    break;
                }
            }
            if (u.glType == GL_FLOAT)
                glUniform1f(u.location, f);
            else
                glUniform1i(u.location, int(f));
            break;
        }
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4: {
            // Defaults for unset values: white for _Color, scale 1 and offset 0 for _MainTex_ST,
            // zero for the rest.
            Vector4 vec(0, 0, 0, 0);
            if (u.property == ids.color)
                vec = Vector4(1, 1, 1, 1);
            else if (u.property == ids.mainTexST)
                vec = Vector4(1, 1, 0, 0);
            if (v) {
                if (auto p = std::get_if<Vector4>(v))
                    vec = *p;
                else if (auto f = std::get_if<float>(v))
                    vec = Vector4(*f, *f, *f, *f);
                else if (auto arr = std::get_if<std::vector<Vector4>>(v)) {
                    // Clamped to both lengths: 10 values for a uniform array of 8 send 8, and 3
                    // values send 3, leaving the other elements as they were.
                    const int n = std::min<int>(u.size, int(arr->size()));
                    std::vector<float> flat(size_t(n) * 4);
                    for (int i = 0; i < n; ++i) {
                        flat[size_t(i) * 4] = (*arr)[size_t(i)].x;
                        flat[size_t(i) * 4 + 1] = (*arr)[size_t(i)].y;
                        flat[size_t(i) * 4 + 2] = (*arr)[size_t(i)].z;
                        flat[size_t(i) * 4 + 3] = (*arr)[size_t(i)].w;
                    }
                    if (u.glType == GL_FLOAT_VEC4) glUniform4fv(u.location, n, flat.data());
                    // Leaves the switch case, so the single vector below does not overwrite the
                    // array's first element.
                    break;
                }
            }
            if (u.glType == GL_FLOAT_VEC4)
                glUniform4f(u.location, vec.x, vec.y, vec.z, vec.w);
            else if (u.glType == GL_FLOAT_VEC3)
                glUniform3f(u.location, vec.x, vec.y, vec.z);
            else
                glUniform2f(u.location, vec.x, vec.y);
            break;
        }
        case GL_FLOAT_MAT4: {
            Matrix4x4 m = Matrix4x4::identity;
            if (v)
                if (auto p = std::get_if<Matrix4x4>(v)) m = *p;
            // No transpose is requested because the matrix is already stored by columns.
            glUniformMatrix4fv(u.location, 1, GL_FALSE, m.data());
            break;
        }
        default:
            break;
        }
    }
    // Later code that binds a texture without choosing a unit lands on unit 0.
    glActiveTexture(GL_TEXTURE0);
}

std::shared_ptr<Mesh> BlitQuad() {
    static std::shared_ptr<Mesh> quad = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "BlitQuad";
        m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        m->SetTriangles({0, 1, 2, 0, 2, 3});
        return m;
    }();
    return quad;
}
} // namespace

void Graphics::SetRenderTarget(RenderTexture* target) {
    // Recorded before the device check, so the current target can be read back on the null device
    // too.
    s_target = target;
    RenderTexture::active = target;
    if (!GraphicsDevice::hasGL()) return;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->GLFramebuffer());
        // A new target starts with a viewport over its full size; a smaller one has to be set
        // afterwards.
        glViewport(0, 0, target->width(), target->height());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, GraphicsDevice::backbufferFramebuffer());
        glViewport(0, 0, GraphicsDevice::backbufferWidth(), GraphicsDevice::backbufferHeight());
    }
}

void Graphics::SetViewport(const Rect& px) {
    if (!GraphicsDevice::hasGL()) return;
    glViewport(int(px.x), int(px.y), int(px.width), int(px.height));
}

void Graphics::EnableScissorRect(const Rect& px) {
    if (!GraphicsDevice::hasGL()) return;
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes with an error and keeps the old rectangle, so they become
    // zero, which clips everything.
    glScissor(int(px.x), int(px.y), std::max(0, int(px.width)), std::max(0, int(px.height)));
}

void Graphics::DisableScissorRect() {
    if (!GraphicsDevice::hasGL()) return;
    glDisable(GL_SCISSOR_TEST);
}

void Graphics::Clear(bool clearDepth, bool clearColor, const Color& color) {
    if (!GraphicsDevice::hasGL()) return;
    GLbitfield bits = 0;
    if (clearColor) {
        glClearColor(color.r, color.g, color.b, color.a);
        // glClear obeys the write masks, so a colour mask left off by an earlier pass would block
        // the clear. The depth mask below is opened for the same reason.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void Graphics::SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection, const Vector3& camPos) {
    g_view = view;
    g_proj = projection;
    Shader::SetGlobalMatrix("_MatrixV", view);
    Shader::SetGlobalMatrix("_MatrixP", projection);
    // Vectors are columns, so the view is applied first and stands on the right.
    Shader::SetGlobalMatrix("_MatrixVP", projection * view);
    Shader::SetGlobalVector("_WorldSpaceCameraPos", Vector4(camPos.x, camPos.y, camPos.z, 1));
}

const Matrix4x4& Graphics::viewMatrix() {
    return g_view;
}
const Matrix4x4& Graphics::projectionMatrix() {
    return g_proj;
}

void Graphics::DrawMeshNow(Mesh& mesh, const Matrix4x4& matrix, Material& material, int pass,
                           const ShaderValues* overrides) {
    // A count of -1 stands for everything from the first index to the end.
    DrawMeshRange(mesh, matrix, material, pass, overrides, 0, -1);
}

void Graphics::DrawMeshRange(Mesh& mesh, const Matrix4x4& matrix, Material& material, int pass,
                             const ShaderValues* overrides, int firstIndex, int indexCount) {
    if (!GraphicsDevice::hasGL() || !mesh.Bind()) return;
    // With 36 indices and a first index of 12, a negative count becomes 24.
    if (indexCount < 0) indexCount = mesh.indexCount() - firstIndex;
    if (indexCount <= 0 || firstIndex < 0 || firstIndex + indexCount > mesh.indexCount()) return;
    // Works on a copy, so the caller's overrides stay unchanged. The object matrices are set last
    // and replace any the caller supplied.
    ShaderValues perDraw;
    if (overrides) perDraw = *overrides;
    perDraw.Set(Ids().objectToWorld, matrix);
    perDraw.Set(Ids().worldToObject, matrix.inverse());
    Shader* shader = material.shader ? material.shader.get() : Shader::errorShader().get();
    shader->Refresh(); // before its passes are counted
    // The material's keywords are added to the global ones, and Bind receives the union for each
    // pass.
    std::set<std::string> keywords = Shader::globalKeywords();
    keywords.insert(material.shaderKeywords().begin(), material.shaderKeywords().end());
    // A negative pass runs all of them: with three passes the loop covers 0 to 2. Otherwise it
    // runs just the one given.
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? shader->passCount() - 1 : pass;
    // A negative determinant means the matrix mirrors: a scale of (-1, 1, 1) gives -1, while (-1,
    // -1, 1) gives 1 and keeps the winding.
    const bool mirrored = matrix.determinant() < 0;
    for (int p = first; p <= last; ++p) {
        const Shader::Program* prog = shader->Bind(p, keywords);
        if (!prog) continue;
        PassState state = shader->isSupported() ? shader->passState(p) : PassState{};
        // A mirroring matrix turns the winding over: the culled side turns with it.
        if (mirrored && state.cull != PassState::Cull::Off)
            state.cull = state.cull == PassState::Cull::Back ? PassState::Cull::Front : PassState::Cull::Back;
        ApplyState(state);
        UploadUniforms(*prog, &perDraw, material.values());
        // Binding the program and uploading textures run GL calls of their own, so the mesh is
        // bound again right before its draw.
        mesh.Bind();
        GraphicsDevice::DriverScope driver; // the driver compiles state variants lazily
        const GLenum mode = mesh.topology() == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
        // With an index buffer bound, the last argument is a byte offset: first index 12 starts at
        // 12 * 4 = 48.
        glDrawElements(mode, indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(uintptr_t(firstIndex) * sizeof(uint32_t)));
        ++GraphicsDevice::drawCalls;
    }
}

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix,
                        std::shared_ptr<Material> material, int layer, Camera* camera) {
    if (!mesh || !material) return;
    // The matrix is copied now, so later movement does not affect the queued draw. The mesh and
    // material are kept alive until ClearQueuedDraws, but the camera is a plain pointer that the
    // queue does not own.
    g_queue.push_back({std::move(mesh), matrix, std::move(material), layer, camera});
}

const std::vector<Graphics::QueuedDraw>& Graphics::queuedDraws() {
    return g_queue;
}
void Graphics::ClearQueuedDraws() {
    g_queue.clear();
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    if (!GraphicsDevice::hasGL()) return;
    // Created on the first call that has a GL device, then reused whenever no material is given.
    static Material copy(Shader::Find("Hidden/BlitCopy"));
    Material& mat = material ? *material : copy;
    // Remembered so that a blit in the middle of a camera's drawing returns to the same target.
    RenderTexture* previous = s_target;
    SetRenderTarget(destination);
    // Overrides win over globals in Lookup, so the source texture and the unit projection apply to
    // this draw alone and the camera's matrices stay in place.
    ShaderValues values;
    if (source) {
        if (auto* rt = dynamic_cast<RenderTexture*>(source)) rt->Resolve();
        // Non-owning handle: the caller keeps the source alive for the call.
        values.Set(Ids().mainTex, std::shared_ptr<Texture>(std::shared_ptr<Texture>(), source));
    }
    // Blit shaders place the unit quad themselves; these keep shaders that use the usual
    // matrices working too.
    values.Set(ShaderProperty::ToID("_MatrixVP"), Matrix4x4::Ortho(0, 1, 0, 1, -1, 1));
    glDisable(GL_DEPTH_TEST);
    DrawMeshNow(*BlitQuad(), Matrix4x4::identity, mat, pass, &values);
    glEnable(GL_DEPTH_TEST);
    SetRenderTarget(previous);
}

} // namespace engine
