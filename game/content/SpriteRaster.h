#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {
class Sprite;
}

namespace Grimward {

using namespace engine;

// A small coverage rasteriser for placeholder art: shapes in unit space (0..1, y up) are tested at
// 4x4 samples per pixel and blended over.
class SpriteRaster {
public:
    using Inside = std::function<bool(float x, float y)>;

    SpriteRaster(int width, int height);
    explicit SpriteRaster(int size) : SpriteRaster(size, size) {}

    void Fill(const Inside& inside, const Color& c);
    std::shared_ptr<Sprite> ToSprite(const Vector4& border = {0, 0, 0, 0}) const;

private:
    void Blend(int x, int y, const Color& c, float coverage);

    int m_w, m_h;
    std::vector<Color> m_pixels;
};

namespace Shapes {
SpriteRaster::Inside Circle(float cx, float cy, float r);
SpriteRaster::Inside Box(float x0, float y0, float x1, float y1);
SpriteRaster::Inside Polygon(std::vector<Vector2> pts);
} // namespace Shapes

} // namespace Grimward
