/*
 * Paints the hive map's icons, hexagons and cards in code. A shape is a test that tells whether a
 * point of the unit square lies inside it; small helpers combine such tests, the icon painters
 * fill them into a raster, and Draw turns the raster into a sprite. Each public function draws on
 * first use and afterwards returns the same shared sprite, so callers must not alter it. The
 * caches in RoomIcon and LootFace are plain maps without a lock, so those two must be called from
 * one thread at a time.
 */
#include "game/content/HiveArt.h"
#include "game/content/SpriteRaster.h"

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace Grimward::HiveArt {

namespace {

constexpr float kPi = Mathf::PI;
using Inside = SpriteRaster::Inside;
using Raster = SpriteRaster;
using Shapes::Box;
using Shapes::Circle;
using Shapes::Polygon;

// Pointy-top hexagon around the centre, radius to a corner.
Inside Hex(float r) {
    // Corners start straight up at 90 degrees and follow every 60. The radius is a share of each
    // canvas side, so it should stay within 0.5, and the shape takes on the canvas's proportions:
    // with r = 0.49 on 128 by 140 it is about 109 pixels wide and 137 high.
    std::vector<Vector2> pts;
    for (int i = 0; i < 6; ++i) {
        const float a = kPi / 2 + float(i) * kPi / 3;
        pts.emplace_back(0.5f + r * std::cos(a), 0.5f + r * std::sin(a));
    }
    return Polygon(pts);
}
// What is inside `a` but not `b`; it stays within a's box.
Inside Minus(Inside a, Inside b) {
    // Both shapes are captured by value, so the result outlives the temporaries that callers pass
    // in.
    auto test = [=](float x, float y) { return a(x, y) && !b(x, y); };
    return a.bounded() ? Inside(test, a.bounds(), false) : Inside(test);
}
// A point counts if any part holds it, so an empty list gives a shape with nothing inside. Unlike
// Minus, this passes on no bounds.
Inside Union(std::vector<Inside> parts) {
    return [parts = std::move(parts)](float x, float y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Inside& p) { return p(x, y); });
    };
}
// Ten corners, 36 degrees apart, alternate between r0 for the tips and r1 for the notches. The
// first is a tip pointing straight up, which gives a five-pointed star.
Inside Star(float cx, float cy, float r0, float r1) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + float(i) * kPi / 5;
        const float r = i % 2 ? r1 : r0;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return Polygon(pts);
}

std::shared_ptr<Sprite> Draw(int w, int h, const std::function<void(Raster&)>& paint) {
    Raster r(w, h);
    paint(r);
    return r.ToSprite();
}

// Icons are white so the tile tints them by room type.
const Color kWhite{1, 1, 1, 1};

