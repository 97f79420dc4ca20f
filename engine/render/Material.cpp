/*
 * Gives a material its starting shader and name, and unpacks the main texture's tiling, which
 * shares one vector: scale in x and y, offset in z and w.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> s) : shader(s ? std::move(s) : Shader::errorShader()) {
    name = shader->name();
}

Color Material::color() const {
    return HasProperty("_Color") ? GetColor("_Color") : Color(1, 1, 1, 1);
}

Vector2 Material::mainTextureScale() const {
    const Vector4 st = m_values.GetVector(ShaderProperty::ToID("_MainTex_ST"), {1, 1, 0, 0});
    return {st.x, st.y};
}

Vector2 Material::mainTextureOffset() const {
    const Vector4 st = m_values.GetVector(ShaderProperty::ToID("_MainTex_ST"), {1, 1, 0, 0});
    return {st.z, st.w};
}

// Reads the offset first, because the write replaces all four components of the shared vector.
void Material::SetMainTextureScale(const Vector2& s) {
    const Vector2 o = mainTextureOffset();
    SetVector("_MainTex_ST", {s.x, s.y, o.x, o.y});
}

void Material::SetMainTextureOffset(const Vector2& o) {
    const Vector2 s = mainTextureScale();
    SetVector("_MainTex_ST", {s.x, s.y, o.x, o.y});
}

} // namespace engine
