// The armory with more weapons than fit its view, through the real root: cards far from the view
// get their elements later, and must then look, sort, filter and answer taps as if built at once.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/ui/UIText.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward::Testing {
namespace {

class ArmoryCardBuilding : public RootTest {
protected:
    static constexpr int kWeapons = 40;

    // Equal cards keep registry order: the pistols, added last, fill the last rows.
    void SetUp() override {
        RootTest::SetUp();
        for (int i = 0; i < kWeapons; ++i)
            WeaponManager::AddWeapon(i < 30 ? ItemType::w_assault01 : ItemType::w_pistol01);
    }

    static ArmoryScreen& Armory() { return *dynamic_cast<ArmoryScreen*>(UI::Armory.get()); }
    static WeaponsList& List() { return *Armory().allList; }
    // Opens the armory; cards away from the view are built only as the scroll reaches them.
    static void Open() {
        List().buildPerFrame = 0;
        Armory().Show();
        StepSeconds(0.5);
        ASSERT_TRUE(Armory().isCurrent());
    }
    static std::vector<WeaponCard*> Shown() {
        std::vector<WeaponCard*> shown;
        for (WeaponCard* card : List().displayed())
            if (card->gameObject()->activeSelf()) shown.push_back(card);
        return shown;
    }
    // A built card draws its own weapon.
    static void ExpectDrawn(WeaponCard* card) {
        ASSERT_TRUE(card->elementsBuilt());
        const Weapon& weapon = *card->weapon();
        EXPECT_EQ(card->weaponName->text, WeaponCard::CutName(weapon.name, card->maxNameLength));
        EXPECT_EQ(card->level->text, "LV " + std::to_string(weapon.level.level()));
        EXPECT_EQ(card->rarity->text, ToUpper(ToString(weapon.rarity)));
    }
};

TEST_F(ArmoryCardBuilding, EveryWeaponHasItsPlaceFromTheFirstFrameAndTheRestFollow) {
    Open();
    const auto cards = List().displayed();
    ASSERT_EQ(cards.size(), size_t(kWeapons));
    EXPECT_EQ(cards, ArmoryScreen::ArmoryOrder(cards));
    EXPECT_EQ(cards.back()->weapon()->weaponType, WeaponTag::Pistol);
    ExpectDrawn(cards.front());
    EXPECT_FALSE(cards.back()->elementsBuilt());
    Shot("armory_opened_with_many_weapons");
    // The grid already holds every row, so the scroll reaches the end at once.
    const auto* content = Armory().weaponsScrollRect->content.get();
    EXPECT_GT(content->rect().height, 9 * 400.0f);
    // The rest follow a few a frame, without a scroll.
    List().buildPerFrame = 4;
    StepFrames(kWeapons / 4);
    EXPECT_TRUE(List().allCardsBuilt());
    for (WeaponCard* card : cards) ExpectDrawn(card);
}

TEST_F(ArmoryCardBuilding, ScrollingToTheEndShowsTheLastWeapons) {
    Open();
    const auto cards = List().displayed();
    ASSERT_FALSE(cards.back()->elementsBuilt());
    Armory().weaponsScrollRect->SetVerticalNormalizedPosition(0);
    StepFrames(1);
    for (size_t i = cards.size() - 4; i < cards.size(); ++i) ExpectDrawn(cards[i]);
    ExpectDrawn(cards.front()); // what was built stays built
    Shot("armory_scrolled_to_end");

    // A tap on a card built on the way opens its weapon page.
    WeaponCard* last = cards.back();
    Tap(*last);
    StepSeconds(0.5);
    ASSERT_TRUE(UI::WeaponUpgrade->isCurrent());
    EXPECT_EQ(UI::WeaponUpgrade->currentWeapon(), last->weapon());
}

TEST_F(ArmoryCardBuilding, AFilterBeforeTheCardsAreBuiltShowsThemDrawnAndInOrder) {
    Open();
    const auto all = List().displayed();
    Armory().SetFilter(1); // pistols: the last rows, not built yet
    StepFrames(1);
    const auto pistols = Shown();
    ASSERT_EQ(pistols.size(), 10u);
    for (WeaponCard* card : pistols) {
        EXPECT_EQ(card->weapon()->weaponType, WeaponTag::Pistol);
        ExpectDrawn(card);
    }
    // Among equals, registry order.
    auto registryIndex = [](WeaponCard* card) {
        return std::find(WeaponManager::ALL.begin(), WeaponManager::ALL.end(), card->weapon()) -
               WeaponManager::ALL.begin();
    };
    EXPECT_TRUE(std::is_sorted(pistols.begin(), pistols.end(), [&](WeaponCard* a, WeaponCard* b) {
        return registryIndex(a) < registryIndex(b);
    }));
    Shot("armory_filter_before_built");
    Armory().SetFilter(0);
    StepFrames(1);
    EXPECT_EQ(Shown(), all);
}

TEST_F(ArmoryCardBuilding, WeaponsAddedOrDismantledWhileBuildingShowAtTheNextOpening) {
    Open();
    const auto cards = List().displayed();
    ASSERT_FALSE(List().allCardsBuilt());
    List().buildPerFrame = 1;
    const auto added = WeaponManager::AddWeapon(ItemType::w_sniper01);
    const auto gone = cards.back()->weapon(); // its card is not built yet
    gone->Dismantle();
    StepFrames(kWeapons);
    EXPECT_TRUE(List().allCardsBuilt());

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
