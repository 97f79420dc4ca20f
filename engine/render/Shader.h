#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderProperty.h"
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// Fixed-function state a pass asks for through "#pragma" lines.
struct PassState {
    enum class Blend { Off, Alpha, Additive, Premultiplied, Multiply };
    enum class Cull { Off, Back, Front };
    enum class ZTest { LEqual, Less, Always, Greater, GEqual, Equal };
    Blend blend = Blend::Off;
    Cull cull = Cull::Off;
    ZTest ztest = ZTest::LEqual;
    bool zwrite = true;
    bool colorMask = true;
};

// A GLSL program family loaded by name from assets/Shaders/<name>.glsl. A file holds one or more
// passes ("#pragma pass NAME"), each with VERTEX and FRAGMENT sections, and declares keyword
// variants with "#pragma multi_compile _ KEY1 KEY2"; variants are compiled on first use. The
// engine prepends the shared uniforms (matrices, lights, ambient, fog).
class Shader {
public:
    // Missing or broken shaders log once and come back as the magenta error shader under the
    // requested name, with isSupported() false.
    static std::shared_ptr<Shader> Find(const std::string& name);
    static std::shared_ptr<Shader> FromSource(const std::string& name, const std::string& source);
    static std::shared_ptr<Shader> errorShader();

    // A shader whose file was missing is looked for again, in place, once the asset root has changed:
    // materials made meanwhile (the game keeps some for the whole process) then draw with the file.
    void Refresh();

    const std::string& name() const { return m_name; }
    bool isSupported() const { return m_supported; }
    int renderQueue() const { return m_queue; }
    int passCount() const { return int(m_passes.size()); }
    int FindPass(std::string_view passName) const;
    const PassState& passState(int pass) const { return m_passes[size_t(pass)].state; }
    // Keywords the file declares; others are ignored when choosing a variant.
    const std::set<std::string>& declaredKeywords() const { return m_declared; }

    // Binds the program of `pass` for the given enabled keywords; returns its uniform table or
    // null on the null device or on a compile error (the error shader is then used).
    struct Uniform {
        int location;
        unsigned glType;
        int size;
        int property;
        int unit; // texture unit for samplers
    };
    struct Program {
        unsigned id = 0;
        std::vector<Uniform> uniforms;
    };
    const Program* Bind(int pass, const std::set<std::string>& keywords);

    // --- global shader state (read back by the CPU as well) ---
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalFloat(name, float(value)); }
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value);
    static void SetGlobalVectorArray(std::string_view name, std::vector<Vector4> values);
    static void SetGlobalFloatArray(std::string_view name, std::vector<float> values);
    static float GetGlobalFloat(std::string_view name);
    static int GetGlobalInt(std::string_view name) { return int(GetGlobalFloat(name)); }
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
    static const std::set<std::string>& globalKeywords();
    static ShaderValues& globals();
    static int PropertyToID(std::string_view name) { return ShaderProperty::ToID(name); }
    // Clears the global values and keywords (tests, scene resets).
    static void ResetGlobals();

    ~Shader();

private:
    struct Pass {
        std::string name;
        std::string body;
        PassState state;
        std::map<std::string, Program> variants;
    };
    static std::shared_ptr<Shader> Parse(const std::string& name, const std::string& source,
                                         std::string& error);
    Program Compile(const Pass& pass, const std::string& variantKey, bool& ok);

    std::string m_name;
    bool m_supported = true;
    bool m_fileMissing = false;
    uint64_t m_rootGeneration = 0;
    int m_queue = 2000;
    std::vector<Pass> m_passes;
    std::set<std::string> m_declared;
    uint64_t m_glGeneration = 0;
};

} // namespace engine
