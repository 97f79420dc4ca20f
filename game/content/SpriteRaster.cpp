#include "game/content/SpriteRaster.h"

#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Grimward {

SpriteRaster::SpriteRaster(int width, int height)
    : m_w(width), m_h(height), m_pixels(size_t(width * height), Color(0, 0, 0, 0)) {}

void SpriteRaster::Fill(const Inside& inside, const Color& c) {
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside((float(x) + (float(sx) + 0.5f) / 4) / float(m_w),
                               (float(y) + (float(sy) + 0.5f) / 4) / float(m_h)))
                        ++hits;
            if (hits) Blend(x, y, c, float(hits) / 16.0f);
        }
}

std::shared_ptr<Sprite> SpriteRaster::ToSprite(const Vector4& border) const {
    auto texture = std::make_shared<Texture2D>(m_w, m_h);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) texture->SetPixel(x, y, m_pixels[size_t(y * m_w + x)]);
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, float(m_w), float(m_h)), {0.5f, 0.5f}, 100, border);
}

void SpriteRaster::Blend(int x, int y, const Color& c, float coverage) {
    Color& d = m_pixels[size_t(y * m_w + x)];
    const float a = c.a * coverage;
    const float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

namespace Shapes {

SpriteRaster::Inside Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

SpriteRaster::Inside Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

SpriteRaster::Inside Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                in = !in;
        return in;
    };
}

} // namespace Shapes

} // namespace Grimward