void Skull(Raster& r, const Color& c) {
    const Inside head = Union({Circle(0.5f, 0.56f, 0.3f), Box(0.33f, 0.18f, 0.67f, 0.4f)});
    // Eyes, nose and tooth gaps are cut out of the shape before it is filled, because a later fill
    // could only add paint. The holes stay transparent and show the tile behind.
    const Inside holes =
        Union({Circle(0.39f, 0.55f, 0.085f), Circle(0.61f, 0.55f, 0.085f),
               Polygon({{0.5f, 0.44f}, {0.46f, 0.36f}, {0.54f, 0.36f}}), Box(0.41f, 0.18f, 0.44f, 0.3f),
               Box(0.485f, 0.18f, 0.515f, 0.3f), Box(0.56f, 0.18f, 0.59f, 0.3f)});
    r.Fill(Minus(head, holes), c);
}
void Crosshair(Raster& r, const Color& c) {
    r.Fill(Minus(Circle(0.5f, 0.5f, 0.3f), Circle(0.5f, 0.5f, 0.23f)), c);
    // The ring's lower band lies between y = 0.2 and 0.27, so a tick from 0.12 to 0.36 crosses it
    // and sticks out on both sides. The other three ticks mirror this one.
    r.Fill(Box(0.47f, 0.12f, 0.53f, 0.36f), c);
    r.Fill(Box(0.47f, 0.64f, 0.53f, 0.88f), c);
    r.Fill(Box(0.12f, 0.47f, 0.36f, 0.53f), c);
    r.Fill(Box(0.64f, 0.47f, 0.88f, 0.53f), c);
    r.Fill(Circle(0.5f, 0.5f, 0.05f), c);
}
void Bullets(Raster& r, const Color& c) {
    // Centres are 0.2 apart and the rims at the base are 0.17 wide, which leaves a gap of 0.03
    // between rounds.
    for (float x : {0.3f, 0.5f, 0.7f}) {
        r.Fill(Box(x - 0.07f, 0.2f, x + 0.07f, 0.58f), c);
        r.Fill(Polygon({{x - 0.07f, 0.58f},
                        {x + 0.07f, 0.58f},
                        {x + 0.035f, 0.74f},
                        {x, 0.78f},
                        {x - 0.035f, 0.74f}}),
               c);
        r.Fill(Box(x - 0.085f, 0.2f, x + 0.085f, 0.26f), c);
    }
}
void Diamond(Raster& r, const Color& c) {
    r.Fill(Polygon({{0.5f, 0.15f}, {0.85f, 0.55f}, {0.72f, 0.75f}, {0.28f, 0.75f}, {0.15f, 0.55f}}), c);
    // A translucent white facet over the tinted stone, so it lightens the colour instead of
    // replacing it.
    r.Fill(Polygon({{0.28f, 0.71f}, {0.72f, 0.71f}, {0.5f, 0.2f}}), Color(1, 1, 1, 0.35f));
}
void Crate(Raster& r, const Color& c) {
    r.Fill(Minus(Box(0.2f, 0.22f, 0.8f, 0.72f), Box(0.26f, 0.28f, 0.74f, 0.66f)), c);
    r.Fill(Box(0.2f, 0.44f, 0.8f, 0.5f), c);
    r.Fill(Box(0.46f, 0.22f, 0.54f, 0.72f), c);
    r.Fill(Box(0.16f, 0.72f, 0.84f, 0.8f), c);
}
void Question(Raster& r, const Color& c) {
    Inside arc = [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.6f, d = std::sqrt(dx * dx + dy * dy);
        // A ring from 0.12 to 0.2 around (0.5, 0.6) with its lower left quarter removed. What
        // remains ends just right of the centre, where the stem below overlaps it.
        return d >= 0.12f && d <= 0.2f && !(dy < 0 && dx < 0.02f);
    };
    r.Fill(arc, c);
    r.Fill(Box(0.46f, 0.33f, 0.54f, 0.47f), c);
    r.Fill(Circle(0.5f, 0.22f, 0.055f), c);
}
void Bolt(Raster& r, const Color& c) {
    r.Fill(
        Polygon(
            {{0.56f, 0.88f}, {0.26f, 0.46f}, {0.47f, 0.46f}, {0.4f, 0.12f}, {0.74f, 0.56f}, {0.53f, 0.56f}}),
        c);
}
void Medkit(Raster& r, const Color& c) {
    r.Fill(Box(0.41f, 0.2f, 0.59f, 0.8f), c);
    r.Fill(Box(0.2f, 0.41f, 0.8f, 0.59f), c);
}

} // namespace

std::shared_ptr<Sprite> HexFrame() {
    // The static is set up by the first call only. The outer radius and canvas match HexFill, so a
    // frame laid over a fill of the same size lines up with it.
    static auto s = Draw(128, 140, [](Raster& r) { r.Fill(Minus(Hex(0.49f), Hex(0.42f)), kWhite); });
    return s;
}

std::shared_ptr<Sprite> HexFill() {
    static auto s = Draw(128, 140, [](Raster& r) { r.Fill(Hex(0.49f), kWhite); });
    return s;
}

std::shared_ptr<Sprite> Cover() {
    static auto s = Draw(128, 140, [](Raster& r) {
        // The radius of 0.43 is slightly more than the frame's inner 0.42, so the cover's edge
        // tucks under the frame without a visible seam.
        r.Fill(Hex(0.43f), Color(0.1f, 0.12f, 0.15f, 1));
        // Marks the space between diagonal stripes, which Minus then removes. The pattern repeats
        // every 0.1 of x + y, and the first 22 percent of each step is painted: a sum of 1.01
        // gives 0.1 and is stripe, while 1.05 gives 0.5 and is gap.
        const Inside gaps = [](float x, float y) { return std::fmod((x + y) * 10.0f, 1.0f) >= 0.22f; };
        r.Fill(Minus(Hex(0.4f), gaps), Color(0.2f, 0.23f, 0.27f, 1));
        Question(r, Color(0.5f, 0.56f, 0.62f, 1));
    });
    return s;
}

