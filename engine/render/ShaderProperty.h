/*
 * Holds shader parameter values of mixed types in a map keyed by integer property id. A caller
 * turns a name into an id once through ToID, then stores and looks up values by that id alone. The
 * inline helpers at the end carry colours into and out of Vector4, the form in which the variant
 * can hold them.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Texture;

// One value of a material or of the global shader state.
using ShaderValue = std::variant<float, Vector4, Matrix4x4, std::shared_ptr<Texture>, std::vector<Vector4>,
                                 std::vector<float>>;

// Property names interned to small ids, so per-draw lookups are integer hashes.
class ShaderProperty {
public:
    static int ToID(std::string_view name);
    static const std::string& Name(int id);
};

class ShaderValues {
public:
    void Set(int id, ShaderValue value) { m_values[id] = std::move(value); }
    // The pointer goes straight into the map: it survives adding other ids, but removing this id
    // or calling Clear leaves it dangling.
    const ShaderValue* Find(int id) const {
        auto it = m_values.find(id);
        return it == m_values.end() ? nullptr : &it->second;
    }
    void Remove(int id) { m_values.erase(id); }
    void Clear() { m_values.clear(); }
    bool Has(int id) const { return m_values.count(id) != 0; }

    float GetFloat(int id, float fallback = 0) const;
    Vector4 GetVector(int id, const Vector4& fallback = {0, 0, 0, 0}) const;
    Matrix4x4 GetMatrix(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;

    const std::unordered_map<int, ShaderValue>& all() const { return m_values; }

private:
    std::unordered_map<int, ShaderValue> m_values;
};

inline Vector4 ToVector4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
inline Color ToColor(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

} // namespace engine
