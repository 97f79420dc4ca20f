#pragma once
#include <functional>
#include <memory>
#include <type_traits>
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
// 4x4 samples per pixel and blended over. Fills are recorded and drawn when the sprite's pixels are
// first needed, so art that is never shown is never drawn.
class SpriteRaster {
public:
    // A shape's test. The shapes below also know a box (unit space) that holds every point inside
    // and whether they are convex: a fill then tests only the pixels of that box, and a pixel whose
    // outermost samples are all inside a convex shape is covered without testing the rest.
    class Inside {
    public:
        struct Box {
            float x0, y0, x1, y1;
        };
        Inside() = default;
        // Any test of a point; its box is the whole raster.
        template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Inside> &&
                                                    std::is_invocable_r_v<bool, F&, float, float>>>
        Inside(F test) : m_test(std::move(test)) {}
        Inside(std::function<bool(float, float)> test, const Box& bounds, bool convex)
            : m_test(std::move(test)), m_bounds(bounds), m_bounded(true), m_convex(convex) {}

        bool operator()(float x, float y) const { return m_test(x, y); }
        explicit operator bool() const { return bool(m_test); }
        bool bounded() const { return m_bounded; }
        bool convex() const { return m_convex; }
        const Box& bounds() const { return m_bounds; }

    private:
        std::function<bool(float, float)> m_test;
        Box m_bounds{0, 0, 1, 1};
        bool m_bounded = false, m_convex = false;
    };

    SpriteRaster(int width, int height);
    explicit SpriteRaster(int size) : SpriteRaster(size, size) {}

    void Fill(const Inside& inside, const Color& c);
    // The sprite of the fills so far; its pixels are drawn on first need.
    std::shared_ptr<Sprite> ToSprite(const Vector4& border = {0, 0, 0, 0}) const;
    // Draws the fills so far into RGBA8 pixels, bottom row first.
    std::vector<uint8_t> Pixels() const;

    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    struct Layer {
        Inside inside;
        Color color;
    };

    int m_w, m_h;
    std::vector<Layer> m_layers;
};

namespace Shapes {
SpriteRaster::Inside Circle(float cx, float cy, float r);
SpriteRaster::Inside Box(float x0, float y0, float x1, float y1);
SpriteRaster::Inside Polygon(std::vector<Vector2> pts);
} // namespace Shapes

} // namespace Grimward
