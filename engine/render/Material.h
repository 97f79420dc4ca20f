/*
 * Holds a shader together with property values, keywords and an optional queue override. The typed
 * setters and getters turn a property name into an ID and go through one value store, so colours,
 * integers and the main-texture helpers are only views of vector, float and texture entries.
 * Keywords live apart in an ordered set.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// A declaration is enough here, since textures are only handled through shared pointers.
class Texture;

// A shader with its values and keywords. Copying a material (Clone or the copy constructor) gives
// an independent instance, as a renderer's per-object material is.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    // The copy gets its own values, keywords and queue override, but its shader pointer refers to
    // the same Shader object.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    std::shared_ptr<Shader> shader;
    // -1 takes the shader's queue.
    int renderQueueOverride = -1;
    // An override of 0 counts as set; only negative values fall through to the shader, and a
    // material whose public shader pointer was reset to null reports 2000.
    int renderQueue() const {
        return renderQueueOverride >= 0 ? renderQueueOverride : shader ? shader->renderQueue() : 2000;
    }

    void SetFloat(std::string_view prop, float v) { m_values.Set(ShaderProperty::ToID(prop), v); }
    // Integers are stored as floats, so they are exact only up to 2^24: 16777217 reads back as
    // 16777216.
    void SetInt(std::string_view prop, int v) { SetFloat(prop, float(v)); }
    void SetVector(std::string_view prop, const Vector4& v) { m_values.Set(ShaderProperty::ToID(prop), v); }
    // A colour occupies the same entry as a vector, so GetVector and GetColor on one name see the
    // same data.
    void SetColor(std::string_view prop, const Color& c) { SetVector(prop, ToVector4(c)); }
    void SetMatrix(std::string_view prop, const Matrix4x4& m) { m_values.Set(ShaderProperty::ToID(prop), m); }
    void SetTexture(std::string_view prop, std::shared_ptr<Texture> t) {
        m_values.Set(ShaderProperty::ToID(prop), std::move(t));
    }
    void SetVectorArray(std::string_view prop, std::vector<Vector4> v) {
        m_values.Set(ShaderProperty::ToID(prop), std::move(v));
    }
    float GetFloat(std::string_view prop) const { return m_values.GetFloat(ShaderProperty::ToID(prop)); }
    // The cast truncates towards zero, so a property set to 2.9 with SetFloat reads as 2.
    int GetInt(std::string_view prop) const { return int(GetFloat(prop)); }
    Vector4 GetVector(std::string_view prop) const { return m_values.GetVector(ShaderProperty::ToID(prop)); }
    Color GetColor(std::string_view prop) const { return ToColor(GetVector(prop)); }
    Matrix4x4 GetMatrix(std::string_view prop) const {
        return m_values.GetMatrix(ShaderProperty::ToID(prop));
    }
    std::shared_ptr<Texture> GetTexture(std::string_view prop) const {
        return m_values.GetTexture(ShaderProperty::ToID(prop));
    }
    bool HasProperty(std::string_view prop) const { return m_values.Has(ShaderProperty::ToID(prop)); }

    // "_Color" and "_MainTex" with its scale/offset "_MainTex_ST".
    Color color() const;
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureScale() const;
    Vector2 mainTextureOffset() const;
    void SetMainTextureScale(const Vector2& s);
    void SetMainTextureOffset(const Vector2& o);

    void EnableKeyword(const std::string& k) { m_keywords.insert(k); }
    void DisableKeyword(const std::string& k) { m_keywords.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return m_keywords.count(k) != 0; }
    const std::set<std::string>& shaderKeywords() const { return m_keywords; }

    const ShaderValues& values() const { return m_values; }
    int passCount() const { return shader ? shader->passCount() : 0; }

private:
    ShaderValues m_values;
    std::set<std::string> m_keywords;
};

} // namespace engine
