#include "game/content/PlaceholderSprites.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/WeaponTag.h"
#include "game/content/SpriteRaster.h"
#include "game/foundation/Item.h"
#include "game/foundation/ItemType.h"

#include "engine/assets/Resources.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Grimward {

namespace {

// Raster side for the icons. Shapes are given in unit space, so changing it alters sharpness but
// not layout; the panel and the plain circle use their own 48.
constexpr int kSize = 96;

using Raster = SpriteRaster;
using Shapes::Box;
using Shapes::Circle;
using Shapes::Polygon;

// Shapes in unit space (0..1, y up).
Raster::Inside RoundRect(float x0, float y0, float x1, float y1, float r) {
    // The point is clamped to the rectangle shrunk by r and must lie within r of the result. For
    // the tile rim (r = 0.16), (0.5, 0.03) clamps to (0.5, 0.18) and is inside at distance 0.15,
    // while (0.03, 0.03) clamps to (0.18, 0.18) and is outside at about 0.21. r may not exceed
    // half the shorter side, or std::clamp gets its limits in the wrong order, which is undefined.
    return {[=](float x, float y) {
                const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
                return x >= x0 && x <= x1 && y >= y0 && y <= y1 &&
                       (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            },
            {x0, y0, x1, y1},
            true};
}
// Here the inner radius comes first, unlike the Ring used for the perk badges. Comparing squared
// distances saves the square root.
Raster::Inside Ring(float cx, float cy, float r0, float r1) {
    return {[=](float x, float y) {
                const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                return d >= r0 * r0 && d <= r1 * r1;
            },
            {cx - r1, cy - r1, cx + r1, cy + r1},
            false};
}

// Also painted over symbols to make them look pierced, as in the metal nut and the ticket notches,
// so it has to stay the colour of the tile's face.
const Color kTile{0.10f, 0.13f, 0.17f, 1};
const Color kTileEdge{0.24f, 0.30f, 0.38f, 1};

// The common tile: a dark rounded square with a lighter rim.
Raster Tile(const Color& accent) {
    Raster r(kSize);
    // The rim is the 0.04 of this larger square that the next fill leaves uncovered, so the order
    // matters.
    r.Fill(RoundRect(0.02f, 0.02f, 0.98f, 0.98f, 0.16f), kTileEdge);
    r.Fill(RoundRect(0.06f, 0.06f, 0.94f, 0.94f, 0.13f), kTile);
    // The accent strip lies along the bottom edge, between y = 0.08 and 0.11; symbols start above
    // it to keep it visible.
    r.Fill(Box(0.18f, 0.08f, 0.82f, 0.11f), Color(accent.r, accent.g, accent.b, 0.8f));
    return r;
}

// Gives neighbouring seeds clearly different colours: each step moves 0.618 of the way round the
// colour circle. Three cosines a third of a turn apart give the channels, held between 0.35 and
// 0.95 so they stand out on the dark tile. Seed 0 gives about (0.95, 0.5, 0.5).
Color Hue(unsigned seed) {
    // The product is taken in double and only its fraction is narrowed, so large seeds do not lose
    // the digits that set the hue.
    const float h = float(seed * 0.61803398875 - std::floor(seed * 0.61803398875));
    const float r = 0.5f + 0.5f * std::cos(6.2831853f * h);
    const float g = 0.5f + 0.5f * std::cos(6.2831853f * (h - 0.333f));
    const float b = 0.5f + 0.5f * std::cos(6.2831853f * (h - 0.667f));
    return Color(0.35f + 0.6f * r, 0.35f + 0.6f * g, 0.35f + 0.6f * b, 1);
}

// Draws the icon for one item kind. Kinds without a case of their own, ItemType::none among them,
// get the generic framed square in a colour from their enum value, so a new kind has an icon
// without any change here.
std::shared_ptr<Sprite> ItemIcon(ItemType type) {
    switch (type) {
    case ItemType::credits: {
        const Color gold{1.0f, 0.78f, 0.22f, 1};
        Raster r = Tile(gold);
        r.Fill(Circle(0.5f, 0.52f, 0.30f), gold);
        r.Fill(Ring(0.5f, 0.52f, 0.20f, 0.24f), Color(0.65f, 0.45f, 0.08f, 1));
        r.Fill(Box(0.46f, 0.38f, 0.54f, 0.66f), Color(0.65f, 0.45f, 0.08f, 1));
        return r.ToSprite();
    }
    case ItemType::crystals: {
        const Color cyan{0.35f, 0.9f, 1.0f, 1};
        Raster r = Tile(cyan);
        r.Fill(Polygon({{0.5f, 0.86f}, {0.78f, 0.56f}, {0.5f, 0.18f}, {0.22f, 0.56f}}), cyan);
        // The lighter facet covers part of the right half of the gem and must come after the full
        // diamond.
        r.Fill(Polygon({{0.5f, 0.86f}, {0.62f, 0.56f}, {0.5f, 0.18f}}), Color(0.7f, 0.97f, 1, 1));
        return r.ToSprite();
    }
    case ItemType::redEnergy:
    case ItemType::yellowEnergy: {
        // Both energies share one bolt and differ only in colour.
        const Color c = type == ItemType::redEnergy ? Color(1, 0.3f, 0.25f, 1) : Color(1, 0.88f, 0.2f, 1);
        Raster r = Tile(c);
        r.Fill(Polygon({{0.58f, 0.88f},
                        {0.26f, 0.46f},
                        {0.48f, 0.46f},
                        {0.40f, 0.14f},
                        {0.74f, 0.58f},
                        {0.52f, 0.58f}}),
               c);
        return r.ToSprite();
    }
    case ItemType::weaponXP:
    case ItemType::xp: {
        const Color c = type == ItemType::xp ? Color(0.45f, 0.65f, 1, 1) : Color(0.4f, 1, 0.5f, 1);
        Raster r = Tile(c);
        for (int i = 0; i < 3; ++i) {
            // Three stacked chevrons with bases at 0.22, 0.42 and 0.62. Each is 0.1 thick and
            // rises 0.16 to its middle, so the top one peaks at 0.88, inside the tile's face.
            const float y = 0.22f + 0.2f * float(i);
            r.Fill(Polygon({{0.2f, y},
                            {0.5f, y + 0.16f},
                            {0.8f, y},
                            {0.8f, y + 0.1f},
                            {0.5f, y + 0.26f},
                            {0.2f, y + 0.1f}}),
                   c);
        }
        return r.ToSprite();
    }
    case ItemType::metal: {
        const Color c{0.7f, 0.75f, 0.8f, 1};
        Raster r = Tile(c);
        r.Fill(
            Polygon(
                {{0.5f, 0.84f}, {0.8f, 0.67f}, {0.8f, 0.33f}, {0.5f, 0.16f}, {0.2f, 0.33f}, {0.2f, 0.67f}}),
            c);
        r.Fill(Circle(0.5f, 0.5f, 0.1f), kTile);
        return r.ToSprite();
    }
    case ItemType::tickets: {
        const Color c{0.8f, 0.5f, 1, 1};
        Raster r = Tile(c);
        r.Fill(RoundRect(0.2f, 0.32f, 0.8f, 0.68f, 0.06f), c);
        // Circles centred on the two short ends, in the tile colour, bite half-round notches out
        // of the ticket.
        r.Fill(Circle(0.2f, 0.5f, 0.07f), kTile);
        r.Fill(Circle(0.8f, 0.5f, 0.07f), kTile);
        return r.ToSprite();
    }
    default: {
        // The offset of 3 keeps this colour apart from the one a plain Hue(unsigned(type)) would
        // give.
        const Color c = Hue(unsigned(type) + 3);
        Raster r = Tile(c);
        r.Fill(RoundRect(0.28f, 0.28f, 0.72f, 0.72f, 0.08f), c);
        r.Fill(RoundRect(0.38f, 0.38f, 0.62f, 0.62f, 0.04f), kTile);
        return r.ToSprite();
    }
    }
}

// Scales towards black for k below 1 and makes the result opaque. Nothing is clamped, so k above 1
// can push a channel past 1.
Color Shade(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, 1);
}
// Moves each channel the fraction t of its way to white: 0.5 with t = 0.3 becomes 0.65. For t from
// 0 to 1 a channel that starts in range stays in range.
Color Lighten(const Color& c, float t) {
    return Color(c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, 1);
}

// Side views, muzzle to the right, in the tile's unit space. Each class keeps its own outline so
// a card reads at a glance: barrel length, stock, magazine, scope, drum or pump.
void DrawPistol(Raster& r, const Color& body, const Color& dark) {
    r.Fill(RoundRect(0.16f, 0.56f, 0.84f, 0.76f, 0.02f), body);                              // slide
    r.Fill(Box(0.20f, 0.50f, 0.72f, 0.57f), dark);                                           // frame
    r.Fill(Polygon({{0.20f, 0.52f}, {0.42f, 0.52f}, {0.36f, 0.16f}, {0.14f, 0.16f}}), body); // grip
    r.Fill(Box(0.42f, 0.38f, 0.58f, 0.42f), dark);                                           // trigger guard
    r.Fill(Box(0.55f, 0.38f, 0.59f, 0.51f), dark);
    r.Fill(Box(0.46f, 0.42f, 0.49f, 0.50f), body); // trigger
    // Painted after the slide, which would otherwise cover them; four strips 0.02 wide at a pitch
    // of 0.04.
    for (int i = 0; i < 4; ++i)                    // slide serrations
        r.Fill(Box(0.22f + 0.04f * float(i), 0.60f, 0.24f + 0.04f * float(i), 0.72f), dark);
    r.Fill(Box(0.78f, 0.76f, 0.81f, 0.79f), body); // front sight
}

void DrawRevolver(Raster& r, const Color& body, const Color& dark) {
    r.Fill(Box(0.50f, 0.62f, 0.92f, 0.71f), body);              // long barrel
    r.Fill(Box(0.50f, 0.58f, 0.86f, 0.62f), dark);              // ejector rod
    r.Fill(Box(0.86f, 0.71f, 0.90f, 0.76f), body);              // front sight
    r.Fill(Box(0.24f, 0.56f, 0.40f, 0.74f), body);              // frame
    // Overlaps both the frame and the barrel's root. The three dark flutes that follow must be
    // painted after it to show, and they fit between its edges at y = 0.52 and 0.77.
    r.Fill(RoundRect(0.34f, 0.52f, 0.56f, 0.77f, 0.05f), body); // cylinder
    for (int i = 0; i < 3; ++i)
        r.Fill(Box(0.36f, 0.56f + 0.065f * float(i), 0.54f, 0.585f + 0.065f * float(i)), dark);
    r.Fill(Polygon({{0.22f, 0.74f}, {0.28f, 0.74f}, {0.20f, 0.82f}, {0.16f, 0.80f}}), body); // hammer
    r.Fill(Polygon({{0.22f, 0.58f}, {0.36f, 0.54f}, {0.30f, 0.18f}, {0.12f, 0.20f}}), body); // curved grip
    r.Fill(Box(0.36f, 0.40f, 0.48f, 0.43f), dark);                                           // trigger guard
    r.Fill(Box(0.45f, 0.40f, 0.48f, 0.53f), dark);
}

void DrawSmg(Raster& r, const Color& body, const Color& dark) {
    // Three thin bars form an open frame, so the tile shows through the stock.
    r.Fill(Box(0.08f, 0.60f, 0.24f, 0.64f), dark); // folding stock
    r.Fill(Box(0.08f, 0.44f, 0.12f, 0.64f), dark);
    r.Fill(Box(0.08f, 0.44f, 0.22f, 0.48f), dark);
    r.Fill(RoundRect(0.22f, 0.48f, 0.76f, 0.68f, 0.03f), body);                              // receiver
    r.Fill(Box(0.76f, 0.55f, 0.92f, 0.62f), body);                                           // short barrel
    r.Fill(Box(0.30f, 0.68f, 0.64f, 0.72f), dark);                                           // top rail
    r.Fill(Polygon({{0.28f, 0.50f}, {0.40f, 0.50f}, {0.36f, 0.26f}, {0.24f, 0.26f}}), body); // grip
    // Reaches up to y = 0.50, overlapping the receiver's lower edge at 0.48 so that no gap opens
    // between them. Its foot at 0.12 just clears the accent strip.
    r.Fill(Box(0.50f, 0.12f, 0.60f, 0.50f), body); // long straight magazine
    r.Fill(Box(0.50f, 0.12f, 0.60f, 0.16f), dark);
}

void DrawShotgun(Raster& r, const Color& body, const Color& dark) {
    r.Fill(Polygon({{0.06f, 0.40f}, {0.30f, 0.52f}, {0.30f, 0.66f}, {0.06f, 0.62f}}), body); // stock
    r.Fill(Box(0.06f, 0.40f, 0.09f, 0.62f), dark);                                           // butt pad
    r.Fill(Box(0.28f, 0.50f, 0.46f, 0.68f), body);                                           // receiver
    r.Fill(Polygon({{0.32f, 0.52f}, {0.42f, 0.52f}, {0.38f, 0.36f}, {0.30f, 0.36f}}), body); // grip
    r.Fill(Box(0.46f, 0.61f, 0.94f, 0.68f), body);                                           // barrel
    r.Fill(Box(0.46f, 0.53f, 0.90f, 0.60f), dark);                                           // tube magazine
    // The pump has to follow the barrel and the tube, since it wraps over both; its grooves come
    // after it and span x = 0.61 to 0.78 within its 0.58 to 0.80.
    r.Fill(RoundRect(0.58f, 0.48f, 0.80f, 0.63f, 0.03f), body);                              // pump
    for (int i = 0; i < 4; ++i)
        r.Fill(Box(0.61f + 0.05f * float(i), 0.50f, 0.63f + 0.05f * float(i), 0.61f), dark);
    r.Fill(Circle(0.92f, 0.70f, 0.015f), body); // bead sight
}

// Besides rifles, this outline serves every class that WeaponThumb has no case for.
void DrawAssaultRifle(Raster& r, const Color& body, const Color& dark) {
    r.Fill(Polygon({{0.06f, 0.44f}, {0.28f, 0.54f}, {0.28f, 0.66f}, {0.06f, 0.64f}}), body); // stock
    r.Fill(Box(0.06f, 0.44f, 0.09f, 0.64f), dark);
    r.Fill(Box(0.28f, 0.52f, 0.62f, 0.67f), body); // receiver
    r.Fill(Box(0.62f, 0.54f, 0.82f, 0.65f), dark); // handguard
    // Slots in the body colour on the dark handguard, the reverse of the grooves on the other
    // guns.
    for (int i = 0; i < 3; ++i)
        r.Fill(Box(0.65f + 0.055f * float(i), 0.57f, 0.68f + 0.055f * float(i), 0.62f), body);
    r.Fill(Box(0.82f, 0.58f, 0.94f, 0.62f), body); // barrel
    r.Fill(Box(0.78f, 0.65f, 0.81f, 0.73f), body); // front sight post
    r.Fill(Box(0.34f, 0.67f, 0.56f, 0.72f), dark); // carry rail
    r.Fill(Polygon({{0.30f, 0.54f}, {0.40f, 0.54f}, {0.36f, 0.34f}, {0.26f, 0.34f}}), body); // grip
    r.Fill(Polygon({{0.46f, 0.52f}, {0.57f, 0.52f}, {0.62f, 0.22f}, {0.51f, 0.20f}}),
           body); // curved magazine
}

void DrawSniper(Raster& r, const Color& body, const Color& dark) {
    r.Fill(Polygon({{0.06f, 0.40f}, {0.16f, 0.40f}, {0.30f, 0.52f}, {0.30f, 0.64f}, {0.06f, 0.62f}}), body);
    r.Fill(Box(0.06f, 0.40f, 0.09f, 0.62f), dark);  // butt pad
    r.Fill(Box(0.30f, 0.53f, 0.56f, 0.64f), body);  // receiver
    r.Fill(Box(0.56f, 0.575f, 0.94f, 0.61f), body); // long thin barrel
    r.Fill(Box(0.90f, 0.56f, 0.94f, 0.625f), dark); // muzzle brake
    // The mounts rise from the receiver's top at 0.64 to 0.70, just into the scope tube that
    // starts at 0.69, so the scope does not float.
    r.Fill(Box(0.38f, 0.64f, 0.41f, 0.70f), dark);  // scope mounts
    r.Fill(Box(0.54f, 0.64f, 0.57f, 0.70f), dark);
    r.Fill(RoundRect(0.30f, 0.69f, 0.66f, 0.77f, 0.03f), body);                              // scope
    r.Fill(Polygon({{0.60f, 0.69f}, {0.70f, 0.67f}, {0.70f, 0.80f}, {0.60f, 0.77f}}), body); // objective bell
    r.Fill(Box(0.69f, 0.67f, 0.71f, 0.80f), dark);
    r.Fill(Circle(0.48f, 0.54f, 0.025f), dark);    // bolt knob
    r.Fill(Box(0.40f, 0.44f, 0.48f, 0.53f), dark); // short box magazine
    r.Fill(Polygon({{0.30f, 0.53f}, {0.38f, 0.53f}, {0.34f, 0.38f}, {0.27f, 0.38f}}), body);   // grip
    // Two slanted legs that meet under the barrel at x = 0.79 and spread to 0.71 and 0.87 at the
    // ground.
    r.Fill(Polygon({{0.77f, 0.575f}, {0.79f, 0.575f}, {0.73f, 0.32f}, {0.71f, 0.32f}}), dark); // bipod
    r.Fill(Polygon({{0.79f, 0.575f}, {0.81f, 0.575f}, {0.87f, 0.32f}, {0.85f, 0.32f}}), dark);
}

void DrawHeavy(Raster& r, const Color& body, const Color& dark) {
    r.Fill(Polygon({{0.06f, 0.42f}, {0.22f, 0.48f}, {0.22f, 0.70f}, {0.06f, 0.66f}}), body); // stock
    r.Fill(RoundRect(0.20f, 0.46f, 0.66f, 0.72f, 0.03f), body);                              // bulky receiver
    r.Fill(Box(0.66f, 0.52f, 0.94f, 0.66f), body); // thick barrel shroud
    // Vent holes along the shroud's centre line, y = 0.59, at x = 0.71, 0.77, 0.83 and 0.89.
    for (int i = 0; i < 4; ++i) r.Fill(Circle(0.71f + 0.06f * float(i), 0.59f, 0.018f), dark);
    r.Fill(Box(0.32f, 0.72f, 0.36f, 0.80f), dark); // carry handle
    r.Fill(Box(0.52f, 0.72f, 0.56f, 0.80f), dark);
    r.Fill(Box(0.32f, 0.78f, 0.56f, 0.82f), dark);
    r.Fill(Polygon({{0.24f, 0.48f}, {0.34f, 0.48f}, {0.31f, 0.30f}, {0.21f, 0.30f}}), body); // grip
    // The drum's top at y = 0.47 reaches just past the receiver's lower edge at 0.46, which joins
    // the two. The dark ring goes on after it.
    r.Fill(Circle(0.50f, 0.32f, 0.15f), body);                                               // drum
    r.Fill(Ring(0.50f, 0.32f, 0.06f, 0.085f), dark);
    r.Fill(Box(0.80f, 0.36f, 0.83f, 0.52f), dark); // bipod
}

// The catalogue's class decides the outline; the colour rule per model stays.
std::shared_ptr<Sprite> WeaponThumb(ItemType type, WeaponTag weaponClass) {
    // The colour depends on the model alone, so two guns of one class share an outline but differ
    // in hue. The outlines keep to x = 0.06 to 0.94, the width of the tile's face, and above y =
    // 0.11, clear of the accent strip; a new one should do the same.
    const Color c = Hue(unsigned(type));
    Raster r = Tile(c);
    const Color body = Lighten(c, 0.3f), dark = Shade(c, 0.6f);
    switch (weaponClass) {
    case WeaponTag::Pistol:
        DrawPistol(r, body, dark);
        break;
    case WeaponTag::Revolver:
        DrawRevolver(r, body, dark);
        break;
    case WeaponTag::SMG:
        DrawSmg(r, body, dark);
        break;
    case WeaponTag::Shotgun:
        DrawShotgun(r, body, dark);
        break;
    case WeaponTag::Sniper_Rifle:
        DrawSniper(r, body, dark);
        break;
    case WeaponTag::Heavy:
        DrawHeavy(r, body, dark);
        break;
    default: // rifles and any class without an outline of its own
        DrawAssaultRifle(r, body, dark);
        break;
    }
    return r.ToSprite();
}

// Chevrons for the rank insignia: more stripes for higher ranks, a bar every fourth.
std::shared_ptr<Sprite> RankInsignia(int number) {
    const Color gold{0.95f, 0.78f, 0.3f, 1};
    Raster r = Tile(gold);
    // Numbers start at 1. The chevrons cycle through 1, 2, 3 while a bar is added after each full
    // cycle: number 3 has three chevrons and no bar, 4 has one chevron and one bar, 5 has two
    // chevrons and one bar.
    const int chevrons = 1 + (number - 1) % 3;
    const int bars = (number - 1) / 3;
    for (int i = 0; i < chevrons; ++i) {
        const float y = 0.56f - 0.14f * float(i);
        r.Fill(Polygon({{0.2f, y + 0.12f},
                        {0.5f, y + 0.28f},
                        {0.8f, y + 0.12f},
                        {0.8f, y + 0.02f},
                        {0.5f, y + 0.18f},
                        {0.2f, y + 0.02f}}),
               gold);
    }
    // At most four bars are drawn, which ends the stack at y = 0.34. Number 22 works out at seven
    // bars, and those would climb to 0.49.
    for (int i = 0; i < bars && i < 4; ++i)
        r.Fill(Box(0.26f, 0.16f + 0.05f * float(i), 0.74f, 0.19f + 0.05f * float(i)), gold);
    return r.ToSprite();
}

// A weapon's parts tier: a framed tile with one bar per tier, so tier 0 still shows its frame.
std::shared_ptr<Sprite> TierBadge(int tier, const Color& c) {
    Raster r = Tile(c);
    // A faint dash in the middle marks tier 0, for which the loop below draws nothing.
    if (tier == 0) r.Fill(Box(0.36f, 0.47f, 0.64f, 0.53f), Color(c.r, c.g, c.b, 0.45f));
    for (int i = 0; i < tier; ++i) {
        // Bars are centred in equal slots between y = 0.2 and 0.8. The slot count is at least 3,
        // so tier 1 puts its bar low at 0.3 rather than in the middle. Tier 6 has a pitch of 0.1
        // for bars 0.08 high; from tier 8 on they would run together.
        const float y = 0.2f + 0.6f * (float(i) + 0.5f) / float(std::max(tier, 3));
        r.Fill(Box(0.28f, y - 0.04f, 0.72f, y + 0.04f), c);
    }
    return r.ToSprite();
}

// A row of stars for weapon star ranks.
std::shared_ptr<Sprite> StarsIcon(int count, const Color& c) {
    // Stars go on a bare raster without a tile, so a count of 0 gives an icon with nothing painted
    // on it.
    Raster r(kSize);
    for (int i = 0; i < count; ++i) {
        const float cx = (float(i) + 0.5f) / float(std::max(count, 1));
        // Half the outer radius. Up to three stars keep the same size, an outer radius of 0.3;
        // beyond that they shrink with the count, to 0.09 for ten.
        const float s = 0.45f / float(std::max(count, 3));
        std::vector<Vector2> pts;
        for (int k = 0; k < 10; ++k) {
            // Ten corners 36 degrees apart, starting straight up. Even ones lie on the outer
            // radius and odd ones at 0.45 of it, which gives a five-pointed star standing upright.
            const float a = 1.5707963f + float(k) * 0.6283185f;
            const float rad = (k % 2 ? 0.45f : 1.0f) * s * 2;
            pts.push_back({cx + rad * std::cos(a), 0.5f + rad * std::sin(a)});
        }
        r.Fill(Polygon(pts), c);
    }
    return r.ToSprite();
}

// Shapes 0 to 2 are a disc, a triangle and a diagonal stroke; from 3 on the number sets a count of
// upright bars, shape minus 2.
std::shared_ptr<Sprite> TagIcon(const Color& c, int shape) {
    Raster r = Tile(c);
    switch (shape) {
    case 0:
        r.Fill(Circle(0.5f, 0.5f, 0.26f), c);
        break;
    case 1:
        r.Fill(Polygon({{0.5f, 0.82f}, {0.8f, 0.22f}, {0.2f, 0.22f}}), c);
        break;
    case 2:
        r.Fill(Polygon({{0.2f, 0.2f}, {0.8f, 0.8f}, {0.8f, 0.62f}, {0.38f, 0.2f}}), c);
        break;
    default:
        // Shape 3 draws one bar and shape 6 four, the last from x = 0.82 to 0.94. That is the
        // right edge of the tile's face, so 6 is the largest shape that fits.
        for (int i = 0; i < shape - 2; ++i)
            r.Fill(Box(0.22f + 0.2f * float(i), 0.25f, 0.34f + 0.2f * float(i), 0.75f), c);
        break;
    }
    return r.ToSprite();
}

// Wraps a lambda in the std::function type that registration is given, so call sites can pass bare
// lambdas. The wrapper owns a copy of the lambda and its captures.
template <class F> void Add(const std::string& path, F make) {
    Resources::Register<Sprite>(path, std::function<std::shared_ptr<Sprite>()>(make));
}

} // namespace

