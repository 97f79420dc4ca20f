/*
 * Paints small sprites from plain shapes and hands them out as shared pointers. Each accessor
 * holds its result in a function-local static, so the painting runs on the first call and later
 * calls return the same sprites. Draw does the shared work: it makes a raster of the given pixel
 * size, lets a lambda fill shapes on it, and converts it to a sprite. Shape coordinates are
 * fractions of the raster, so the pixel size can change without touching the shapes.
 */
#include "game/content/PrototypeArt.h"

#include "game/content/SpriteRaster.h"

#include <cmath>

namespace Grimward::PrototypeArt {

namespace {

using Sprites = std::vector<std::shared_ptr<Sprite>>;

// The raster lives only for this call, so a paint lambda must not keep the reference it is given.
std::shared_ptr<Sprite> Draw(int w, int h, const std::function<void(SpriteRaster&)>& paint) {
    SpriteRaster r(w, h);
    paint(r);
    return r.ToSprite();
}

const Color kSteel(0.36f, 0.42f, 0.48f, 1), kDark(0.16f, 0.19f, 0.23f, 1), kRust(0.55f, 0.30f, 0.16f, 1),
    kBlood(0.45f, 0.05f, 0.05f, 0.9f), kGlow(0.30f, 0.85f, 0.95f, 0.9f), kAmber(1, 0.72f, 0.2f, 1);

} // namespace

// The reference stays valid until the program's statics are destroyed. The list is const but the
// sprites in it are not, so a change made to one shows wherever it is used.
const Sprites& RoomLines() {
    static const Sprites s = {
        Draw(40, 6, [](SpriteRaster& r) { r.Fill(Shapes::Box(0, 0.3f, 1, 0.7f), kSteel); }),
        Draw(40, 6,
             [](SpriteRaster& r) {
                 // Five dashes, 0.14 wide on a step of 0.2, leave gaps of 0.06. The last dash ends
                 // at 0.94, so the strip closes with a gap and copies laid end to end keep the
                 // rhythm.
                 for (int i = 0; i < 5; ++i)
                     r.Fill(Shapes::Box(i * 0.2f, 0.2f, i * 0.2f + 0.14f, 0.8f), kSteel);
             }),
    };
    return s;
}

const Sprites& RoomDecor() {
    static const Sprites s = {
        Draw(12, 14,
             [](SpriteRaster& r) {
                 r.Fill(Shapes::Box(0.1f, 0.1f, 0.9f, 0.9f), kDark);
                 r.Fill(Shapes::Box(0.25f, 0.55f, 0.75f, 0.8f), kGlow);
             }),
        Draw(10, 16,
             [](SpriteRaster& r) {
                 r.Fill(Shapes::Box(0.35f, 0, 0.65f, 1), kSteel);
                 r.Fill(Shapes::Circle(0.5f, 0.85f, 0.22f), kAmber);
             }),
    };
    return s;
}

const Sprites& RoomCorpses() {
    static const Sprites s = {
        Draw(18, 6,
             [](SpriteRaster& r) {
                 r.Fill(Shapes::Circle(0.5f, 0.4f, 0.45f), kBlood);
                 r.Fill(Shapes::Box(0.2f, 0.3f, 0.8f, 0.7f), kDark);
             }),
    };
    return s;
}

const Sprites& RoomCeilings() {
    static const Sprites s = {
        Draw(30, 5, [](SpriteRaster& r) { r.Fill(Shapes::Box(0, 0.2f, 1, 1), kDark); }),
        Draw(30, 8,
             [](SpriteRaster& r) {
                 r.Fill(Shapes::Box(0, 0.6f, 1, 1), kDark);
                 r.Fill(Shapes::Box(0.45f, 0, 0.55f, 0.6f), kSteel);
             }),
    };
    return s;
}

std::shared_ptr<Sprite> Barricade() {
    static const auto s = Draw(24, 22, [](SpriteRaster& r) {
        r.Fill(Shapes::Box(0.02f, 0, 0.52f, 0.5f), kRust);
        r.Fill(Shapes::Box(0.48f, 0, 0.98f, 0.5f), kRust);
        r.Fill(Shapes::Box(0.25f, 0.5f, 0.75f, 1), kRust);
        r.Fill(Shapes::Box(0.08f, 0.2f, 0.46f, 0.3f), kAmber);
        r.Fill(Shapes::Box(0.31f, 0.7f, 0.69f, 0.8f), kAmber);
    });
    return s;
}

std::shared_ptr<Sprite> Debris() {
    static const auto s = Draw(20, 8, [](SpriteRaster& r) {
        r.Fill(Shapes::Polygon({{0, 0}, {0.4f, 0}, {0.25f, 0.8f}}), kSteel);
        r.Fill(Shapes::Polygon({{0.45f, 0}, {1, 0}, {0.8f, 0.5f}}), kDark);
    });
    return s;
}

// Callers get a copy of the pointer, not of the sprite, so guns of one kind share one picture.
std::shared_ptr<Sprite> Gun(int kind) {
    static const Sprites s = {
        Draw(
            64, 48,
            [](SpriteRaster& r) {
                r.Fill(Shapes::Box(0.1f, 0.55f, 0.9f, 0.8f), kSteel);
                r.Fill(Shapes::Polygon({{0.15f, 0.55f}, {0.4f, 0.55f}, {0.32f, 0.1f}, {0.12f, 0.1f}}), kDark);
            }),
        Draw(96, 40,
             [](SpriteRaster& r) {
                 r.Fill(Shapes::Box(0.05f, 0.5f, 0.95f, 0.75f), kSteel);
                 r.Fill(Shapes::Box(0.0f, 0.3f, 0.22f, 0.7f), kDark);
                 r.Fill(Shapes::Box(0.45f, 0.05f, 0.55f, 0.5f), kDark);
                 r.Fill(Shapes::Box(0.62f, 0.15f, 0.7f, 0.5f), kAmber);
             }),
        Draw(112, 36,
             [](SpriteRaster& r) {
                 r.Fill(Shapes::Box(0.02f, 0.45f, 0.98f, 0.62f), kSteel);
                 r.Fill(Shapes::Box(0.3f, 0.7f, 0.6f, 0.9f), kGlow);
                 r.Fill(Shapes::Box(0.0f, 0.2f, 0.2f, 0.62f), kDark);
                 r.Fill(Shapes::Box(0.4f, 0.1f, 0.47f, 0.45f), kDark);
             }),
    };
    // The modulo keeps the index inside the list: kind 3 wraps to 0 and kind 4 to 1. A negative
    // kind becomes a huge unsigned number first, so it stays in range but does not count back from
    // the end: -1 gives 0.
    return s[size_t(kind) % s.size()];
}

std::shared_ptr<Sprite> Ring() {
    static const auto s = Draw(64, 64, [](SpriteRaster& r) {
        r.Fill(
            [](float x, float y) {
                // Distance from the centre decides the band. On 64 pixels the radii 0.40 and 0.48
                // are about 25.6 and 30.7 pixels, a line some 5 pixels thick with about 1 pixel
                // free at the border.
                const float d = std::hypot(x - 0.5f, y - 0.5f);
                return d <= 0.48f && d >= 0.40f;
            },
            Color(1, 1, 1, 1));
    });
    return s;
}

} // namespace Grimward::PrototypeArt
