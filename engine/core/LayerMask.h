#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers (GameObject::layer), as physics queries and cameras take them.
// Layer names are a project-wide table: the built-in ones are named at start, the game names the rest.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }

    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one out of range.
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    static bool SetLayerName(int layer, std::string name);
};

} // namespace engine
