/*
 * Checks the order, marks and callbacks of the weapon lists and of the two pickers that offer
 * weapons for a slot, a mission or a merge. A list is filled by Init, which appends to what it
 * already holds, then sorted and laid out; Dispose empties it. The pickers fill their own contents
 * when opened, mark weapons that cannot be chosen without leaving them out, and hand the outcome
 * to a callback when they close. Expected orders are compared as weapon pointers, and weapons that
 * tie keep the order in which they were added.
 */
#include "tests/arsenal/ui/ArsenalUiFixture.h"

#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/ui/WeaponScrollPicker.h"
#include "game/arsenal/ui/WeaponsList.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Grimward::Testing {
namespace {

class WeaponListsTest : public ArsenalUiTest {
protected:
    WeaponsList& List() { return *dynamic_cast<ArmoryScreen*>(UI::Armory.get())->allList; }
    // The picker lives on the planning screen, which is on show whenever it is used.
    WeaponPicker& Picker() {
        UI::CombatPlanning->gameObject()->SetActive(true);
        return *UI::CombatPlanning->weaponPicker;
    }
    // Reduces cards to plain weapon pointers, so a whole order is compared in one check. The
    // pointers own nothing: the tests keep the weapons in shared pointers meanwhile.
    static std::vector<Weapon*> Order(const std::vector<WeaponCard*>& cards) {
        std::vector<Weapon*> weapons;
        for (WeaponCard* card : cards) weapons.push_back(card->weapon().get());
        return weapons;
    }
};

TEST_F(WeaponListsTest, DefaultOrderPutsUncappedFirstThenStarsThenShardTypeStably) {
    auto sniperA = Add(ItemType::w_sniper01);
    auto capped = Add(ItemType::w_pistol01); // a Common weapon is born at its cap
    auto rifle = Add(ItemType::w_assault01);
    auto sniperB = Add(ItemType::w_sniper01);
    auto starred = Add(ItemType::w_heavy01);
    ASSERT_TRUE(capped->starsCapReached());
    // Two snipers and a rifle share two stars, which leaves only the shard type and the order of
    // adding to decide between them.
    for (const auto& tie : {sniperA, rifle, sniperB}) tie->debug_force_set_stars(2);
    starred->debug_force_set_stars(4);
    List().Init(WeaponManager::ALL, nullptr);
    List().Sort();
    // Equal stars: shard types in enumeration order, copies of one model in registry order.
    const bool rifleFirst = static_cast<int>(ItemType::w_assault01) < static_cast<int>(ItemType::w_sniper01);
    std::vector<Weapon*> ties = {sniperA.get(), sniperB.get()};
    // The enumeration decides the rifle's side. If it comes first, the full order is heavy, rifle,
    // sniper A, sniper B, pistol; otherwise the rifle follows both snipers.
    ties.insert(rifleFirst ? ties.begin() : ties.end(), rifle.get());
    std::vector<Weapon*> expected = {starred.get()};
    expected.insert(expected.end(), ties.begin(), ties.end());
    expected.push_back(capped.get());
    EXPECT_EQ(Order(List().displayed()), expected);
    // The cells follow that order: each card right of the one before, or a row lower.
    List().LayOutView();
    const auto cards = List().placed();
    ASSERT_EQ(Order(cards), expected);
    for (size_t i = 1; i < cards.size(); ++i) {
        const Rect before = RectTransform::Of(cards[i - 1]->transform())->worldRect();
        const Rect after = RectTransform::Of(cards[i]->transform())->worldRect();
        // Cells whose y differs by less than one unit count as one row. Since y grows upwards, a
        // lower row must have its top edge below the bottom edge of the card before.
        const bool sameRow = std::abs(after.y - before.y) < 1;
        EXPECT_TRUE(sameRow ? after.x > before.xMax() : after.yMax() < before.y) << i;
    }
}

// The upgraded pistol is common yet comes first, because level outranks rarity. The other three
// share level and stars, so they fall back to epic, rare, then the rest.
TEST_F(WeaponListsTest, ArmoryOrderLevelStarsThenEpicThenRare) {
    auto common = Add(ItemType::w_pistol01);
    auto rare = Add(ItemType::w_assault01);
    auto epic = Add(ItemType::w_sniper01);
    auto levelled = Add(ItemType::w_pistol01);
    // Pays for the Upgrade below, which would otherwise have nothing to spend.
    Give(ItemType::credits, 1000);
    Give(ItemType::weaponXP, 100);
    ASSERT_TRUE(levelled->Upgrade());
    List().Init(WeaponManager::ALL, nullptr);
    List().Sort(&ArmoryScreen::ArmoryOrder);
    EXPECT_EQ(Order(List().displayed()),
              (std::vector<Weapon*>{levelled.get(), epic.get(), rare.get(), common.get()}));
}

// Init does not clear the list: two weapons built twice give four cards. A caller that wants a
// fresh list must call Dispose first.
TEST_F(WeaponListsTest, BuildingTwiceWithoutDisposeShowsEveryWeaponTwice) {
    Add(ItemType::w_pistol01);
    Add(ItemType::w_sniper01);
    List().Init(WeaponManager::ALL, nullptr);
    List().Init(WeaponManager::ALL, nullptr);
    EXPECT_EQ(List().content.size(), 4u);
    List().Dispose();
    EXPECT_TRUE(List().content.empty());
}

// None of the rifles meets the Slash requirement, so rifle B is both used and unavailable, and
// "ALREADY USED" has to win. Rifle C leads by level; A and B tie and keep the order of adding.
TEST_F(WeaponListsTest, SlotPickerMarksUsedOverUnavailableAndSortsByLevel) {
    auto rifleA = Add(ItemType::w_assault01);
    auto rifleB = Add(ItemType::w_assault01);
    auto rifleC = Add(ItemType::w_assault01);
    Give(ItemType::credits, 1000);
    Give(ItemType::weaponXP, 100);
    ASSERT_TRUE(rifleC->Upgrade());
    const std::vector<WeaponTag> required = {WeaponTag::Slash};
    const std::vector<std::shared_ptr<Weapon>> used = {rifleB};
    Picker().Init(rifleA, &required, &used, nullptr);
    EXPECT_TRUE(Picker().gameObject()->activeSelf());
    EXPECT_EQ(Picker().weaponTypeLabel->text, "PRIMARY");
    WeaponsList& list = *Picker().weaponList;
    EXPECT_EQ(Order(list.displayed()), (std::vector<Weapon*>{rifleC.get(), rifleA.get(), rifleB.get()}));
    // Being current and being unavailable are independent marks: rifle A is selected and still
    // carries "NOT AVAILABLE".
    EXPECT_TRUE(list.CardOf(rifleA.get())->selected());
    EXPECT_FALSE(list.CardOf(rifleC.get())->selected());
    EXPECT_EQ(list.CardOf(rifleA.get())->disabledText->text, "NOT AVAILABLE");
    EXPECT_EQ(list.CardOf(rifleB.get())->disabledText->text, "ALREADY USED");
}

// The tap only starts the closing. The callback comes some frames later, by which time the picker
// must be hidden and its list emptied.
TEST_F(WeaponListsTest, PickerHandsTheChoiceOnceAfterThreeFrames) {
    auto rifleA = Add(ItemType::w_assault01);
    auto rifleB = Add(ItemType::w_assault01);
    std::vector<std::shared_ptr<Weapon>> received;
    Picker().Init(rifleA, nullptr, nullptr, [&](std::shared_ptr<Weapon> w) { received.push_back(w); });
    StepFrames(1);
    WeaponCard* card = Picker().weaponList->CardOf(rifleB.get());
    card->button()->onClick.Invoke();
    card->button()->onClick.Invoke(); // a second tap while closing is ignored
    // Nothing may arrive inside the tap itself; four further frames are enough for the delayed
    // hand-over.
    EXPECT_TRUE(received.empty());
    StepFrames(4);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], rifleB);
    EXPECT_FALSE(Picker().gameObject()->activeSelf());
    EXPECT_TRUE(Picker().weaponList->content.empty());
}

