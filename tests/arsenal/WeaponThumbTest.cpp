// Weapon card thumbnails: one outline per weapon class, so a rifle never reads as a pistol.
#include "tests/arsenal/ArsenalTestEnv.h"
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponsList.h"

#include "engine/ui/Image.h"

#include "game/content/PlaceholderSprites.h"
#include "game/ui/SpriteManager.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Grimward::Testing {

namespace {

// One model per class; the enum names hint at other classes on purpose, so only the row decides.
struct ClassCase {
    const char* model;
    const char* weaponClass;
};
// The order matters: the outline test stores its masks in the same sequence and later picks them
// by index.
constexpr ClassCase kClasses[] = {
    {"w_pistol01", "Pistol"},   {"w_pistol04", "Revolver"},       {"w_pistol06", "SMG"},
    {"w_shotgun01", "Shotgun"}, {"w_assault01", "Assault_Rifle"}, {"w_sniper01", "Sniper_Rifle"},
    {"w_heavy01", "Heavy"},
};

std::string CatalogueOfClasses() {
    std::string csv =
        "ShardsType,Name,Description,WeaponType,SlotType,Rarity,DamageType,Range,damage,melee,"
        "minrange,range,preceision,fireRate,critChance,critDamage,ammo,projectilesCount,mobility\n";
    // Rows differ only in model and class, so rarity, range or damage cannot explain a difference
    // between two outlines. The values follow the header's 19 columns in order.
    for (const auto& c : kClasses)
        csv += std::string(c.model) + ",Name,desc," + c.weaponClass +
               ",Primary,Rare,Impact,Medium_Range,4,15,0,25,1,5,10,200,30,1,6\n";
    return csv;
}

// The silhouette: inner pixels lighter than the dark tile, above the accent bar.
struct Mask {
    int size = 0;
    // One flag per pixel, row by row: index = y * size + x, which makes i % size the column.
    std::vector<bool> on;
    int count() const { return int(std::count(on.begin(), on.end(), true)); }
    float spanX() const {
        // Starting with lo past the last column and hi before the first leaves hi below lo for an
        // empty mask, which then spans 0. Both ends count: columns 8 to 55 of 64 give 48 / 64 =
        // 0.75.
        int lo = size, hi = -1;
        for (int i = 0; i < int(on.size()); ++i)
            if (on[i]) lo = std::min(lo, i % size), hi = std::max(hi, i % size);
        return hi < lo ? 0.0f : float(hi - lo + 1) / float(size);
    }
};

Mask SilhouetteOf(const std::shared_ptr<engine::Sprite>& sprite) {
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(sprite->texture);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the empty mask is returned just below.
    EXPECT_TRUE(texture);
    Mask m;
    if (!texture) return m;
    // Only the width is read, so the tile is taken to be square.
    m.size = texture->width();
    m.on.assign(size_t(m.size * m.size), false);
    // Only the dark face of the tile: inside its rounded rim, above the accent bar.
    auto onFace = [&](int x, int y) {
        // Half a pixel is added to measure from pixel centres, as fractions of the tile.
        const float u = (float(x) + 0.5f) / float(m.size), v = (float(y) + 0.5f) / float(m.size);
        const float lo = 0.08f, hi = 0.92f, r = 0.14f;
        // The nearest point of the inner rectangle, 0.22 to 0.78 on both axes. A pixel within r of
        // it lies inside the rounded corners: (0.1, 0.5) is 0.12 away and passes, while (0.1, 0.9)
        // is about 0.17 away and is left out.
        const float cx = std::clamp(u, lo + r, hi - r), cy = std::clamp(v, lo + r, hi - r);
        return v > 0.12f && u > lo && u < hi && v < hi && (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
    };
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x) {
            if (!onFace(x, y)) continue;
            const engine::Color p = texture->GetPixel(x, y);
            // The brightest channel decides, so a strongly coloured outline counts as much as a
            // grey one.
            m.on[size_t(y * m.size + x)] = std::max({p.r, p.g, p.b}) > 0.3f;
        }
    return m;
}

} // namespace

class WeaponThumbTest : public ArsenalTest {
protected:
    std::shared_ptr<engine::Sprite> Thumb(const char* model) {
        return engine::Resources::Load<engine::Sprite>(std::string("WeaponThumbs/") + model);
    }
};

