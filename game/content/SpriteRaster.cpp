/*
 * Turns recorded shape fills into antialiased pixels and wraps them in a sprite. Fill only stores
 * a shape and its colour; Pixels later replays the layers in that order, with Paint measuring how
 * much of each pixel a shape covers and Blend laying the colour over what is there. ToSprite hands
 * the texture a copy of the raster to draw from on demand. The functions in Shapes supply the
 * point tests, along with the bounds and convexity that let Paint skip work.
 */
#include "game/content/SpriteRaster.h"

#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {

constexpr int kSamples = 4; // per pixel side

// Source-over blending with straight alpha, so the colour is divided by the resulting alpha.
// Half-transparent red over opaque blue gives an alpha of 1 and half of each colour.
void Blend(Color& d, const Color& c, float coverage) {
    const float a = c.a * coverage;
    const float outA = a + d.a * (1 - a);
    // With both layers fully transparent the divisions below would be by zero.
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

// The pixel range [first, last) of a unit-space interval, widened by a pixel so that rounding never
// drops a sample inside it.
void PixelSpan(float lo, float hi, int size, int& first, int& last) {
    // For 0.25 to 0.5 on 8 pixels this gives 1 to 5. Clamping lets shapes hang over the edge, and
    // one wholly outside yields an empty range.
    first = std::clamp(int(std::floor(lo * float(size))) - 1, 0, size);
    last = std::clamp(int(std::ceil(hi * float(size))) + 1, 0, size);
}

void Paint(std::vector<Color>& pixels, int w, int h, const SpriteRaster::Inside& inside, const Color& c) {
    int x0 = 0, x1 = w, y0 = 0, y1 = h;
    if (inside.bounded()) {
        PixelSpan(inside.bounds().x0, inside.bounds().x1, w, x0, x1);
        PixelSpan(inside.bounds().y0, inside.bounds().y1, h, y0, y1);
    }
    // Samples sit at the centres of a 4 by 4 grid in the pixel, at 0.125, 0.375, 0.625 and 0.875
    // of its side, then are scaled to unit space.
    auto sampleX = [w](int x, int s) { return (float(x) + (float(s) + 0.5f) / kSamples) / float(w); };
    auto sampleY = [h](int y, int s) { return (float(y) + (float(s) + 0.5f) / kSamples) / float(h); };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Every sample lies in the rectangle of the four outermost ones.
            if (inside.convex()) {
                const float xa = sampleX(x, 0), xb = sampleX(x, kSamples - 1);
                const float ya = sampleY(y, 0), yb = sampleY(y, kSamples - 1);
                if (inside(xa, ya) && inside(xb, ya) && inside(xa, yb) && inside(xb, yb)) {
                    Blend(pixels[size_t(y * w + x)], c, 1.0f);
                    // The pixel is finished; falling through would blend the colour a second time.
                    continue;
                }
            }
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(sampleX(x, sx), sampleY(y, sy))) ++hits;
            // Coverage is the share of the 16 samples that hit, so 8 hits halve the colour's
            // alpha.
            if (hits) Blend(pixels[size_t(y * w + x)], c, float(hits) / float(kSamples * kSamples));
        }
}

} // namespace

SpriteRaster::SpriteRaster(int width, int height) : m_w(width), m_h(height) {}

void SpriteRaster::Fill(const Inside& inside, const Color& c) {
    // An empty test, such as Polygon returns for no points, is dropped here because calling it in
    // Paint would throw.
    if (inside) m_layers.push_back({inside, c});
}

// Replays every layer on a transparent canvas at each call; nothing is cached.
std::vector<uint8_t> SpriteRaster::Pixels() const {
    std::vector<Color> pixels(size_t(m_w * m_h), Color(0, 0, 0, 0));
    for (const Layer& layer : m_layers) Paint(pixels, m_w, m_h, layer.inside, layer.color);
    std::vector<uint8_t> bytes(pixels.size() * 4);
    // Clamps before rounding so that the value fits a byte; 0.5 becomes 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < pixels.size(); ++i) {
        bytes[i * 4 + 0] = byte(pixels[i].r);
        bytes[i * 4 + 1] = byte(pixels[i].g);
        bytes[i * 4 + 2] = byte(pixels[i].b);
        bytes[i * 4 + 3] = byte(pixels[i].a);
    }
    return bytes;
}

std::shared_ptr<Sprite> SpriteRaster::ToSprite(const Vector4& border) const {
    auto texture = std::make_shared<Texture2D>(m_w, m_h);
    // Captures a copy, so the raster may go out of scope, and later fills do not reach this
    // sprite.
    texture->SetPixelSource([raster = *this](Texture2D& t) {
        const auto bytes = raster.Pixels();
        t.SetRawData(bytes.data(), bytes.size());
    });
    return Sprite::Create(texture, Rect(0, 0, float(m_w), float(m_h)), {0.5f, 0.5f}, 100, border);
}

namespace Shapes {

// Compares squared distances, which avoids a square root. Points exactly on the rim count as
// inside.
SpriteRaster::Inside Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
            {cx - r, cy - r, cx + r, cy + r},
            true};
}

SpriteRaster::Inside Box(float x0, float y0, float x1, float y1) {
    return {
        [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, {x0, y0, x1, y1}, true};
}

SpriteRaster::Inside Polygon(std::vector<Vector2> pts) {
    if (pts.empty()) return {};
    // Starts from the first point, not from zero, so the box stays tight around shapes away from
    // the origin.
    SpriteRaster::Inside::Box box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vector2& p : pts) {
        box.x0 = std::min(box.x0, p.x), box.x1 = std::max(box.x1, p.x);
        box.y0 = std::min(box.y0, p.y), box.y1 = std::max(box.y1, p.y);
    }
    // Convex when every turn goes the same way (a star's or an arrow's does not).
    bool left = false, right = false;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
        // Cross product of two successive edges: its sign tells the turn's direction. Points in a
        // straight line give zero and set neither flag.
        const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        left |= turn > 0;
        right |= turn < 0;
    }
    return {[pts = std::move(pts)](float x, float y) {
                // Counts the edges crossed on the way to the right; an odd number means inside.
                // From the centre of a square only the right edge is crossed. Horizontal edges
                // fail the first check, so the division never sees a zero height.
                bool in = false;
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                    if ((pts[i].y > y) != (pts[j].y > y) &&
                        x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                        in = !in;
                return in;
            },
            box, !(left && right)};
}

} // namespace Shapes

} // namespace Grimward