// The requirement asks for a primary weapon with Slash damage, which the rifle lacks. It is still
// listed, but a tap gives only a message: no callback, and the picker stays open.
TEST_F(WeaponListsTest, RequirementPickerRefusesAnUnmetWeaponAndStaysOpen) {
    auto pistol = Add(ItemType::w_pistol01);
    auto rifle = Add(ItemType::w_assault01);
    int calls = 0;
    // Exact model, stars 1 or more: the second rifle-class weapon fails on its model.
    WeaponRequirement requirement(WeaponTag::Primary, WeaponTag::Slash, 0, 0);
    // Makes the damage type binding, so being a primary weapon is not enough on its own.
    requirement.exactDamageType = true;
    Picker().Init(
        requirement, nullptr, [&](std::shared_ptr<Weapon>) { ++calls; }, nullptr);
    StepFrames(1);
    WeaponCard* card = Picker().weaponList->CardOf(rifle.get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->disabledText->text, "NOT AVAILABLE");
    card->button()->onClick.Invoke();
    StepFrames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Picker().gameObject()->activeSelf());
    EXPECT_TRUE(ToastShows(rifle->name + " is not available for this mission."));
}

TEST_F(WeaponListsTest, CloseHandsTheWeaponCurrentAtOpening) {
    Add(ItemType::w_pistol01);
    bool called = false;
    // Starts out holding a weapon, so finding null afterwards proves that the callback overwrote
    // it. Null is the right result because the picker was opened with no current weapon.
    std::shared_ptr<Weapon> received = Add(ItemType::w_sniper01);
    Picker().Init(nullptr, WeaponTag::Pistol, nullptr, nullptr, [&](std::shared_ptr<Weapon> w) {
        called = true;
        received = w;
    });
    Picker().Close();
    EXPECT_TRUE(called);
    EXPECT_EQ(received, nullptr);
    EXPECT_FALSE(Picker().gameObject()->activeSelf());
}

