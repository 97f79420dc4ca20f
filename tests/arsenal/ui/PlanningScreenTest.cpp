/*
 * Checks how the planning screen turns owned weapons, the last set and a list of disabled weapons
 * into a loadout, and when it lets a battle start. The text tests call static functions on
 * hand-built sets; the others open the screen on a small level and read its slots and labels.
 * Start attempts go through StartBattle(), whose callback records the chosen set instead of
 * opening a battle. The last two tests work the cards directly, first the swapping rules and then
 * the glide back to a slot, frame by frame.
 */
#include "tests/arsenal/ui/ArsenalUiFixture.h"

#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/arsenal/ui/DraggablePanel.h"
#include "game/arsenal/ui/DropSlot.h"
#include "game/foundation/Price.h"
#include "game/missions/Level.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Grimward::Testing {
namespace {

// Open() has to come before a test reads slots or calls StartBattle(), because it hands the screen
// its level and the recording callback. That callback captures the fixture, so started and chosen
// tell what the latest attempt did.
class PlanningScreenTest : public ArsenalUiTest {
protected:
    CombatPlanningScreen& Planning() { return *UI::CombatPlanning; }
    // The rooms list no species; these tests depend on the number of rooms alone, which the screen
    // reports as enemiesCount.
    static std::shared_ptr<Level> LevelOf(int rooms) {
        auto level = std::make_shared<Level>("challenge2", 0.0f, 1.0f, RoomSpeciesList(size_t(rooms)));
        level->name = "TEST";
        level->requiredDPS = 100;
        return level;
    }
    void Open(std::shared_ptr<Level> level, std::shared_ptr<WeaponSet> last = nullptr,
              std::vector<std::shared_ptr<Weapon>> disabled = {}) {
        // Restarts the count for each opening, so a test may open several levels in turn. chosen
        // is not cleared and keeps the previous set until the next successful start, so check
        // started before reading it.
        started = 0;
        Planning().Show(level, std::move(disabled), std::move(last), [this](std::shared_ptr<WeaponSet> set) {
            ++started;
            chosen = set;
        });
        StepFrames(2);
    }
    int started = 0;
    std::shared_ptr<WeaponSet> chosen;
};

TEST_F(PlanningScreenTest, RatingLinesOverTheChosenLoadout) {
    struct Case {
        std::vector<float> powers;
        const char* estimate;
    };
    // Against a required 100 the weakest weapon decides: 120, 95, 130 averages 115 and is still
    // unreliable, and 75 is low enough to be underpowered. Exactly 100 meets the requirement.
    const Case cases[] = {
        {{120, 95, 130}, "<color=cyan>UNRELIABLE</color>"},
        {{120, 75, 130}, "<color=red>UNDERPOWERED</color>"},
        {{100, 140, 100}, "<color=lime>SEEMS OK</color>"},
    };
    auto a = Add(ItemType::w_pistol01), b = Add(ItemType::w_assault01), c = Add(ItemType::w_sniper01);
    for (const auto& k : cases) {
        SetPower(*a, k.powers[0]);
        SetPower(*b, k.powers[1]);
        SetPower(*c, k.powers[2]);
        WeaponSet set(std::vector<std::shared_ptr<Weapon>>{a, b, c});
        EXPECT_EQ(CombatPlanningScreen::PowerEstimateText(set, 100), k.estimate);
    }
    // An empty set has no weapon to rate, so it gets its own text and not the lowest rating.
    EXPECT_EQ(CombatPlanningScreen::PowerEstimateText(WeaponSet(), 100), "<color=red>N/A</color>");
}

// The bonus counts weapons sharing a damage type, not a weapon type: pistol and heavy both count
// as impact. Two alike give 15%, three give 25%, and three different ones give no set.
TEST_F(PlanningScreenTest, SetLines) {
    auto impactA = Add(ItemType::w_pistol01), impactB = Add(ItemType::w_heavy01);
    auto puncture = Add(ItemType::w_assault01), slash = Add(ItemType::w_sniper01);
    const auto line = [](std::vector<std::shared_ptr<Weapon>> w) {
        return CombatPlanningScreen::BonusDamageText(WeaponSet(w));
    };
    EXPECT_EQ(
        line({impactA, impactB, slash}),
        "<color=white>IMPACT x2</color> SET BONUS <color=white>+15%</color> <color=yellow>DAMAGE</color>");
    EXPECT_EQ(line({impactA, puncture, slash}), "SET BONUS <color=white>NO SET SELECTED</color>");
    // Two more weapons of the same type as slash; separate copies each count towards the set.
    auto slashB = Add(ItemType::w_sniper01), slashC = Add(ItemType::w_sniper01);
    EXPECT_EQ(
        line({slash, slashB, slashC}),
        "<color=white>SLASH x3</color> SET BONUS <color=white>+25%</color> <color=yellow>DAMAGE</color>");
}

TEST_F(PlanningScreenTest, FreshLoadoutAndRoomCountValidity) {
    auto pistol = Add(ItemType::w_pistol01);
    auto rifle = Add(ItemType::w_assault01);
    Open(LevelOf(3));
    EXPECT_EQ(Planning().enemiesCount, 3);
    EXPECT_EQ(Planning().GetSlotWeapon(0), pistol);
    EXPECT_EQ(Planning().GetSlotWeapon(1), rifle);
    // With no last set the screen fills the slots itself. The pistol and the rifle take the first
    // two, and nothing owned fits the third, which says so on its card.
    EXPECT_EQ(Planning().WeaponSlotFromRoomIndex(2)->disabledLabel->text, "NO AVAILABLE WEAPON");
    Planning().StartBattle();
    EXPECT_EQ(started, 0); // no special weapon for room 3
    EXPECT_TRUE(ToastShows(CombatPlanningScreen::kInvalidMessage));

    // The same two weapons are enough once there are only two rooms: the empty third slot no
    // longer blocks the start and arrives as null in the set.
    Open(LevelOf(2));
    Planning().StartBattle();
    EXPECT_EQ(started, 1);
    EXPECT_EQ((*chosen)[0], pistol);
    EXPECT_EQ((*chosen)[1], rifle);
    EXPECT_EQ((*chosen)[2], nullptr);

    Open(LevelOf(0));
    Planning().StartBattle();
    EXPECT_EQ(started, 0); // no rooms is never valid
}

// A last set can outlive its weapons, since it shares ownership of them. The screen must drop a
// weapon the player no longer has, from the loadout as well as from the disabled list, and fall
// back to one still owned.
TEST_F(PlanningScreenTest, DismantledWeaponNeverReachesTheBattle) {
    auto pistol = Add(ItemType::w_pistol01);
    auto spare = Add(ItemType::w_pistol01);
    auto last = std::make_shared<WeaponSet>(std::vector<std::shared_ptr<Weapon>>{spare});
    // Removed after the set was built, so last still points to a live object that the manager no
    // longer lists.
    WeaponManager::RemoveWeapon(spare);
    Open(LevelOf(1), last, {spare});
    EXPECT_EQ(Planning().GetSlotWeapon(0), pistol);
    EXPECT_TRUE(Planning().disabledWeapons().empty());
    Planning().StartBattle();
    ASSERT_EQ(started, 1);
    EXPECT_EQ((*chosen)[0], pistol);
}

TEST_F(PlanningScreenTest, UsedWeaponShowsItsReasonAndBlocksTheStart) {
    auto pistol = Add(ItemType::w_pistol01);
    Open(LevelOf(1), std::make_shared<WeaponSet>(std::vector<std::shared_ptr<Weapon>>{pistol}), {pistol});
    EXPECT_EQ(Planning().WeaponSlotFromRoomIndex(0)->weapon, pistol);
    EXPECT_EQ(Planning().WeaponSlotFromRoomIndex(0)->disabledLabel->text, "ALREADY USED");
    // The card keeps the used weapon so that it can be shown with its reason, while
    // GetSlotWeapon() answers null for it. The rating is therefore N/A and the start is refused,
    // although the player owns the pistol.
    EXPECT_EQ(Planning().GetSlotWeapon(0), nullptr);
    EXPECT_EQ(Planning().powerEstimate->text, "<color=red>N/A</color>");
    Planning().StartBattle();
    EXPECT_EQ(started, 0);
}

TEST_F(PlanningScreenTest, EnergyIsChargedOnceOrTheShortfallIsReported) {
    Add(ItemType::w_pistol01);
    auto level = LevelOf(1);
    level->requiredEnergy = std::make_shared<Price>(Item(ItemType::yellowEnergy, 1));
    // Adding the negated amount brings the energy to exactly 0, whatever the profile began with.
    inventory().Add(ItemType::yellowEnergy, -inventory().AmountOf(ItemType::yellowEnergy));
    Open(level);
    Planning().StartBattle();
    EXPECT_EQ(started, 0);
    inventory().Add(ItemType::yellowEnergy, 2);
    // Tried again on the screen that is still open, so a refused start must leave it usable.
    // Ending with 1 of the 2 shows that the refusal cost nothing and the start was charged once.
    Planning().StartBattle();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(inventory().AmountOf(ItemType::yellowEnergy), 1);
}

TEST_F(PlanningScreenTest, DragSwapsCardsAndGlidesHome) {
    Add(ItemType::w_pistol01);
    Add(ItemType::w_assault01);
    Open(LevelOf(2));
    // The cards are followed by pointer because they change slots: a begins in slot 0 and b in
    // slot 1.
    DraggablePanel* a = Planning().roomSlots[0]->m_childPanel.get();
    DraggablePanel* b = Planning().roomSlots[1]->m_childPanel.get();
    ASSERT_TRUE(a && b);
    PointerEventData pointer;
    // OnDrop() learns from pointerDrag which card is being dropped, so this must name the dragged
    // card before each drop.
    pointer.pointerDrag = a->gameObject();

    // Onto a taken slot: both slots report their new cards at once.
    a->OnBeginDrag(pointer);
    Planning().roomSlots[1]->OnDrop(pointer);
    a->OnEndDrag(pointer);
    EXPECT_EQ(Planning().roomSlots[1]->m_childPanel.get(), a);
    EXPECT_EQ(Planning().roomSlots[0]->m_childPanel.get(), b);
    EXPECT_EQ(a->parentSlot.get(), Planning().roomSlots[1].get());

    // Onto its own slot and outside every slot: nothing changes.
    Planning().roomSlots[1]->OnDrop(pointer);
    EXPECT_EQ(Planning().roomSlots[1]->m_childPanel.get(), a);
    // A drag that begins and ends with no OnDrop() between is a release outside every slot.
    a->OnBeginDrag(pointer);
    a->OnEndDrag(pointer);
    EXPECT_EQ(a->parentSlot.get(), Planning().roomSlots[1].get());

    // A disabled card or slot takes no part.
    Planning().SetDraggableActive(0, false);
    // After the swap b is the card in slot 0, the one just disabled. Dropping it on slot 1 would
    // otherwise swap the two again.
    pointer.pointerDrag = b->gameObject();
    Planning().roomSlots[1]->OnDrop(pointer);
    EXPECT_EQ(Planning().roomSlots[0]->m_childPanel.get(), b);
    // Enabled again first, so that the disabled slot is the only thing left that can stop the next
    // drop.
    Planning().SetDraggableActive(0, true);
    Planning().roomSlots[2]->disabled = true;
    Planning().roomSlots[2]->OnDrop(pointer);
    EXPECT_EQ(Planning().roomSlots[0]->m_childPanel.get(), b);
}

TEST_F(PlanningScreenTest, SnapCoversAFifthOfTheDistanceEachFrameAtTwoHundredthsOfASecond) {
    Add(ItemType::w_pistol01);
    Open(LevelOf(1));
    DraggablePanel* panel = Planning().roomSlots[0]->m_childPanel.get();
    // Taken before the card is moved, as the point the glide has to return to.
    const Vector3 home = panel->target();
    panel->transform()->SetPosition(home + Vector3(100, 0, 0));
    std::vector<float> gaps;
    panel->SetParent(Planning().roomSlots[0].get()); // starts the glide at once
    // The limit of 60 frames turns a glide that never lands into a failed check instead of an
    // endless loop. Each gap is noted before its frame is stepped, so the last one is the distance
    // from which the card jumped home.
    for (int i = 0; i < 60 && panel->transform()->position() != home; ++i) {
        gaps.push_back(Vector3::Distance(panel->transform()->position(), home));
        Application::Step(0.02);
    }
    // Each frame closes frame time x snap speed = a fifth of what is left, the last unit at once.
    ASSERT_GE(gaps.size(), 3u);
    for (size_t i = 1; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], gaps[i - 1] * 0.8f, 1e-2f) << i;
    // Shrinking by a fifth from 100, the gaps run 100, 80, 64 and so on down to about 1.15 and
    // 0.92. The one before last must still exceed a unit, which shows that the card does not jump
    // early.
    EXPECT_GT(gaps[gaps.size() - 2], 1);
    EXPECT_LE(gaps.back(), 1);
    // Exact equality holds only because of the final jump; shrinking by a fifth alone would keep
    // leaving a remainder.
    EXPECT_EQ(panel->transform()->position(), home);
}

} // namespace
} // namespace Grimward::Testing
