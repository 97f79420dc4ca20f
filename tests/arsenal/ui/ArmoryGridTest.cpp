// The armory with far more weapons than its view holds, through the real root: only the cards in
// the view are placed, drawn on the grid's few views, and each card that comes into view
// must look, sort, filter and answer taps as its own weapon.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/ui/UIText.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <set>

namespace Grimward::Testing {
namespace {

class ArmoryGrid : public RootTest {
protected:
    static constexpr int kWeapons = 40; // ten rows of four, where the view shows about two

    // Equal cards keep registry order: the pistols, added last, fill the last rows.
    void SetUp() override {
        RootTest::SetUp();
        for (int i = 0; i < kWeapons; ++i)
            WeaponManager::AddWeapon(i < 30 ? ItemType::w_assault01 : ItemType::w_pistol01);
    }

    static ArmoryScreen& Armory() { return *dynamic_cast<ArmoryScreen*>(UI::Armory.get()); }
    static WeaponsList& List() { return *Armory().allList; }
    static ScrollRect& Scroll() { return *Armory().weaponsScrollRect; }
    static void Open() {
        Armory().Show();
        StepSeconds(0.5);
        ASSERT_TRUE(Armory().isCurrent());
    }
    static void ScrollTo(float position) {
        Scroll().SetVerticalNormalizedPosition(position);
        StepFrames(1);
    }
    // A card drawn with its own weapon.
    static void ExpectDrawn(WeaponCard* card) {
        ASSERT_TRUE(card->elementsBuilt());
        const Weapon& weapon = *card->weapon();
        EXPECT_EQ(card->weaponName->text, WeaponCard::CutName(weapon.name, card->maxNameLength));
        EXPECT_EQ(card->level->text, "LV " + std::to_string(weapon.level.level()));
        EXPECT_EQ(card->rarity->text, ToUpper(ToString(weapon.rarity)));
    }
    static bool InView(WeaponCard* card) {
        return RectTransform::Of(Scroll().transform())->worldRect().Contains(Centre(*card));
    }
    // Every card the grid placed draws its own weapon, on a view no other card uses, and exactly
    // the cards in view are on show.
    static void ExpectPlacedCardsDrawn() {
        std::set<const WeaponCard*> views;
        for (WeaponCard* card : List().placed()) {
            ExpectDrawn(card);
            EXPECT_TRUE(views.insert(card->view()).second) << card->weapon()->name;
            // The view sits on the card's cell: a tap there is a tap on this weapon.
            EXPECT_EQ(Centre(*card->view()), Centre(*card)) << card->weapon()->name;
            if (InView(card)) {
                EXPECT_TRUE(card->gameObject()->activeInHierarchy());
            }
        }
        for (WeaponCard* card : List().shown())
            if (card->gameObject()->activeSelf()) {
                ASSERT_NE(card->view(), nullptr) << card->weapon()->name;
                EXPECT_TRUE(card->view()->gameObject()->activeInHierarchy());
            }
        // A view on show that no placed card draws on is a stale card: it shows (and takes taps
        // for) a weapon that is no longer in that cell.
        std::set<const WeaponCard*> ownCards;
        for (const auto& card : List().content) ownCards.insert(card.get());
        RectTransform* content = Scroll().content.get();
        for (int i = 0; i < content->childCount(); ++i) {
            auto* view = content->GetChild(i)->GetComponent<WeaponCard>();
            if (view && !ownCards.count(view) && view->gameObject()->activeSelf()) {
                EXPECT_TRUE(views.count(view)) << "a stray view at " << Centre(*view).x << "," << Centre(*view).y;
            }
        }
    }
};

TEST_F(ArmoryGrid, EveryWeaponHasItsCellButOnlyTheFirstRowsAreDrawn) {
    Open();
    const auto cards = List().displayed();
    ASSERT_EQ(cards.size(), size_t(kWeapons));
    EXPECT_EQ(cards, ArmoryScreen::ArmoryOrder(cards));
    EXPECT_EQ(cards.back()->weapon()->weaponType, WeaponTag::Pistol);
    // The content holds every row, so the scroll reaches the end at once.
    EXPECT_GT(Scroll().content->rect().height, 9 * 400.0f);
    const auto placed = List().placed();
    ASSERT_FALSE(placed.empty());
    EXPECT_LE(placed.size(), 4u * 4u);
    EXPECT_EQ(placed.front(), cards.front());
    ExpectPlacedCardsDrawn();
    // A card far from the view has no elements and is not on show: it costs nothing.
    EXPECT_FALSE(cards.back()->elementsBuilt());
    EXPECT_FALSE(cards.back()->gameObject()->activeInHierarchy());
    Shot("armory_opened_with_many_weapons");
}

TEST_F(ArmoryGrid, ACardScrolledIntoViewShowsItsWeaponAndATapOpensIt) {
    // Every weapon reads differently, so a card drawn with another's weapon shows.
    for (size_t i = 0; i < WeaponManager::ALL.size(); ++i)
        WeaponManager::ALL[i]->level.ForceSetLevel(int(i) + 1);
    Open();
    const auto cards = List().shown();
    size_t mostPlaced = List().placed().size();
    // A finger dragging the grid up scrolls it down, and the cards it brings in are drawn.
    const Vector2 middle = Centre(Scroll());
    Drag(middle, middle + Vector2(0, 500));
    StepFrames(1);
    EXPECT_LT(Scroll().verticalNormalizedPosition(), 0.95f);
    ExpectPlacedCardsDrawn();
    // Down the grid a little at a time, then back to the top.
    for (float position : {0.9f, 0.75f, 0.6f, 0.45f, 0.3f, 0.15f, 0.0f, 0.5f, 1.0f}) {
        ScrollTo(position);
        ExpectPlacedCardsDrawn();
        mostPlaced = std::max(mostPlaced, List().placed().size());
        // The views are the grid's pool: never more than the cards it once placed at a time.
        const auto drawn =
            std::count_if(cards.begin(), cards.end(), [](WeaponCard* c) { return c->elementsBuilt(); });
        EXPECT_LE(size_t(drawn), mostPlaced) << "at " << position;
    }
    // The rows the view crosses, four of four at most, of the grid's ten.
    EXPECT_LE(mostPlaced, 4u * 4u);
    ExpectDrawn(cards.front());

    // The last card, drawn on a view the first rows used before, opens its own weapon.
    ScrollTo(0);
    WeaponCard* last = cards.back();
    ASSERT_TRUE(InView(last));
    ExpectDrawn(last);
    Shot("armory_scrolled_to_end");
    Tap(*last);
    StepSeconds(0.5);
    ASSERT_TRUE(UI::WeaponUpgrade->isCurrent());
    EXPECT_EQ(UI::WeaponUpgrade->currentWeapon(), last->weapon());
}

TEST_F(ArmoryGrid, AFilterShowsItsCardsDrawnAndInOrder) {
    Open();
    const auto all = List().displayed();
    ASSERT_FALSE(all.back()->elementsBuilt());
    Armory().SetFilter(1); // pistols: the last rows, not drawn until now
    StepFrames(1);
    const auto pistols = List().shown();
    ASSERT_EQ(pistols.size(), 10u);
    for (WeaponCard* card : pistols) EXPECT_EQ(card->weapon()->weaponType, WeaponTag::Pistol);
    ExpectPlacedCardsDrawn();
    EXPECT_EQ(List().placed().front(), pistols.front());
    // Among equals, registry order.
    auto registryIndex = [](WeaponCard* card) {
        return std::find(WeaponManager::ALL.begin(), WeaponManager::ALL.end(), card->weapon()) -
               WeaponManager::ALL.begin();
    };
    EXPECT_TRUE(std::is_sorted(pistols.begin(), pistols.end(), [&](WeaponCard* a, WeaponCard* b) {
        return registryIndex(a) < registryIndex(b);
    }));
    // The rifles' cards are out of the grid, wherever they were.
    for (WeaponCard* card : all)
        if (card->weapon()->weaponType != WeaponTag::Pistol) {
            EXPECT_FALSE(card->gameObject()->activeSelf());
        }
    Shot("armory_filtered_to_the_last_rows");
    Armory().SetFilter(0);
    StepFrames(1);
    EXPECT_EQ(List().shown(), all);
    ExpectPlacedCardsDrawn();

    // The first cell's view showed a rifle a moment ago: a tap there now opens the pistol.
    Armory().SetFilter(1);
    StepFrames(1);
    WeaponCard* first = List().shown().front();
    ASSERT_EQ(first->weapon()->weaponType, WeaponTag::Pistol);
    Tap(*first);
    StepSeconds(0.5);
    ASSERT_TRUE(UI::WeaponUpgrade->isCurrent());
    EXPECT_EQ(UI::WeaponUpgrade->currentWeapon(), first->weapon());
}

TEST_F(ArmoryGrid, WeaponsAddedOrDismantledWhileOpenShowAtTheNextOpening) {
    Open();
    const auto cards = List().displayed();
    const auto added = WeaponManager::AddWeapon(ItemType::w_sniper01);
    const auto gone = cards.back()->weapon(); // its card was never drawn
    gone->Dismantle();
    ScrollTo(0);

    Armory().Back();
    StepSeconds(0.5);
    Open();
    const auto again = List().displayed();
    ASSERT_EQ(again.size(), size_t(kWeapons));
    EXPECT_EQ(List().CardOf(gone.get()), nullptr);
    WeaponCard* newCard = List().CardOf(added.get());
    ASSERT_NE(newCard, nullptr);
    ExpectDrawn(newCard);
}

} // namespace
} // namespace Grimward::Testing
