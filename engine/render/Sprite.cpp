/*
 * Builds sprites from a region of a texture and converts that region from pixels to texture
 * coordinates.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit, const Vector4& border) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    // A null texture gives a 1x1 rect. The size is read here, before the move below empties
    // `texture`.
    const Rect r(0, 0, texture ? float(texture->width()) : 1.0f, texture ? float(texture->height()) : 1.0f);
    return Create(std::move(texture), r);
}

Vector4 Sprite::uv() const {
    if (!texture) return {0, 0, 1, 1};
    const float w = float(texture->width()), h = float(texture->height());
    // A 32x32 rect at (64, 0) in a 128x64 texture gives (0.5, 0, 0.75, 0.5).
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

} // namespace engine