TEST_F(WeaponThumbTest, EachClassHasItsOwnFullTileOutline) {
    auto prices = std::make_shared<const std::vector<Price>>(
        WeaponLoader::ParseWeaponUpgradePrice(CSVReader::ReadText(kSmallLevels)));
    // The catalogue has to be loaded before the sprites are registered, because registration makes
    // thumbnails for the models it finds there.
    WeaponManager::Init(WeaponLoader::ParseWeapons(CSVReader::ReadText(CatalogueOfClasses()), prices));
    PlaceholderSprites::Register();

    // Kept in the order of kClasses: index 0 is the Pistol row and 5 the Sniper_Rifle row, which
    // the last check relies on.
    std::vector<Mask> masks;
    for (const auto& c : kClasses) {
        auto sprite = Thumb(c.model);
        ASSERT_TRUE(sprite) << c.model;
        masks.push_back(SilhouetteOf(sprite));
        const Mask& m = masks.back();
        // The share of the whole tile, rim and bar included, so even a completely lit face would
        // stay below 1.
        const float cover = float(m.count()) / float(m.size * m.size);
        EXPECT_GT(m.spanX(), 0.65f) << c.weaponClass << " should fill the tile's width";
        EXPECT_GT(cover, 0.12f) << c.weaponClass;
        EXPECT_LT(cover, 0.45f) << c.weaponClass << " should stay a silhouette, not a block";
    }
    for (size_t a = 0; a < masks.size(); ++a)
        for (size_t b = a + 1; b < masks.size(); ++b) {
            // Pixels set in just one mask, against pixels set in at least one. Dividing by the
            // second number keeps the empty background, which all tiles share, from hiding a
            // difference: 30 differing pixels out of 100 give 0.3 and pass.
            int differ = 0, either = 0;
            for (size_t i = 0; i < masks[a].on.size(); ++i) {
                differ += masks[a].on[i] != masks[b].on[i];
                either += masks[a].on[i] || masks[b].on[i];
            }
            // The lower bound of 1 avoids dividing by zero when both masks are empty; such a pair
            // scores 0 and fails.
            EXPECT_GT(float(differ) / float(std::max(either, 1)), 0.2f)
                << kClasses[a].weaponClass << " and " << kClasses[b].weaponClass << " look alike";
        }

    // Long guns reach further than a sidearm.
    EXPECT_GT(masks[5].spanX(), masks[0].spanX());
}

TEST_F(WeaponThumbTest, EveryShippedModelHasAThumbAndOthersFallBack) {
    WeaponManager::Init();
    // An empty catalogue would let the loop below pass without checking a single model.
    ASSERT_FALSE(WeaponManager::weaponDB.empty());
    PlaceholderSprites::Register();
    const auto noThumb = engine::Resources::Load<engine::Sprite>(SpriteManager::kNoThumb);
    ASSERT_TRUE(noThumb);
    for (const auto& row : WeaponManager::weaponDB) {
        const auto name = std::string(EnumName(row->shardType));
        auto sprite = Thumb(name.c_str());
        ASSERT_TRUE(sprite) << name;
        // This compares pointers, so it catches the case where the very fallback sprite is handed
        // out for a model.
        EXPECT_NE(sprite, noThumb) << name;
        EXPECT_GT(SilhouetteOf(sprite).count(), 0) << name;
    }

    // A model outside the catalogue has no art of its own.
    WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
    PlaceholderSprites::Register();
    // Loading gives null here and not the fallback sprite, so putting in the fallback is left to
    // whoever asked for the thumbnail.
    EXPECT_FALSE(Thumb("w_pistol01"));
}

// The armory with one model of each class: every card shows its own outline.
class WeaponThumbArmoryTest : public RootTest {};

TEST_F(WeaponThumbArmoryTest, ArmoryCardsShowTheirClassOutline) {
    const ItemType models[] = {ItemType::w_pistol01,  ItemType::w_pistol04,  ItemType::w_smg01,
                               ItemType::w_shotgun01, ItemType::w_assault01, ItemType::w_sniper01,
                               ItemType::w_heavy02};
    // The weapons are added before the armory opens, since it shows new ones only at its next
    // opening.
    for (ItemType model : models) ASSERT_TRUE(WeaponManager::AddWeapon(model)) << EnumName(model);
    auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get());
    ASSERT_TRUE(armory);
    armory->Show();
    StepSeconds(0.5);
    ASSERT_TRUE(armory->isCurrent());
    const auto noThumb = engine::Resources::Load<engine::Sprite>(SpriteManager::kNoThumb);
    for (WeaponCard* card : armory->allList->displayed()) {
        ASSERT_TRUE(card->image) << card->weapon()->name;
        // A null sprite would also differ from the fallback, so the comparison below needs this
        // check beside it.
        EXPECT_TRUE(card->image->sprite) << card->weapon()->name;
        EXPECT_NE(card->image->sprite, noThumb) << card->weapon()->name;
    }
    Shot("armory_one_weapon_of_each_class");
}

} // namespace Grimward::Testing
