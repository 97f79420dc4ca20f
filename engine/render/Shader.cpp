#include "engine/render/Shader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/render/GLMath.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Texture.h"
#include <epoxy/gl.h>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// Goes before the pass body in both stages, so a shader file uses these uniforms without declaring
// them; a second declaration of the same name can fail to compile. Uniforms a shader doesn't use
// are normally dropped by the linker and then don't show up in its uniform table.
const char* kPrelude = R"(
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _MatrixV;
uniform mat4 _MatrixP;
uniform mat4 _MatrixVP;
uniform vec4 _WorldSpaceCameraPos;
uniform vec4 _ProjectionParams;
uniform vec4 _ScreenParams;
uniform vec4 _Time;
uniform vec4 _MainTex_ST;
#define MAX_LIGHTS 8
uniform int _LightCount;
uniform vec4 _LightPosition[MAX_LIGHTS];
uniform vec4 _LightDirection[MAX_LIGHTS];
uniform vec4 _LightColor[MAX_LIGHTS];
uniform vec4 _LightParams[MAX_LIGHTS];
uniform vec4 _AmbientSky;
uniform vec4 _AmbientEquator;
uniform vec4 _AmbientGround;
uniform vec4 _FogColor;
uniform vec4 _FogParams;
)";

struct Globals {
    ShaderValues values;
    std::set<std::string> keywords;
    Globals() { SetDefaults(); }
    // Scene shaders multiply by the camera's exposure; neutral until a camera effect drives it.
    void SetDefaults() { values.Set(ShaderProperty::ToID("_Exposure"), Vector4(1, 1, 1, 1)); }
};
Globals& G() {
    static Globals g;
    return g;
}

// Remembers each full message for the life of the process, so a failure met again every frame is
// logged once, while a different message for the same shader still gets through.
void LogOnce(const std::string& message) {
    static std::unordered_set<std::string> seen;
    if (seen.insert(message).second) Debug::LogError(message);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative char values, which non-ASCII bytes
    // can be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Needs at least three words in w when a value is to count; Parse checks that. Unknown values
// differ by key: an unknown blend keeps the current mode, an unknown cull turns culling off, and
// an unknown ztest becomes LEqual.
void ApplyStatePragma(PassState& st, const std::vector<std::string>& w) {
    const std::string key = Lower(w[1]);
    const std::string val = w.size() > 2 ? Lower(w[2]) : "";
    if (key == "blend") {
        if (val == "off")
            st.blend = PassState::Blend::Off;
        else if (val == "alpha")
            st.blend = PassState::Blend::Alpha;
        else if (val == "additive" || val == "add")
            st.blend = PassState::Blend::Additive;
        else if (val == "premultiplied")
            st.blend = PassState::Blend::Premultiplied;
        else if (val == "multiply")
            st.blend = PassState::Blend::Multiply;
    } else if (key == "cull") {
        st.cull = val == "back"    ? PassState::Cull::Back
                  : val == "front" ? PassState::Cull::Front
                                   : PassState::Cull::Off;
    } else if (key == "zwrite") {
        st.zwrite = val != "off";
    } else if (key == "ztest") {
        if (val == "always")
            st.ztest = PassState::ZTest::Always;
        else if (val == "less")
            st.ztest = PassState::ZTest::Less;
        else if (val == "greater")
            st.ztest = PassState::ZTest::Greater;
        else if (val == "gequal")
            st.ztest = PassState::ZTest::GEqual;
        else if (val == "equal")
            st.ztest = PassState::ZTest::Equal;
        else
            st.ztest = PassState::ZTest::LEqual;
    } else if (key == "colormask") {
        // A switch for all channels together: "0" and "off" stop colour writes, and anything else,
        // such as "RGB", allows them.
        st.colorMask = val != "0" && val != "off";
    }
}

bool IsStatePragma(const std::string& key) {
    const std::string k = Lower(key);
    return k == "blend" || k == "cull" || k == "zwrite" || k == "ztest" || k == "colormask";
}

// Returns 0 on failure, with the shader object already deleted and the driver's message in log; on
// success the caller owns the id.
unsigned CompileStage(GLenum type, const std::string& src, std::string& log) {
    const unsigned id = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(id, 1, &p, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[4096];
        glGetShaderInfoLog(id, sizeof buf, nullptr, buf);
        log = buf;
        glDeleteShader(id);
        return 0;
    }
    return id;
}

} // namespace

// --- loading --------------------------------------------------------------------------------------

