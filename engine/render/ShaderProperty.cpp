/*
 * Gives shader property names small integer ids and reads typed values back by id. ToID numbers
 * names in order of first use in one process-wide table, and Name goes the other way. The
 * ShaderValues getters return a fallback when the id is absent or holds an unsuitable type.
 */
#include "engine/render/ShaderProperty.h"
#include <deque>

namespace engine {

namespace {
struct Names {
    std::unordered_map<std::string, int, std::hash<std::string>> ids;
    // Indexed by id; a deque keeps references from Name valid as names are added.
    std::deque<std::string> names;
};
Names& Table() {
    static Names t;
    return t;
}
} // namespace

int ShaderProperty::ToID(std::string_view name) {
    Names& t = Table();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // Ids are dense and start at 0, and names are never removed, so an id stays valid.
    const int id = int(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& ShaderProperty::Name(int id) {
    static const std::string none;
    Names& t = Table();
    return id >= 0 && size_t(id) < t.names.size() ? t.names[size_t(id)] : none;
}

float ShaderValues::GetFloat(int id, float fallback) const {
    const ShaderValue* v = Find(id);
    if (!v) return fallback;
    if (auto f = std::get_if<float>(v)) return *f;
    // A vector (3, 4, 5, 6) read as a float gives 3.
    if (auto vec = std::get_if<Vector4>(v)) return vec->x;
    return fallback;
}

Vector4 ShaderValues::GetVector(int id, const Vector4& fallback) const {
    const ShaderValue* v = Find(id);
    if (!v) return fallback;
    if (auto vec = std::get_if<Vector4>(v)) return *vec;
    // A float 0.5 read as a vector gives (0.5, 0.5, 0.5, 0.5).
    if (auto f = std::get_if<float>(v)) return {*f, *f, *f, *f};
    return fallback;
}

Matrix4x4 ShaderValues::GetMatrix(int id) const {
    const ShaderValue* v = Find(id);
    if (v)
        if (auto m = std::get_if<Matrix4x4>(v)) return *m;
    return Matrix4x4::identity;
}

std::shared_ptr<Texture> ShaderValues::GetTexture(int id) const {
    const ShaderValue* v = Find(id);
    if (v)
        if (auto t = std::get_if<std::shared_ptr<Texture>>(v)) return *t;
    return nullptr;
}

} // namespace engine
