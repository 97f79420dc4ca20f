/*
 * Draws flat vector pictures into small rasters with unit-square shapes and turns them into
 * sprites. The part pictures are drawn together on the first request and kept for the life of the
 * program, named so that a caller can tell them apart. The mod shapes take the other route:
 * registration only stores a factory per enum value, and the drawing happens when that factory
 * runs.
 */
#include "game/content/ArmoryModelsArt.h"
#include "game/arsenal/Mod.h"
#include "game/content/SpriteRaster.h"
#include "game/foundation/EnumNames.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <string>

namespace Grimward::WeaponPageArt {

namespace {

using namespace Shapes;

const Color kSteel(0.72f, 0.8f, 0.86f, 1);
const Color kDark(0.32f, 0.37f, 0.42f, 1);
const Color kAccent(0.3f, 0.85f, 0.95f, 1);

std::shared_ptr<Sprite> Part(const char* name, const std::function<void(SpriteRaster&)>& draw) {
    SpriteRaster r(128);
    draw(r);
    auto sprite = r.ToSprite();
    sprite->name = name;
    return sprite;
}

// Coordinates are fractions of the raster, so the 96 pixel size can change without touching the
// shapes. A value outside the listed cases draws nothing and yields an empty sprite.
std::shared_ptr<Sprite> ModShapeSprite(ModShape shape) {
    SpriteRaster r(96);
    switch (shape) {
    case ModShape::Square:
        r.Fill(Box(0.2f, 0.2f, 0.8f, 0.8f), kAccent);
        // Filled second so that it lands inside the accent square, leaving a frame 0.12 wide on
        // each side.
        r.Fill(Box(0.32f, 0.32f, 0.68f, 0.68f), kDark);
        break;
    case ModShape::Diamond:
        r.Fill(Polygon({{0.5f, 0.9f}, {0.9f, 0.5f}, {0.5f, 0.1f}, {0.1f, 0.5f}}), kAccent);
        break;
    case ModShape::Circle:
        r.Fill(Circle(0.5f, 0.5f, 0.38f), kAccent);
        r.Fill(Circle(0.5f, 0.5f, 0.22f), kDark);
        break;
    case ModShape::Arrow:
        r.Fill(Polygon({{0.5f, 0.9f},
                        {0.88f, 0.5f},
                        {0.64f, 0.5f},
                        {0.64f, 0.12f},
                        {0.36f, 0.12f},
                        {0.36f, 0.5f},
                        {0.12f, 0.5f}}),
               kAccent);
        break;
    case ModShape::Triangle:
        r.Fill(Polygon({{0.5f, 0.88f}, {0.9f, 0.16f}, {0.1f, 0.16f}}), kAccent);
        break;
    case ModShape::Cross:
        r.Fill(Box(0.4f, 0.1f, 0.6f, 0.9f), kAccent);
        r.Fill(Box(0.1f, 0.4f, 0.9f, 0.6f), kAccent);
        break;
    }
    return r.ToSprite();
}

} // namespace

std::vector<std::shared_ptr<Sprite>> PartSprites() {
    // Callers get a copy of the vector, but the sprites in it are shared, so a change to one is
    // seen by all holders.
    static const std::vector<std::shared_ptr<Sprite>> sprites = {
        Part("RifleBarrel",
             [](SpriteRaster& r) {
                 r.Fill(Box(0.05f, 0.44f, 0.95f, 0.56f), kSteel);
                 r.Fill(Box(0.2f, 0.38f, 0.6f, 0.62f), kDark);
                 // Four vents at x 0.24, 0.33, 0.42 and 0.51, each 0.04 wide, so the last ends at
                 // 0.55, inside the dark sleeve.
                 for (int i = 0; i < 4; ++i)
                     r.Fill(Box(0.24f + 0.09f * float(i), 0.4f, 0.28f + 0.09f * float(i), 0.6f), kAccent);
             }),
        Part("RifleUReceiver",
             [](SpriteRaster& r) {
                 r.Fill(Box(0.1f, 0.36f, 0.9f, 0.56f), kSteel);
                 r.Fill(Box(0.3f, 0.56f, 0.7f, 0.7f), kDark);
                 r.Fill(Circle(0.5f, 0.63f, 0.05f), kAccent);
             }),
        Part("RifleBolt",
             [](SpriteRaster& r) {
                 r.Fill(Box(0.15f, 0.44f, 0.8f, 0.56f), kSteel);
                 r.Fill(Circle(0.82f, 0.5f, 0.1f), kDark);
                 r.Fill(Box(0.35f, 0.56f, 0.45f, 0.72f), kAccent);
             }),
        Part("RifleLReceiver",
             [](SpriteRaster& r) {
                 r.Fill(Box(0.12f, 0.5f, 0.88f, 0.64f), kSteel);
                 r.Fill(Polygon({{0.52f, 0.5f}, {0.66f, 0.5f}, {0.6f, 0.18f}, {0.46f, 0.18f}}), kDark);
                 r.Fill(Box(0.28f, 0.3f, 0.42f, 0.5f), kAccent);
             }),
        Part("RifleButtstock",
             [](SpriteRaster& r) {
                 r.Fill(Polygon({{0.1f, 0.58f}, {0.9f, 0.66f}, {0.9f, 0.28f}, {0.72f, 0.28f}, {0.1f, 0.46f}}),
                        kSteel);
                 r.Fill(Box(0.84f, 0.28f, 0.9f, 0.66f), kDark);
             }),
    };
    return sprites;
}

void Register() {
    for (const auto& member : EnumNames<ModShape>::members) {
        // Copied into the lambda because the factory can run after this loop has ended.
        const ModShape shape = member.value;
        Resources::Register<Sprite>(
            "UI/Mods/mod_shape_" + std::string(member.name),
            std::function<std::shared_ptr<Sprite>()>([shape] { return ModShapeSprite(shape); }));
    }
}

} // namespace Grimward::WeaponPageArt