std::shared_ptr<Shader> Shader::errorShader() {
    // Parsed on first use and kept for the whole process. Bind falls back to it for unsupported
    // shaders and failed variants, so its source relies on nothing beyond the prelude's matrices.
    static std::shared_ptr<Shader> s = [] {
        std::string err;
        auto sh =
            Parse("Hidden/InternalError",
                  "#ifdef VERTEX\nlayout(location = 0) in vec3 a_position;\n"
                  "void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }\n"
                  "#endif\n#ifdef FRAGMENT\nout vec4 o_color;\n"
                  "void main() { o_color = vec4(1.0, 0.0, 1.0, 1.0); }\n#endif\n",
                  err);
        return sh;
    }();
    return s;
}

namespace {
// The text of Shaders/<name>.glsl under the asset root; false when there is no such file.
bool ReadShaderFile(const std::string& name, std::string& text) {
    // Shader names are asset paths below Shaders/, confined to the asset root.
    if (!Resources::IsSafePath(name)) return false;
    const auto file = Resources::FindFile("Shaders/" + name, {".glsl"});
    if (file.empty()) return false;
    std::ifstream in(file);
    if (!in.is_open()) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}
} // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    static std::unordered_map<std::string, std::weak_ptr<Shader>> cache;
    if (auto it = cache.find(name); it != cache.end())
        if (auto s = it->second.lock()) {
            s->Refresh();
            return s;
        }
    std::shared_ptr<Shader> shader;
    std::string text;
    const bool found = ReadShaderFile(name, text);
    if (!found) {
        LogOnce("Shader \"" + name + "\" not found; drawing with the error shader");
    } else {
        std::string error;
        shader = Parse(name, text, error);
        if (!shader) LogOnce("Shader \"" + name + "\": " + error);
    }
    if (!shader) {
        std::string err;
        // Empty source skips the VERTEX check, so this Parse succeeds and gives one pass with an
        // empty body. That body is never compiled, as Bind turns to the error shader while
        // m_supported is false.
        shader = Parse(name, "", err);
        shader->m_supported = false;
        shader->m_fileMissing = !found;
        shader->m_rootGeneration = Resources::rootGeneration();
    }
    cache[name] = shader;
    return shader;
}

// Returns at once unless the file was missing and the asset root has changed since the last look,
// which keeps it cheap enough for Bind to call each time. The object is updated in place, so the
// pointers that materials hold stay valid.
void Shader::Refresh() {
    if (!m_fileMissing || m_rootGeneration == Resources::rootGeneration()) return;
    // Recorded before reading, so a file that is still missing is looked for once per root change
    // and not on every Bind.
    m_rootGeneration = Resources::rootGeneration();
    std::string text;
    if (!ReadShaderFile(m_name, text)) return;
    // Cleared before parsing: a file that exists but is broken is not parsed again on later calls,
    // and the shader stays unsupported.
    m_fileMissing = false;
    std::string error;
    auto loaded = Parse(m_name, text, error);
    if (!loaded) {
        LogOnce("Shader \"" + m_name + "\": " + error);
        return;
    }
    // Nothing was compiled for the stand-in: it drew with the error shader.
    m_supported = true;
    m_queue = loaded->m_queue;
    m_passes = std::move(loaded->m_passes);
    m_declared = std::move(loaded->m_declared);
    m_glGeneration = 0;
}

std::shared_ptr<Shader> Shader::FromSource(const std::string& name, const std::string& source) {
    std::string error;
    auto shader = Parse(name, source, error);
    if (!shader) {
        LogOnce("Shader \"" + name + "\": " + error);
        shader = Parse(name, "", error);
        shader->m_supported = false;
    }
    return shader;
}

std::shared_ptr<Shader> Shader::Parse(const std::string& name, const std::string& source,
                                      std::string& error) {
    auto shader = std::shared_ptr<Shader>(new Shader());
    shader->m_name = name;
    std::string common;
    PassState commonState;
    std::vector<Pass> passes;
    std::istringstream in(source);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        const auto w = Words(line);
        if (w.size() >= 2 && w[0] == "#pragma") {
            if (w[1] == "multi_compile" || w[1] == "shader_feature") {
                // Words made only of underscores stand for the variant with no keyword, so they
                // are not declared: "_ FOG" declares just FOG.
                for (size_t i = 2; i < w.size(); ++i)
                    if (w[i] != "_" && w[i].find_first_not_of('_') != std::string::npos)
                        shader->m_declared.insert(w[i]);
            } else if (w[1] == "pass") {
                // The pass starts from a copy of the common state and can then change its own.
                // Without a name it is called after its index, so the first is "0".
                passes.push_back({w.size() > 2 ? w[2] : std::to_string(passes.size()), "", commonState, {}});
            } else if (w[1] == "queue" && w.size() > 2) {
                const std::string q = Lower(w[2]);
                // Other words go through atoi: "2450" gives 2450, and a word that doesn't start
                // with a number gives 0.
                shader->m_queue = q == "transparent" ? 3000
                                  : q == "overlay"   ? 4000
                                  : q == "geometry"  ? 2000
                                                     : std::atoi(q.c_str());
            } else if (IsStatePragma(w[1]) && w.size() > 2) {
                // Before the first pass this sets the default that passes inherit; after it, only
                // the latest pass changes.
                ApplyStatePragma(passes.empty() ? commonState : passes.back().state, w);
            }
            // Keep line numbers in compiler messages meaningful.
            (passes.empty() ? common : passes.back().body) += "\n";
            continue;
        }
        (passes.empty() ? common : passes.back().body) += line + "\n";
    }
    if (passes.empty()) {
        passes.push_back({"0", common, commonState, {}});
    } else {
        // Declarations and helper functions from the common part have to come before the pass code
        // that uses them.
        for (auto& p : passes) p.body = common + p.body;
    }
    if (!source.empty() && source.find("VERTEX") == std::string::npos) {
        error = "no VERTEX section";
        return nullptr;
    }
    shader->m_passes = std::move(passes);
    return shader;
}

