// The drawn placeholder art: made when first shown, with the pixels it always had.
#include "game/content/ArmoryModelsArt.h"
#include "game/content/CombatContent.h"
#include "game/content/CrateContent.h"
#include "game/content/HiveArt.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/PrototypeArt.h"
#include "game/content/RavenContent.h"
#include "game/content/SpriteRaster.h"
#include "game/content/WorldMapContent.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/ItemType.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Grimward;
using namespace engine;

namespace {

// Folds sprites into one 64-bit number by xoring in each byte and then multiplying, with unsigned
// overflow wrapping as intended. The order of bytes counts, so swapping two sprites changes the
// result just as a changed pixel does.
struct Checksum {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::uint8_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    }
    // The size goes in ahead of the pixels, low byte first, so equal pixel data in another shape
    // gives another sum: a width of 96 adds 96 then 0, and 300 would add 44 then 1. A failed
    // ASSERT leaves only this function; the caller carries on with the next sprite, and the
    // family's checksum then misses this one.
    void Add(const std::shared_ptr<Sprite>& sprite) {
        ASSERT_TRUE(sprite);
        auto texture = std::dynamic_pointer_cast<Texture2D>(sprite->texture);
        ASSERT_TRUE(texture);
        for (int v : {texture->width(), texture->height()}) Add(std::uint8_t(v)), Add(std::uint8_t(v >> 8));
        for (const Color32& c : texture->GetPixels32()) Add(c.r), Add(c.g), Add(c.b), Add(c.a);
    }
    // A path that loads nothing gives a null sprite, which the overload above reports as a
    // failure.
    void Add(const std::string& path) { Add(Resources::Load<Sprite>(path)); }
};

// Registered art and loaded sprites live in the static Resources, so they are cleared on both
// sides of a test: nothing from an earlier test is found here, and nothing from here is found by a
// later one.
class PlaceholderArt : public ::testing::Test {
protected:
    void SetUp() override { Resources::ResetForTests(); }
    void TearDown() override { Resources::ResetForTests(); }
};

