/*
 * Builds the vertices for sprite images and raw-texture images, and works out the sizes a sprite
 * asks of the layout system. The public fields have no setters, so FieldsChanged compares them
 * with the values kept from the last comparison. OnPopulateMesh then picks a mesh builder by type,
 * after DrawingRect has fitted the rectangle to the sprite's aspect. Borders and preferred sizes
 * start as sprite pixels and pass through pixelsPerUnit, so they follow both the sprite and the
 * canvas. The builders append to the helper they are given and do not clear it.
 */
#include "engine/ui/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// A missing sprite and a sprite without a texture both fall back to the white texture.
std::shared_ptr<Texture> Image::mainTexture() const {
    auto s = activeSprite();
    if (s && s->texture) return s->texture;
    return Texture2D::whiteTexture();
}

// Gives the number of sprite pixels in one canvas unit, so callers divide by it. A sprite at 200
// on a canvas at 100 gives 2, and 64 pixels then span 32 units. Without a sprite or a canvas, 100
// takes the place of its value.
float Image::pixelsPerUnit() const {
    auto s = activeSprite();
    const float spritePpu = s ? s->pixelsPerUnit : 100;
    Canvas* c = canvas();
    const float refPpu = c ? c->referencePixelsPerUnit : 100;
    return spritePpu / refPpu * pixelsPerUnitMultiplier;
}

// Sliced and tiled images ask only for their left and right borders, since the middle can take any
// width. Borders of 12 and 8 pixels at 2 pixels per unit give 10.
float Image::preferredWidth() const {
    auto s = activeSprite();
    if (!s) return 0;
    if (type == Type::Sliced || type == Type::Tiled) return (s->border.x + s->border.z) / pixelsPerUnit();
    return s->rect.width / pixelsPerUnit();
}

// Same rule as preferredWidth, with border.y and border.w as the vertical pair.
float Image::preferredHeight() const {
    auto s = activeSprite();
    if (!s) return 0;
    if (type == Type::Sliced || type == Type::Tiled) return (s->border.y + s->border.w) / pixelsPerUnit();
    return s->rect.height / pixelsPerUnit();
}

void Image::SetNativeSize() {
    auto s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // With both anchors on one point, the size delta is the size itself and no longer depends on
    // the parent's size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(s->rect.width / pixelsPerUnit(), s->rect.height / pixelsPerUnit()));
    SetAllDirty();
}

// Stores a difference as soon as it is found, so one change is reported once and a second call
// returns false. A new field that affects the mesh must also join Snapshot, or edits to it go
// unnoticed here.
bool Image::FieldsChanged() {
    const Snapshot now{activeSprite().get(), type,          preserveAspect,
                       fillCenter,           fillClockwise, fillMethod,
                       fillAmount,           fillOrigin,    pixelsPerUnitMultiplier};
    if (now == m_last) return false;
    m_last = now;
    return true;
}

// Shrinks one side to match the sprite's ratio and shares out the spare space by the pivot. A 2:1
// sprite in a 100 by 100 rectangle gets height 50; pivot.y 0.5 raises y by 25, while 0 leaves it
// at the bottom edge.
Rect Image::DrawingRect() const {
    Rect r = rectTransform()->rect();
    auto s = activeSprite();
    if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0) {
        const float spriteRatio = s->rect.width / s->rect.height;
        // The lower bound on the height avoids a division by zero for a flat rectangle.
        const float rectRatio = r.width / std::max(1e-6f, r.height);
        const Vector2 pivot = rectTransform()->pivot();
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    auto s = activeSprite();
    const Vector4 uv = s ? s->uv() : Vector4(0, 0, 1, 1);
    const Rect r = DrawingRect();
    // Can be true only with a sprite, which SlicedMesh relies on when it reads the border without
    // a null check.
    const bool hasBorder = s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0);
    switch (type) {
    case Type::Sliced:
    case Type::Tiled:
        if (hasBorder)
            SlicedMesh(vh, r, uv);
        else
            SimpleMesh(vh, r, uv);
        break;
    case Type::Filled:
        FilledMesh(vh, r, uv);
        break;
    case Type::Simple:
        SimpleMesh(vh, r, uv);
        break;
    }
}

