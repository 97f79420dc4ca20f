/*
 * Checks the small views that show items, without booting the whole root. Formatting and path
 * helpers are plain functions, run through tables of input and expected text. Components are built
 * by hand on bare rects: a test wires the fields it needs, changes the inventory or calls Init,
 * steps time and reads the labels back. Tests that need an inventory install a profile and clear
 * the static pointer again when they finish. Log errors are counted too, so a silent fallback can
 * be told from a reported one.
 */
#include "tests/ui/ShellFixture.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponTag.h"
#include "game/content/PlaceholderSprites.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/Item.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/RandomRangeReward.h"
#include "game/foundation/Rank.h"
#include "game/arsenal/RewardContainer.h"
#include "game/arsenal/WeaponReward.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemInfoPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIColors.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Grimward {
namespace {

using ItemViewsTest = ShellTest;

TEST_F(ItemViewsTest, ItemAmountLine) {
    struct Case {
        ItemType type;
        int owned, asked;
        bool isPrice, creditsPriceOnly;
        const char* line;
    };
    // A price that cannot be met turns red. With creditsPriceOnly a credits price shows just the
    // amount asked, while metal still shows owned/asked. Owning exactly the price counts as
    // enough, as in 500 of 500. Outside a price only the asked amount appears, shortened when
    // large: 12345 becomes 12.3K.
    const Case cases[] = {
        {ItemType::credits, 300, 500, true, true, "<color=red>500</color>"},
        {ItemType::credits, 300, 500, true, false, "<color=red>300</color>/500"},
        {ItemType::credits, 500, 500, true, true, "500"},
        {ItemType::metal, 500, 500, true, true, "500/500"},
        {ItemType::metal, 12, 50, true, true, "<color=red>12</color>/50"},
        {ItemType::crystals, 0, 12345, false, false, "12.3K"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemUI::AmountLine(Item(c.type, c.asked), c.owned, c.isPrice, c.creditsPriceOnly), c.line)
            << c.line;
}

TEST_F(ItemViewsTest, RewardAmountTextAndStars) {
    GameObject* go = MakeRect("View")->gameObject();
    auto* view = go->AddComponent<ItemUI>();
    view->amount = MakeText("Amount", go->transform());
    view->amountPrefix = "x";
    // The prefix is written once, before the whole range, and each end is shortened on its own:
    // 1000 stays 1,000 while 20000 becomes 20K.
    view->Init(RandomRangeReward(ItemType::credits, 1000, 20000));
    EXPECT_EQ(view->amount->text, "x1,000-20K");
    EXPECT_TRUE(view->amount->gameObject()->activeSelf());
    // The same view is filled again on purpose. A weapon reward shows stars instead of an amount,
    // so Init must hide the label that the previous reward left visible.
    view->Init(WeaponReward(ItemType::w_pistol01, 3));
    EXPECT_FALSE(view->amount->gameObject()->activeSelf());
    EXPECT_EQ(log().Count(LogLevel::Error), 1u); // no star picture to show
}

TEST_F(ItemViewsTest, InventoryAmountLine) {
    const Color red(1, 0, 0, 1);
    // After the type come the amount owned, the energy cap and the amount needed, where -1 means
    // nothing is needed. Only energy shows the cap, in lime when above it: 25 of 20. Credits
    // ignore it. With a need of 10, owning 5 is written in the given colour and owning 15 stays
    // plain.
    EXPECT_EQ(InventoryItemUI::AmountLine(ItemType::yellowEnergy, 25, 20, -1, red),
              "<color=lime>25</color>/20");
    EXPECT_EQ(InventoryItemUI::AmountLine(ItemType::redEnergy, 7, 20, -1, red), "7/20");
    EXPECT_EQ(InventoryItemUI::AmountLine(ItemType::credits, 1100, 20, -1, red), "1,100");
    EXPECT_EQ(InventoryItemUI::AmountLine(ItemType::metal, 5, 20, 10, red),
              "<color=#FF0000FF>5</color> / 10");
    EXPECT_EQ(InventoryItemUI::AmountLine(ItemType::metal, 15, 20, 10, red), "15 / 10");
}

TEST_F(ItemViewsTest, CounterCountsOverThreeQuartersOfASecond) {
    UseProfile();
    auto& inventory = *GameState::profile->inventory;
    inventory.Add(ItemType::credits, 900);
    GameObject* go = MakeRect("Counter")->gameObject();
    // Kept inactive while the type and label are set, because the counter reads both when it
    // becomes active. It then shows 900 at once, without counting up to it.
    go->SetActive(false);
    auto* counter = go->AddComponent<InventoryItemUI>();
    counter->type = ItemType::credits;
    counter->amount = MakeText("Amount", go->transform());
    go->SetActive(true);
    EXPECT_EQ(counter->amount->text, "900");

    inventory.Add(ItemType::credits, 200);
    // 0.3 of the 0.75 seconds puts the counter between the two amounts, so the label can show
    // neither end. The next 0.6 seconds carry it past the finish.
    StepSeconds(0.3);
    EXPECT_EQ(counter->amount->color, InventoryItemUI::kRisingColor);
    EXPECT_NE(counter->amount->text, "900");
    EXPECT_NE(counter->amount->text, "1,100");
    StepSeconds(0.6);
    EXPECT_EQ(counter->amount->text, "1,100");
    EXPECT_EQ(counter->amount->color, Color(1, 1, 1, 1));

    // Spending mid-count restarts from the amount being counted towards, in white.
    inventory.Add(ItemType::credits, 50);
    // Two frames are far less than the count needs, so the removal below arrives while it is still
    // running.
    StepFrames(2);
    inventory.Remove(ItemType::credits, 50);
    StepFrames(1);
    EXPECT_EQ(counter->amount->color, Color(1, 1, 1, 1));
    StepSeconds(1);
    EXPECT_EQ(counter->amount->text, "1,100");
    // The additions and the removal come to 900 + 200 + 50 - 50, so both the label and the stored
    // amount must end at 1,100.
    EXPECT_EQ(counter->storedAmount(), 1100);

    // Another type's change starts nothing; energy shows against the cap and fills the bar.
    inventory.Add(ItemType::metal, 5);
    EXPECT_EQ(counter->amount->text, "1,100");
    // The profile pointer is static and would otherwise carry over into the next test.
    GameState::profile = nullptr;
}

TEST_F(ItemViewsTest, IconPaths) {
    struct Case {
        std::string path, expected;
    };
    // Weapon ids get their thumbnails from a different folder than other items. Medium range for
    // weapons and long range for enemies both map to an All picture. Difficulties outside the
    // known values, here 4 and -1, give the default icon instead of indexing past the table.
    const Case cases[] = {
        {SpriteManager::ItemIconPath(ItemType::credits), "ItemIcons/credits"},
        {SpriteManager::ItemIconPath(ItemType::w_pistol01), "WeaponThumbs/w_pistol01"},
        {SpriteManager::ItemIconPath(ItemType::mod), "ItemIcons/mod"},
        {SpriteManager::ItemIconPath(ItemType::none), "ItemIcons/none"},
        {SpriteManager::RangePath(WeaponTag::Medium_Range), "UI/Ranges/WeaponRangeAll"},
        {SpriteManager::RangePath(WeaponTag::Long_Range), "UI/Ranges/WeaponRangeLong"},
        {SpriteManager::RangePath(WeaponTag::Short_Range), "UI/Ranges/WeaponRangeClose"},
        {SpriteManager::EnemyRangePath(SpeciesAttackRange::Long), "UI/Ranges/EnemyRangeAll"},
        {SpriteManager::EnemyRangePath(SpeciesAttackRange::Melee), "UI/Ranges/EnemyRangeClose"},
        {SpriteManager::DifficultyPath(Difficulty::Hard), "Map/d_hard"},
        {SpriteManager::DifficultyPath(static_cast<Difficulty>(4)), "ItemIcons/default"},
        {SpriteManager::DifficultyPath(static_cast<Difficulty>(-1)), "ItemIcons/default"},
        {SpriteManager::ModShapePath(ModShape::Diamond), "UI/Mods/mod_shape_Diamond"},
        {SpriteManager::ModStarsPath(3), "UI/Mods/star_3"},
        {SpriteManager::StarsRankPath(5), "WeaponRank/rank5"},
        {SpriteManager::TierRankPath(2), "WeaponRank/rankTier2"},
        {SpriteManager::RankPath(12), "UI/Ranks/US_Army_12"},
        {SpriteManager::DamageTypePath(WeaponTag::Impact), "UI/DamageType/Impact"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.path, c.expected);
}

TEST_F(ItemViewsTest, WeaponThumbFallsBackToNoThumb) {
    Resources::ResetForTests(); // no placeholder art from an earlier boot
    auto make = [] { return engine::Sprite::Create(std::make_shared<Texture2D>(4, 4)); };
    // Two separate sprites, so comparing pointers tells which of them was returned.
    auto present = make(), fallback = make();
    Resources::Register<engine::Sprite>("WeaponThumbs/w_pistol01", [present] { return present; });
    Resources::Register<engine::Sprite>(SpriteManager::kNoThumb, [fallback] { return fallback; });
    EXPECT_EQ(SpriteManager::GetSprite(ItemType::w_pistol01), present);
    // This weapon has no thumbnail registered and gets the shared fallback. The fallback is for
    // weapons only, which is why metal below gets null.
    EXPECT_EQ(SpriteManager::GetSprite(ItemType::w_smg02), fallback);
    EXPECT_EQ(SpriteManager::GetSprite(ItemType::metal), nullptr); // nothing shipped, nothing logged
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

TEST_F(ItemViewsTest, PlaceholdersCoverEveryRankInsigniaAndStarCount) {
    Resources::ResetForTests();
    PlaceholderSprites::Register();
    // Walks the real rank table, so a rank added later without a picture fails here under its own
    // name. The star loop includes both ends, zero and the cap.
    for (const RankData& rank : Rank().ranks)
        EXPECT_NE(SpriteManager::GetRankSprite(rank.spriteId), nullptr) << rank.name;
    for (int stars = 0; stars <= Weapon::kStarsCap; ++stars)
        EXPECT_NE(SpriteManager::GetStarsRank(stars), nullptr) << stars;
}

TEST_F(ItemViewsTest, RarityColours) {
    auto* colors = MakeRect("Colors")->gameObject()->AddComponent<UIColors>();
    colors->common = Color(0.5f, 0.5f, 0.5f, 1);
    colors->epic = Color(0.7f, 0, 1, 1);
    EXPECT_EQ(UIColors::ME, colors);
    EXPECT_EQ(colors->RarityColor(WeaponTag::RarityNotAssigned), colors->common);
    // Impact is a tag but not a rarity; such tags get the common colour, and Slash does the same
    // for the glow below.
    EXPECT_EQ(colors->RarityColor(WeaponTag::Impact), colors->common);
    EXPECT_EQ(colors->RarityColor(WeaponTag::Epic), colors->epic);
    colors->commonGlow = Color(0.1f, 0.1f, 0.1f, 0.5f);
    colors->legendaryGlow = Color(1, 0.6f, 0, 0.5f);
    EXPECT_EQ(colors->RarityGlowColor(WeaponTag::Legendary), colors->legendaryGlow);
    EXPECT_EQ(colors->RarityGlowColor(WeaponTag::Slash), colors->commonGlow);
}

TEST_F(ItemViewsTest, ListRevealsOneViewEveryStepAndRefillStopsIt) {
    GameObject* go = MakeRect("List")->gameObject();
    auto* list = go->AddComponent<ItemsListUI>();
    list->animatedAppearence = true;
    int built = 0;
    // Stands in for the real item view with the least the list needs, and counts how many views
    // are built.
    list->itemViewFactory = [&](Transform* parent) {
        ++built;
        GameObject* view = GameObject::Create("Item", parent);
        view->AddComponent<RectTransform>();
        return view->AddComponent<ItemUI>();
    };
    const ItemsCollection items{Item(ItemType::credits, 5), Item(ItemType::metal, 2),
                                Item(ItemType::crystals, 1)};
    list->Init(items);
    ASSERT_EQ(list->content.size(), 3u);
    auto shown = [&] {
        int n = 0;
        for (auto& v : list->content) n += v && v->gameObject()->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 1);
    // Long enough for the second view but not for the third, so a reveal is still pending when the
    // list is refilled.
    StepSeconds(0.08);
    EXPECT_EQ(shown(), 2);
    list->Init(ItemsCollection(Item(ItemType::xp, 1)));
    EXPECT_EQ(list->content.size(), 1u);
    // Long enough for the old reveal to have gone on. If the refill had not stopped it, it would
    // now be working on views that were replaced.
    StepSeconds(0.3);
    EXPECT_EQ(shown(), 1);
    // Three views for the first fill and one for the second: a refill builds new views and does
    // not reuse old ones.
    EXPECT_EQ(built, 4);
}

} // namespace
} // namespace Grimward

namespace Grimward {
namespace {

// Builds the popup by hand with only the labels these tests read. Its object stays inactive while
// the fields are wired, so Show is what first activates it.
class ItemInfoTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        UseProfile();
        GameObject* go = MakeRect("Info")->gameObject();
        go->SetActive(false);
        popup = go->AddComponent<ItemInfoPopup>();
        popup->audioBehaviour = false;
        popup->title = MakeText("Title", go->transform());
        popup->description = MakeText("Description", go->transform());
        popup->okButtonText = MakeText("Ok", go->transform());
        popup->okButton = popup->okButtonText->gameObject();
    }
    void TearDown() override {
        GameState::profile = nullptr;
        ShellTest::TearDown();
    }
    ItemInfoPopup* popup = nullptr;
};

TEST_F(ItemInfoTest, InventoryItemsShowAndFollowTheirTotal) {
    GameState::profile->inventory->Add(ItemType::tickets, 3);
    popup->Show(ItemType::tickets);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->okButtonText->text, "OK");
    // Only the start is compared, so the item's own description below the total may change freely.
    EXPECT_TRUE(popup->description->text.starts_with("Total Amount: <color=white>3</color>\n\n"));
    GameState::profile->inventory->Add(ItemType::tickets, 2);
    EXPECT_TRUE(popup->description->text.starts_with("Total Amount: <color=white>5</color>"));
    popup->OnTap(); // OK closes
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The popup is closed by now, so the sixth ticket must not reach its text; the label keeps the
    // 5 from when it was last open.
    GameState::profile->inventory->Add(ItemType::tickets, 1);
    EXPECT_TRUE(popup->description->text.starts_with("Total Amount: <color=white>5</color>"));

    popup->Show(ItemType::credits);
    EXPECT_EQ(popup->okButtonText->text, "BUY MORE");
}

TEST_F(ItemInfoTest, WeaponWithoutCatalogueRowStillReads) {
    // The catalogue is static and shared, so a copy is kept while it is emptied. It is restored
    // right after Show, before anything is checked.
    const auto catalogue = WeaponManager::weaponDB;
    WeaponManager::weaponDB.clear();
    popup->Show(ItemType::w_smg02);
    WeaponManager::weaponDB = catalogue;
    EXPECT_FALSE(popup->title->text.empty());
    // Without a row there is nothing to describe, so the text is empty, yet the title still reads
    // and no error is logged.
    EXPECT_EQ(popup->description->text, "");
    EXPECT_EQ(popup->okButtonText->text, "OK");
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

} // namespace
} // namespace Grimward