Shader::~Shader() {
    // Program ids mean something only in the context generation that made them; in a newer one the
    // same number could belong to another program.
    if (m_glGeneration != GraphicsDevice::generation() || !GraphicsDevice::hasGL()) return;
    for (auto& p : m_passes)
        for (auto& [key, prog] : p.variants)
            if (prog.id) glDeleteProgram(prog.id);
}

// Exact, case-sensitive match, where the first of two equal names wins. Bind treats the -1 for
// "not found" as pass 0.
int Shader::FindPass(std::string_view passName) const {
    for (size_t i = 0; i < m_passes.size(); ++i)
        if (m_passes[i].name == passName) return int(i);
    return -1;
}

// Builds one variant of a pass, taking the program from the cache or compiling and linking it,
// then lists its active uniforms. On failure the result has id 0, ok is false, and the objects
// made so far are deleted.
Shader::Program Shader::Compile(const Pass& pass, const std::string& variantKey, bool& ok) {
    GraphicsDevice::DriverScope driver;
    ok = false;
    Program prog;
    std::string defines;
    std::istringstream keys(variantKey);
    // The key "FOG SHADOWS " becomes "#define FOG 1" and "#define SHADOWS 1".
    for (std::string k; keys >> k;) defines += "#define " + k + " 1\n";
    // GLSL wants #version ahead of everything but comments and blank space, so the keyword defines
    // follow it.
    const std::string head = "#version 330 core\n" + defines;
    const std::string vertexSource = head + "#define VERTEX 1\n" + kPrelude + pass.body;
    const std::string fragmentSource = head + "#define FRAGMENT 1\n" + kPrelude + pass.body;
    // A program linked at an earlier start comes from the cache, ready; else it is compiled and kept.
    prog.id = ProgramCache::Load(vertexSource, fragmentSource);
    if (!prog.id) {
        std::string log;
        const unsigned vs = CompileStage(GL_VERTEX_SHADER, vertexSource, log);
        if (!vs) {
            LogOnce("Shader \"" + m_name + "\" vertex: " + log);
            return prog;
        }
        const unsigned fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, log);
        if (!fs) {
            glDeleteShader(vs);
            LogOnce("Shader \"" + m_name + "\" fragment: " + log);
            return prog;
        }
        prog.id = glCreateProgram();
        glAttachShader(prog.id, vs);
        glAttachShader(prog.id, fs);
        // Stays between attaching and linking, since program parameters that affect the link must
        // be set before glLinkProgram.
        ProgramCache::PrepareToKeep(prog.id);
        glLinkProgram(prog.id);
        // Attached shaders are only marked for deletion here; GL frees them together with the
        // program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(prog.id, GL_LINK_STATUS, &linked);
        if (!linked) {
            char buf[4096];
            glGetProgramInfoLog(prog.id, sizeof buf, nullptr, buf);
            LogOnce("Shader \"" + m_name + "\" link: " + buf);
            glDeleteProgram(prog.id);
            prog.id = 0;
            return prog;
        }
        ProgramCache::Keep(prog.id, vertexSource, fragmentSource);
    }
    GLint count = 0;
    glGetProgramiv(prog.id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    // glUniform1i writes to the program in use, so this one must be bound before the sampler units
    // are set.
    glUseProgram(prog.id);
    for (GLint i = 0; i < count; ++i) {
        char nameBuf[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(prog.id, GLuint(i), sizeof nameBuf, nullptr, &size, &type, nameBuf);
        std::string uname = nameBuf;
        // GL reports arrays as "_LightColor[0]"; the property id is made from "_LightColor", the
        // name used when setting values, while the location is looked up with the reported name.
        if (auto b = uname.find('['); b != std::string::npos) uname.resize(b);
        Uniform u{glGetUniformLocation(prog.id, nameBuf), type, size, ShaderProperty::ToID(uname), -1};
        if (type == GL_SAMPLER_2D) {
            // Units are numbered in the order GL lists the samplers, from 0 in each program;
            // uniforms of other types keep -1.
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        }
        prog.uniforms.push_back(u);
    }
    ok = true;
    return prog;
}

const Shader::Program* Shader::Bind(int pass, const std::set<std::string>& keywords) {
    if (!GraphicsDevice::hasGL()) return nullptr;
    Refresh();
    // The comparison with errorShader() keeps the error shader from falling back to itself without
    // end.
    if (!m_supported && this != errorShader().get()) return errorShader()->Bind(0, {});
    if (pass < 0 || pass >= int(m_passes.size())) pass = 0;
    if (m_glGeneration != GraphicsDevice::generation()) {
        // Forgotten without glDeleteProgram, as the ids belong to an earlier context generation.
        for (auto& p : m_passes) p.variants.clear();
        m_glGeneration = GraphicsDevice::generation();
    }
    // A std::set is sorted, so the key doesn't depend on the order in which keywords were enabled.
    // With A and B declared, enabled keywords {B, X, A} give "A B "; X is left out and causes no
    // extra variant.
    std::string key;
    for (const auto& k : keywords)
        if (m_declared.count(k)) key += k + " ";
    Pass& p = m_passes[size_t(pass)];
    auto it = p.variants.find(key);
    if (it == p.variants.end()) {
        bool ok = false;
        // A failed compile is stored too, with id 0, so it isn't tried again on each Bind.
        it = p.variants.emplace(key, Compile(p, key, ok)).first;
    }
    if (!it->second.id) return this == errorShader().get() ? nullptr : errorShader()->Bind(0, {});
    glUseProgram(it->second.id);
    // Map nodes don't move when other variants are added, so the pointer holds until the variants
    // are cleared or Refresh replaces the passes.
    return &it->second;
}

// --- globals ----------------------------------------------------------------------------------

ShaderValues& Shader::globals() {
    return G().values;
}
void Shader::SetGlobalFloat(std::string_view n, float v) {
    G().values.Set(ShaderProperty::ToID(n), v);
}
void Shader::SetGlobalVector(std::string_view n, const Vector4& v) {
    G().values.Set(ShaderProperty::ToID(n), v);
}
void Shader::SetGlobalColor(std::string_view n, const Color& v) {
    // Stored as a Vector4, so GetGlobalVector reads the same entry and a colour and a vector of
    // one name overwrite each other.
    G().values.Set(ShaderProperty::ToID(n), ToVector4(v));
}
void Shader::SetGlobalMatrix(std::string_view n, const Matrix4x4& v) {
    G().values.Set(ShaderProperty::ToID(n), v);
}
void Shader::SetGlobalTexture(std::string_view n, std::shared_ptr<Texture> v) {
    G().values.Set(ShaderProperty::ToID(n), std::move(v));
}
void Shader::SetGlobalVectorArray(std::string_view n, std::vector<Vector4> v) {
    G().values.Set(ShaderProperty::ToID(n), std::move(v));
}
void Shader::SetGlobalFloatArray(std::string_view n, std::vector<float> v) {
    G().values.Set(ShaderProperty::ToID(n), std::move(v));
}
float Shader::GetGlobalFloat(std::string_view n) {
    return G().values.GetFloat(ShaderProperty::ToID(n));
}
Vector4 Shader::GetGlobalVector(std::string_view n) {
    return G().values.GetVector(ShaderProperty::ToID(n));
}
Color Shader::GetGlobalColor(std::string_view n) {
    return ToColor(GetGlobalVector(n));
}
Matrix4x4 Shader::GetGlobalMatrix(std::string_view n) {
    return G().values.GetMatrix(ShaderProperty::ToID(n));
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view n) {
    return G().values.GetTexture(ShaderProperty::ToID(n));
}
void Shader::EnableKeyword(const std::string& k) {
    G().keywords.insert(k);
}
void Shader::DisableKeyword(const std::string& k) {
    G().keywords.erase(k);
}
bool Shader::IsKeywordEnabled(const std::string& k) {
    return G().keywords.count(k) != 0;
}
// A live reference: later EnableKeyword and DisableKeyword calls change the set the caller is
// looking at.
const std::set<std::string>& Shader::globalKeywords() {
    return G().keywords;
}
void Shader::ResetGlobals() {
    G().values.Clear();
    G().keywords.clear();
    // Has to follow Clear, which also drops _Exposure; scene shaders multiply by it and need the
    // neutral 1.
    G().SetDefaults();
}

} // namespace engine