void Image::SimpleMesh(VertexHelper& vh, const Rect& r, const Vector4& uv) {
    // Corners run bottom-left, top-left, top-right, bottom-right; uv holds the low corner in x and
    // y and the high corner in z and w.
    const UIVertex q[4] = {{Vector3(r.x, r.y, 0), color, Vector2(uv.x, uv.y)},
                           {Vector3(r.x, r.yMax(), 0), color, Vector2(uv.x, uv.w)},
                           {Vector3(r.xMax(), r.yMax(), 0), color, Vector2(uv.z, uv.w)},
                           {Vector3(r.xMax(), r.y, 0), color, Vector2(uv.z, uv.y)}};
    vh.AddUIVertexQuad(q);
}

// Cuts the rectangle into a 3 by 3 grid along the borders, so the corners keep their size while
// the edges and centre stretch.
void Image::SlicedMesh(VertexHelper& vh, const Rect& r, const Vector4& uv) {
    auto s = activeSprite();
    const float ppu = pixelsPerUnit();
    Vector4 border(s->border.x / ppu, s->border.y / ppu, s->border.z / ppu, s->border.w / ppu);
    // Borders larger than the rectangle shrink in proportion.
    const float sx =
        border.x + border.z > r.width && border.x + border.z > 0 ? r.width / (border.x + border.z) : 1;
    const float sy =
        border.y + border.w > r.height && border.y + border.w > 0 ? r.height / (border.y + border.w) : 1;
    // Borders of 20 and 20 in a width of 30 scale by 0.75 to 15 each, which leaves the middle
    // column no width. The two axes scale separately.
    border = Vector4(border.x * sx, border.y * sy, border.z * sx, border.w * sy);
    const float tw = s->texture ? float(s->texture->width()) : 1,
                th = s->texture ? float(s->texture->height()) : 1;
    const float xs[4] = {r.x, r.x + border.x, r.xMax() - border.z, r.xMax()};
    const float ys[4] = {r.y, r.y + border.y, r.yMax() - border.w, r.yMax()};
    // Texture coordinates use the unscaled borders, so a shrunken border still shows all of its
    // artwork, squeezed and not cropped.
    const float us[4] = {uv.x, uv.x + s->border.x / tw, uv.z - s->border.z / tw, uv.z};
    const float vs[4] = {uv.y, uv.y + s->border.y / th, uv.w - s->border.w / th, uv.w};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter && x == 1 && y == 1) continue;
            // Skips cells without area, such as the column of a zero border.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            const UIVertex q[4] = {{Vector3(xs[x], ys[y], 0), color, Vector2(us[x], vs[y])},
                                   {Vector3(xs[x], ys[y + 1], 0), color, Vector2(us[x], vs[y + 1])},
                                   {Vector3(xs[x + 1], ys[y + 1], 0), color, Vector2(us[x + 1], vs[y + 1])},
                                   {Vector3(xs[x + 1], ys[y], 0), color, Vector2(us[x + 1], vs[y])}};
            vh.AddUIVertexQuad(q);
        }
}