// Four weapons are owned and one is listed: the target and the exception are left out although
// they share the damage type, and the sniper because it does not. The remaining one is level 1 and
// fails the level test, so it appears disabled instead of being dropped.
TEST_F(WeaponListsTest, MaterialPickerListsSameDamageTypeOnly) {
    auto target = Add(ItemType::w_pistol01); // Impact
    auto except = Add(ItemType::w_heavy01);  // Impact
    auto other = Add(ItemType::w_heavy01);   // Impact
    auto slash = Add(ItemType::w_sniper01);  // Slash
    Picker().Init(
        "SELECT MATERIAL", target, except, nullptr, 0, false,
        [](const Weapon& w) { return w.level.level() > 1; }, nullptr);
    EXPECT_EQ(Picker().weaponTypeLabel->text, "SELECT MATERIAL");
    EXPECT_EQ(Order(Picker().weaponList->displayed()), (std::vector<Weapon*>{other.get()}));
    EXPECT_EQ(Picker().weaponList->CardOf(other.get())->disabledText->text, "UNSUITABLE");
    (void)slash;
}

// The wheel runs the other way from the slot picker, lowest level first. The two level 1 rifles
// keep the order of adding and the upgraded one comes last.
TEST_F(WeaponListsTest, ScrollPickerOrdersAscendingAndMarksStatuses) {
    UI::CombatPlanning->gameObject()->SetActive(true);
    WeaponScrollPicker& wheel = *UI::CombatPlanning->weaponScrollPicker;
    auto high = Add(ItemType::w_assault01);
    auto low = Add(ItemType::w_assault01);
    auto used = Add(ItemType::w_assault01);
    Give(ItemType::credits, 1000);
    Give(ItemType::weaponXP, 100);
    ASSERT_TRUE(high->Upgrade());
    const std::vector<std::shared_ptr<Weapon>> disabled = {used};
    int calls = 0;
    wheel.OpenScrollPicker(Vector3(0, 0, 0), low, nullptr, &disabled,
                           [&](std::shared_ptr<Weapon>) { ++calls; });
    ASSERT_EQ(wheel.listContent().size(), 3u);
    EXPECT_EQ(wheel.listContent()[0]->weapon, low);
    EXPECT_EQ(wheel.listContent()[1]->weapon, used);
    EXPECT_EQ(wheel.listContent()[2]->weapon, high);
    EXPECT_EQ(wheel.listContent()[1]->disabledLabel->text, "ALREADY USED");
    EXPECT_FALSE(wheel.listContent()[0]->disabledLabel->gameObject()->activeSelf());
    // Closing without a choice still calls back exactly once, then leaves the wheel empty and
    // hidden.
    wheel.CloseScrollPicker();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(wheel.listContent().empty());
    EXPECT_FALSE(wheel.gameObject()->activeSelf());
}

} // namespace
} // namespace Grimward::Testing