TEST_F(PlaceholderArt, EveryFamilyHasThePixelsItAlwaysHad) {
    // The registrations come first because most families are then loaded by path; the hive, ship,
    // weapon part and prototype sprites are also fetched straight from their own functions.
    PlaceholderSprites::Register();
    RegisterPerkIcons();
    RavenContent::Register();
    CrateContent::Register();
    WeaponPageArt::Register();
    WorldMapContent::RegisterSpeciesIcons();
    // Each family has a sum of its own, so a failure points to one group of drawings. Adding,
    // removing or reordering a sprite within a lambda changes that family's expected value, even
    // when no drawing has changed.
    struct Family {
        const char* name;
        std::function<void(Checksum&)> add;
        std::uint64_t expected;
    };
    // Taken from the rasteriser as it was when it tested every sample of every pixel at once.
    const Family families[] = {
        {"item icons",
         [](Checksum& c) {
             // Walks the enum's own names, so a new item type joins the checksum by itself and
             // changes the expected value. Names beginning with w_ are passed over.
             for (const auto& member : EnumNames<ItemType>::members)
                 if (!std::string(member.name).starts_with("w_"))
                     c.Add("ItemIcons/" + std::string(member.name));
             c.Add("ItemIcons/default");
             c.Add("WeaponThumbs/no_thumb");
             c.Add(PlaceholderSprites::kPanel);
             c.Add(PlaceholderSprites::kCircle);
         },
         0xb3d293d397015ab1ull},
        {"ranks and stars",
         [](Checksum& c) {
             for (int n = 1; n <= 22; ++n) c.Add("UI/Ranks/US_Army_" + std::to_string(n));
             for (int n = 0; n <= 10; ++n) c.Add("WeaponRank/rank" + std::to_string(n));
             for (int n = 0; n <= 6; ++n) c.Add("WeaponRank/rankTier" + std::to_string(n));
             for (int n = 0; n <= 6; ++n) c.Add("UI/Mods/star_" + std::to_string(n));
         },
         0x3e68c10c3df68727ull}, // the parts tier drawn as a framed badge (tier 0 shows its frame)
        {"tags",
         [](Checksum& c) {
             for (const char* path :
                  {"UI/DamageType/Impact", "UI/DamageType/Puncture", "UI/DamageType/Slash",
                   "UI/Ranges/WeaponRangeLong", "UI/Ranges/WeaponRangeClose", "UI/Ranges/WeaponRangeAll",
                   "UI/Ranges/EnemyRangeClose", "UI/Ranges/EnemyRangeAll", "Map/d_easy", "Map/d_challenging",
                   "Map/d_hard", "Map/d_impossible"})
                 c.Add(path);
         },
         0x9979327c43ea9ad2ull},
        {"perk icons",
         [](Checksum& c) {
             for (const char* name : {"healPerk", "maxHPPerk", "healBonusPerk", "movespeedPerk",
                                      "ammoCapacityPerk", "fireRatePerk", "accuracyPerk", "damagePerk"})
                 c.Add(std::string("UI/PerkIcons/") + name);
         },
         0x836d8e659ccec3bcull},
        {"hive art",
         [](Checksum& c) {
             c.Add(HiveArt::HexFrame());
             c.Add(HiveArt::HexFill());
             c.Add(HiveArt::Cover());
             c.Add(HiveArt::Arrow());
             for (int type = 0; type <= 5; ++type) c.Add(HiveArt::RoomIcon(HiveHexType(type)));
             for (int loot = 0; loot <= 4; ++loot) c.Add(HiveArt::LootFace(loot));
             c.Add(HiveArt::CardBack());
         },
         0x15d74602c5a36729ull},
        {"ships, crates and species",
         [](Checksum& c) {
             for (int id = 0; id < 3; ++id) c.Add(RavenContent::ShipSprite(id));
             for (const char* name : {"CrateBasic", "CrateArmy", "CrateTactical", "CrateSpecial",
                                      "CrateElite", "CrateLegendary"})
                 c.Add(std::string("UI/Lootboxes/") + name);
             for (const char* name : {"Dog", "Zombie", "Fire_Imp", "Minigunner", "Rhino"})
                 c.Add(std::string("UI/Enemies/EnemyIcon") + name);
         },
         0x529bb100a38c393full},
        {"weapon page and prototypes",
         [](Checksum& c) {
             for (const auto& part : WeaponPageArt::PartSprites()) c.Add(part);
             for (const char* shape : {"Square", "Diamond", "Circle", "Arrow", "Triangle", "Cross"})
                 c.Add(std::string("UI/Mods/mod_shape_") + shape);
             // The sets are returned by reference, and taking their addresses lets one loop go
             // through all four without copying them.
             for (const auto* set : {&PrototypeArt::RoomLines(), &PrototypeArt::RoomDecor(),
                                     &PrototypeArt::RoomCorpses(), &PrototypeArt::RoomCeilings()})
                 for (const auto& sprite : *set) c.Add(sprite);
             c.Add(PrototypeArt::Barricade());
             c.Add(PrototypeArt::Debris());
             for (int kind = 0; kind < 3; ++kind) c.Add(PrototypeArt::Gun(kind));
             c.Add(PrototypeArt::Ring());
         },
         0xb23b730dcd39f29cull},
    };
    for (const Family& family : families) {
        Checksum c;
        family.add(c);
        // The actual sum is printed in hex, the form in which the expected values are written, so
        // the two can be compared directly.
        EXPECT_EQ(c.h, family.expected) << family.name << ": 0x" << std::hex << c.h;
    }
}

TEST_F(PlaceholderArt, PixelsAreDrawnWhenFirstNeeded) {
    PlaceholderSprites::Register();
    const auto sprite = Resources::Load<Sprite>("ItemIcons/credits");
    ASSERT_TRUE(sprite);
    auto texture = std::dynamic_pointer_cast<Texture2D>(sprite->texture);
    ASSERT_TRUE(texture);
    // Must be checked before GetPixel, because reading a pixel is what makes the texture draw
    // itself. The same question asked after the read has the opposite answer.
    EXPECT_FALSE(texture->pixelsMade());
    EXPECT_EQ(texture->width(), 96);
    EXPECT_GT(texture->GetPixel(48, 50).a, 0.9f) << "the coin in the middle";
    EXPECT_TRUE(texture->pixelsMade());
}