std::shared_ptr<Sprite> Arrow() {
    static auto s = Draw(64, 64, [](Raster& r) {
        // The tip is at y = 0.08 and y grows upward, so the arrow points down.
        r.Fill(Polygon({{0.5f, 0.08f},
                        {0.9f, 0.55f},
                        {0.64f, 0.55f},
                        {0.64f, 0.92f},
                        {0.36f, 0.92f},
                        {0.36f, 0.55f},
                        {0.1f, 0.55f}}),
               kWhite);
    });
    return s;
}

std::shared_ptr<Sprite> RoomIcon(HiveHexType type) {
    static std::map<HiveHexType, std::shared_ptr<Sprite>> cache;
    // Indexing adds an empty entry for a new type, and the reference lets the drawing below fill
    // it in place. A map never moves its entries, so the reference stays valid.
    auto& s = cache[type];
    if (s) return s;
    s = Draw(96, 96, [type](Raster& r) {
        // There is no default case: a room type added to the enum without a case here gets a blank
        // icon, and that blank is cached.
        switch (type) {
        case HiveHexType::Boss:
            Skull(r, kWhite);
            break;
        case HiveHexType::Enemy:
            Crosshair(r, kWhite);
            break;
        case HiveHexType::Elite:
            r.Fill(Star(0.5f, 0.5f, 0.36f, 0.15f), kWhite);
            break;
        case HiveHexType::Armory:
            Bullets(r, kWhite);
            break;
        case HiveHexType::Loot:
            Crate(r, kWhite);
            break;
        case HiveHexType::Unknown:
            Question(r, kWhite);
            break;
        }
    });
    return s;
}

std::shared_ptr<Sprite> LootFace(int lootType) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    auto& s = cache[lootType];
    if (s) return s;
    s = Draw(120, 170, [lootType](Raster& r) {
        static const std::array<Color, 5> tints{Color(0.75f, 0.45f, 1, 1), Color(1, 0.85f, 0.2f, 1),
                                                Color(0.35f, 0.85f, 1, 1), Color(1, 0.6f, 0.2f, 1),
                                                Color(0.35f, 1, 0.45f, 1)};
        // The clamp keeps the index within the five tints. A value of 9 takes the tint of 4, and
        // the switch below likewise sends both to the medkit.
        const Color tint = tints[size_t(std::clamp(lootType, 0, 4))];
        r.Fill(Box(0.02f, 0.02f, 0.98f, 0.98f), Color(tint.r * 0.35f, tint.g * 0.35f, tint.b * 0.35f, 1));
        // The border is 0.05 of the width but 0.03 of the height because the card is not square:
        // on 120 by 170 that is 6 and about 5 pixels, which looks even.
        r.Fill(Minus(Box(0.02f, 0.02f, 0.98f, 0.98f), Box(0.07f, 0.05f, 0.93f, 0.95f)), tint);
        switch (lootType) {
        case 0:
            Crate(r, tint);
            break;
        case 1:
            Bolt(r, tint);
            break;
        case 2:
            Diamond(r, tint);
            break;
        case 3:
            Bullets(r, tint);
            break;
        default:
            Medkit(r, tint);
            break;
        }
    });
    return s;
}

std::shared_ptr<Sprite> CardBack() {
    static auto s = Draw(120, 170, [](Raster& r) {
        // The outline, border and canvas size repeat those of LootFace, so both sides of a card
        // match. Change them together.
        r.Fill(Box(0.02f, 0.02f, 0.98f, 0.98f), Color(0.08f, 0.1f, 0.14f, 1));
        r.Fill(Minus(Box(0.02f, 0.02f, 0.98f, 0.98f), Box(0.07f, 0.05f, 0.93f, 0.95f)),
               Color(0.3f, 0.85f, 0.95f, 1));
        r.Fill(Minus(Hex(0.3f), Hex(0.24f)), Color(0.3f, 0.85f, 0.95f, 0.8f));
    });
    return s;
}

} // namespace Grimward::HiveArt