// Registers every path of this set. The paths are built from enum names, numbers and short tables,
// so renaming an item or changing a loop bound changes which paths exist.
void PlaceholderSprites::Register() {
    Add(kPanel, [] {
        Raster r(48);
        // The corner radius is 0.33 of 48, about 15.8 pixels, which fits within the margins of 16
        // passed below. The two numbers and the raster size have to change together.
        r.Fill(RoundRect(0, 0, 1, 1, 0.33f), Color(1, 1, 1, 1));
        return r.ToSprite({16, 16, 16, 16});
    });
    Add(kCircle, [] {
        Raster r(48);
        r.Fill(Circle(0.5f, 0.5f, 0.48f), Color(1, 1, 1, 1));
        return r.ToSprite();
    });
    for (const auto& member : EnumNames<ItemType>::members) {
        const ItemType type = member.value;
        const std::string name(member.name);
        // The name prefix alone decides between a weapon thumbnail and an item icon, so a new
        // weapon model must start with w_ to be handled as one.
        if (name.starts_with("w_")) {
            // Only weapons of the catalogue have art; other models fall back to no_thumb.
            Add("WeaponThumbs/" + name, [type]() -> std::shared_ptr<Sprite> {
                // Looked up when the factory runs, not during registration, so the catalogue need
                // not be filled before Register is called.
                const auto row = WeaponManager::GetWeaponProto(type);
                return row ? WeaponThumb(type, row->weaponType) : nullptr;
            });
        } else {
            Add("ItemIcons/" + name, [type] { return ItemIcon(type); });
        }
    }
    Add("WeaponThumbs/no_thumb", [] {
        Raster r = Tile(Color(0.5f, 0.5f, 0.55f, 1));
        r.Fill(Ring(0.5f, 0.5f, 0.2f, 0.26f), Color(0.5f, 0.5f, 0.55f, 1));
        return r.ToSprite();
    });
    // ItemType::none has no case in ItemIcon, so this is the generic framed square.
    Add("ItemIcons/default", [] { return ItemIcon(ItemType::none); });
    // The rank ladder uses 22 insignia; weapon stars run from 0 to their cap of 10.
    for (int n = 1; n <= 22; ++n)
        Add("UI/Ranks/US_Army_" + std::to_string(n), [n] { return RankInsignia(n); });
    // Both ends count: rank0 is the icon without stars and the cap itself has one too.
    for (int n = 0; n <= Weapon::kStarsCap; ++n)
        Add("WeaponRank/rank" + std::to_string(n), [n] { return StarsIcon(n, Color(1, 0.82f, 0.25f, 1)); });
    // Seven icons of each kind, 0 to 6, with the tier badge and the mod stars sharing the loop
    // only because their ranges match.
    for (int n = 0; n <= 6; ++n) {
        Add("WeaponRank/rankTier" + std::to_string(n),
            [n] { return TierBadge(n, Color(0.5f, 0.85f, 1, 1)); });
        Add("UI/Mods/star_" + std::to_string(n), [n] { return StarsIcon(n, Color(0.8f, 0.6f, 1, 1)); });
    }
    const char* damageTypes[] = {"Impact", "Puncture", "Slash"};
    // The index picks the shape as well as the colour: a disc for Impact, a triangle for Puncture
    // and a diagonal stroke for Slash.
    for (int i = 0; i < 3; ++i)
        Add(std::string("UI/DamageType/") + damageTypes[i],
            [i] { return TagIcon(Hue(unsigned(i) + 11), i % 3); });
    // For ranges the shape number sets the bars: four for long, one for close and two for all. The
    // enemy versions are reddish, with one bar for close and three for all.
    Add("UI/Ranges/WeaponRangeLong", [] { return TagIcon(Color(0.5f, 0.8f, 1, 1), 6); });
    Add("UI/Ranges/WeaponRangeClose", [] { return TagIcon(Color(0.5f, 0.8f, 1, 1), 3); });
    Add("UI/Ranges/WeaponRangeAll", [] { return TagIcon(Color(0.5f, 0.8f, 1, 1), 4); });
    Add("UI/Ranges/EnemyRangeClose", [] { return TagIcon(Color(1, 0.45f, 0.4f, 1), 3); });
    Add("UI/Ranges/EnemyRangeAll", [] { return TagIcon(Color(1, 0.45f, 0.4f, 1), 5); });
    const char* difficulties[] = {"d_easy", "d_challenging", "d_hard", "d_impossible"};
    // Harder means more bars: shapes 3 to 6 give one bar for d_easy up to four for d_impossible. A
    // fifth level would need a shape wider than the tile.
    for (int i = 0; i < 4; ++i)
        Add(std::string("Map/") + difficulties[i], [i] { return TagIcon(Hue(unsigned(i) * 2 + 1), 3 + i); });
}

} // namespace Grimward