// Works in fractions of the rectangle from 0 to 1. The vert helper maps a fraction to position and
// texture coordinate together, so a partial fill reveals part of the image instead of squeezing
// it.
void Image::FilledMesh(VertexHelper& vh, const Rect& r, const Vector4& uv) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    auto vert = [&](float fx, float fy) {
        return UIVertex{Vector3(r.x + r.width * fx, r.y + r.height * fy, 0), color,
                        Vector2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy)};
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (fillMethod == FillMethod::Horizontal) {
            // Origin 1 fills from the far edge: an amount of 0.25 keeps x from 0.75 to 1.
            if (fillOrigin == 1)
                x0 = 1 - amount;
            else
                x1 = amount;
        } else {
            if (fillOrigin == 1)
                y0 = 1 - amount;
            else
                y1 = amount;
        }
        const UIVertex q[4] = {vert(x0, y0), vert(x0, y1), vert(x1, y1), vert(x1, y0)};
        vh.AddUIVertexQuad(q);
        return;
    }
    // Radial fills: a fan from the centre of rotation over the swept angle, sampled finely
    // enough to follow the rectangle's edge (corners are added exactly).
    float cx = 0.5f, cy = 0.5f, start = 0, sweep = 360;
    const float pi = std::numbers::pi_v<float>;
    if (fillMethod == FillMethod::Radial90) {
        // Corner origins: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
        const float cxs[4] = {0, 0, 1, 1}, cys[4] = {0, 1, 1, 0};
        const float starts[4] = {90, 0, 270, 180};
        // The mask keeps the index within the four entries whatever fillOrigin holds.
        cx = cxs[fillOrigin & 3];
        cy = cys[fillOrigin & 3];
        start = starts[fillOrigin & 3];
        sweep = 90;
    } else if (fillMethod == FillMethod::Radial180) {
        // Edge origins: 0 bottom, 1 left, 2 top, 3 right.
        const float cxs[4] = {0.5f, 0, 0.5f, 1}, cys[4] = {0, 0.5f, 1, 0.5f};
        const float starts[4] = {180, 90, 0, 270};
        cx = cxs[fillOrigin & 3];
        cy = cys[fillOrigin & 3];
        start = starts[fillOrigin & 3];
        sweep = 180;
    } else {
        // 0 bottom, 1 right, 2 top, 3 left.
        const float starts[4] = {270, 0, 90, 180};
        start = starts[fillOrigin & 3];
    }
    // Angles in degrees, counter-clockwise from +x; clockwise fills sweep down from the start.
    const float a0 = fillClockwise ? start - sweep * amount : start - sweep;
    const float a1 = fillClockwise ? start : start - sweep + sweep * amount;
    // Point on the unit square's edge in direction a, from (cx, cy).
    auto edge = [&](float deg) {
        const float rad = deg * pi / 180;
        const float dx = std::cos(rad), dy = std::sin(rad);
        float t = 1e9f;
        // Near-zero components are left out. For a centre on the square's edge, a ray along that
        // edge has a tiny rounding error in the other component, which could give t = 0 and
        // collapse the point onto the centre.
        if (dx > 1e-6f) t = std::min(t, (1 - cx) / dx);
        if (dx < -1e-6f) t = std::min(t, -cx / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - cy) / dy);
        if (dy < -1e-6f) t = std::min(t, -cy / dy);
        return Vector2(std::clamp(cx + dx * t, 0.0f, 1.0f), std::clamp(cy + dy * t, 0.0f, 1.0f));
    };
    std::vector<float> angles{a0};
    // Add the square's corner directions inside the range.
    const float cornersX[4] = {0, 1, 1, 0}, cornersY[4] = {0, 0, 1, 1};
    // atan2 stays within -180 to 180 while a0 can be as low as -360, so each corner is tried at
    // several full turns.
    for (int k = -2; k <= 2; ++k)
        for (int c = 0; c < 4; ++c) {
            const float dx = cornersX[c] - cx, dy = cornersY[c] - cy;
            if (std::abs(dx) < 1e-6f && std::abs(dy) < 1e-6f) continue;
            const float deg = std::atan2(dy, dx) * 180 / pi + 360.0f * float(k);
            if (deg > a0 && deg < a1) angles.push_back(deg);
        }
    angles.push_back(a1);
    std::sort(angles.begin(), angles.end());
    // Taken before the fan is added, so the indices hold even when the helper already has
    // vertices.
    const int centre = vh.currentVertCount();
    vh.AddVert(vert(cx, cy));
    for (float a : angles) {
        const Vector2 p = edge(a);
        vh.AddVert(vert(p.x, p.y));
    }
    // Each neighbouring pair of angles makes one triangle. A clockwise quarter of Radial360 from
    // the bottom has angles 180, 225 and 270, so two triangles cover the lower left quarter.
    for (int i = 0; i + 1 < int(angles.size()); ++i) vh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
}

// --- RawImage -------------------------------------------------------------------------------------

std::shared_ptr<Texture> RawImage::mainTexture() const {
    return texture ? texture : Texture2D::whiteTexture();
}

// The shown part of the texture sets the size: 256 pixels with uvRect.width 0.5 give 128.
void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(texture->width() * uvRect.width, texture->height() * uvRect.height));
}

// Compares the texture's address, so new content in the same texture does not count as a change.
bool RawImage::FieldsChanged() {
    if (texture.get() == m_lastTexture && uvRect == m_lastUv) return false;
    m_lastTexture = texture.get();
    m_lastUv = uvRect;
    return true;
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = rectTransform()->rect();
    const Rect& u = uvRect;
    const UIVertex q[4] = {{Vector3(r.x, r.y, 0), color, Vector2(u.x, u.y)},
                           {Vector3(r.x, r.yMax(), 0), color, Vector2(u.x, u.yMax())},
                           {Vector3(r.xMax(), r.yMax(), 0), color, Vector2(u.xMax(), u.yMax())},
                           {Vector3(r.xMax(), r.y, 0), color, Vector2(u.xMax(), u.y)}};
    vh.AddUIVertexQuad(q);
}

} // namespace engine
