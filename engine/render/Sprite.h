#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"
#include <memory>
#include <string>

namespace engine {

// A region of a texture with a nine-slice border (left, bottom, right, top in pixels) and a pivot
// (normalised, from the bottom-left).
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;      // in texture pixels, y up
    Vector4 border; // left, bottom, right, top
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          const Vector4& border = {0, 0, 0, 0});
    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    // Texture coordinates of `rect`: xMin, yMin, xMax, yMax.
    Vector4 uv() const;
};

} // namespace engine