// Every battle's perk offer shows the same icons: they are drawn once for the run.
TEST_F(PlaceholderArt, PerkIconsOutliveTheUnloadingBetweenScreens) {
    RegisterPerkIcons();
    const Sprite* first = nullptr;
    {
        const auto sprite = Resources::Load<Sprite>("UI/PerkIcons/healPerk");
        ASSERT_TRUE(sprite);
        // Reading any pixel forces the icon to be drawn, so there is finished work that the
        // unloading could throw away.
        std::dynamic_pointer_cast<Texture2D>(sprite->texture)->GetPixel(0, 0);
        // Kept as a bare pointer for comparison only. The shared pointer goes away with this
        // block, so the test itself does not keep the sprite in use while unused assets are
        // unloaded.
        first = sprite.get();
    }
    Resources::UnloadUnusedAssets();
    const auto again = Resources::Load<Sprite>("UI/PerkIcons/healPerk");
    EXPECT_EQ(again.get(), first);
    // The address alone would not settle it, since a new sprite could be placed where the old one
    // was. A newly made texture would not have its pixels yet, so this shows that the drawing
    // itself survived.
    EXPECT_TRUE(std::dynamic_pointer_cast<Texture2D>(again->texture)->pixelsMade());
}

// A fill tests only the pixels of its shape's box, and covers a pixel whose outer samples are all
// inside a convex shape without testing the rest: the pixels are those of testing every sample.
TEST_F(PlaceholderArt, BoundedFillsMatchTestingEverySample) {
    using Inside = SpriteRaster::Inside;
    struct Case {
        const char* name;
        Inside shape;
    };
    // The shapes are chosen for where a bounding box or a convexity shortcut could go wrong: edges
    // on and beyond the canvas, shapes thinner than a pixel, a concave outline and reversed
    // winding. At 96 pixels the thin box is 0.005 * 96 = 0.48 pixels high and the dot 0.008 * 96 =
    // 0.77 across, so they can be caught by some of a pixel's samples and missed by others.
    const Case cases[] = {
        {"box to the edges", Shapes::Box(0, 0, 1, 1)},
        {"box past the edges", Shapes::Box(-0.3f, 0.6f, 1.4f, 1.2f)},
        {"thin box", Shapes::Box(0.2f, 0.5f, 0.8f, 0.505f)},
        {"circle", Shapes::Circle(0.4f, 0.55f, 0.33f)},
        {"dot smaller than a pixel", Shapes::Circle(0.51f, 0.49f, 0.004f)},
        {"convex polygon", Shapes::Polygon({{0.5f, 0.95f}, {0.9f, 0.5f}, {0.5f, 0.05f}, {0.1f, 0.5f}})},
        {"arrow (concave)", Shapes::Polygon({{0.5f, 0.9f},
                                             {0.88f, 0.5f},
                                             {0.64f, 0.5f},
                                             {0.64f, 0.12f},
                                             {0.36f, 0.12f},
                                             {0.36f, 0.5f},
                                             {0.12f, 0.5f}})},
        {"clockwise triangle", Shapes::Polygon({{0.1f, 0.1f}, {0.5f, 0.9f}, {0.9f, 0.1f}})},
    };
    // The small uneven size makes pixels that are not square in shape space, so a mix-up of width
    // and height would show, as would rounding of a box on a coarse grid.
    for (const auto& [w, h] : {std::pair{96, 96}, std::pair{17, 9}})
        for (const Case& c : cases) {
            SpriteRaster bounded(w, h), everySample(w, h);
            const Inside shape = c.shape;
            bounded.Fill(Shapes::Box(0.1f, 0.1f, 0.6f, 0.6f), Color(0.2f, 0.3f, 0.4f, 1));
            // Wrapping the shape in a plain lambda hides its box and its convexity from Fill,
            // which is left with a yes-or-no test for each sample. That makes this raster the slow
            // reference.
            everySample.Fill(
                Inside([](float x, float y) { return Shapes::Box(0.1f, 0.1f, 0.6f, 0.6f)(x, y); }),
                Color(0.2f, 0.3f, 0.4f, 1));
            // The colour is partly transparent and goes over an opaque box, so the comparison
            // covers blending on painted and on empty pixels. A sample counted wrongly at an edge
            // changes the mix.
            bounded.Fill(shape, Color(1, 0.5f, 0.25f, 0.7f));
            everySample.Fill(Inside([shape](float x, float y) { return shape(x, y); }),
                             Color(1, 0.5f, 0.25f, 0.7f));
            // Compared exactly, with no tolerance: the shortcut may save work but must not change
            // a single pixel.
            EXPECT_EQ(bounded.Pixels(), everySample.Pixels()) << c.name << " at " << w << "x" << h;
        }
}

} // namespace
