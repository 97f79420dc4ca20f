// The run screen's rules through the real root: prices, results by room type, perks, completion,
// the map's subscriptions, the briefing's texts and the map camera.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/RewardContainer.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/combat/battle/PerkManager.h"
#include "game/combat/ui/PerkUI.h"
#include "game/foundation/Rank.h"
#include "game/hive/DynamicHiveGridConstructor.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TutorialRoomsGridConstructor.h"
#include "game/hive/ui/CompletePopup.h"
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/hive/ui/HiveArmoryPopup.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveLootSpinPopup.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/Level.h"
#include "game/missions/Species.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/ui/RankUpdater.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward::Testing {
namespace {

// Fixture for driving the run screen through the real root. Tests open a run, take a room from
// Available(), force its type, set the energy and call the screen's own entry points, then read
// the run, the room and the popups back. The screen and the tutorial bubbles are reached through
// UI statics, so a test that runs several cases resets whatever an earlier case left showing.
class HiveScreen : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    }
    // A run with its weapons taken, opened on the screen; its first room is an Enemy room.
    std::shared_ptr<TheHiveGrid> Open(std::shared_ptr<TheHiveGrid> run) {
        // The grid is built and the weapons are set before Show.
        // PickTutorialPointsAtDeployAndLeavesWithThePick leaves SetWeapons out and gets the weapon
        // pick instead of the map. The list has five slots, with null for an empty one.
        run->CreateGrid();
        run->combatManager->SetWeapons({rifle, pistol, nullptr, nullptr, nullptr});
        Hive().Show(run);
        // Gives the screen change time to finish; isCurrent() is checked only after it.
        StepSeconds(0.6);
        EXPECT_TRUE(Hive().isCurrent());
        return run;
    }
    std::shared_ptr<TheHiveGrid> OpenRun() {
        return Open(std::make_shared<TutorialRoomsGridConstructor>("T", "Test run", 1, 10.0f));
    }
    // Returns the first available room in the map's tile order, or null when none is open. A
    // completed room no longer matches, so calling this again after a room is done yields the next
    // one.
    std::shared_ptr<HiveHex> Available() {
        for (const auto& tile : Hive().hiveGrid->content())
            if (tile->hex()->state == HiveHexState::Available) return tile->hex();
        return nullptr;
    }
    // Sets an absolute amount by adding the difference, which may be negative: with 5 held,
    // SetEnergy(2) adds -3.
    void SetEnergy(int amount) {
        Inventory().Add(ItemType::yellowEnergy, amount - Inventory().AmountOf(ItemType::yellowEnergy));
    }
    int Energy() { return Inventory().AmountOf(ItemType::yellowEnergy); }
    // Only the status and the health are filled in; the other fields keep their defaults.
    static MissionResults Result(MissionStatus status, float health) {
        MissionResults r;
        r.status = status;
        r.health = health;
        return r;
    }
    static TheHiveCombatScreen& Hive() { return *UI::TheHive; }
    static Tutorial& Bubbles() { return *UI::Tutorial; }
    // Accepts null and looks at the whole parent chain, so a bubble under a hidden parent counts
    // as not shown. Checks that use activeSelf() read only the object's own flag.
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    std::shared_ptr<Weapon> rifle, pistol;
};

// A battle room checks for one energy on entry but does not take it there. The mission is built on
// the first entry that can be afforded and stays with the room after a cancel.
TEST_F(HiveScreen, BattleRoomPricesAndCancel) {
    // A growing run: its rooms get their missions on first entry.
    auto run = Open(std::make_shared<DynamicHiveGridConstructor>("D", "Run", 3, 10.0f));
    auto hex = Available();
    ASSERT_NE(hex, nullptr);
    // The refusal has to come before the mission is built, so both the null level and the closed
    // popup are checked.
    SetEnergy(0);
    Hive().OnRoomEnter(hex);
    EXPECT_EQ(hex->level, nullptr) << "no mission is built without the entry price";
    EXPECT_FALSE(Hive().enterCombatPopup->gameObject()->activeSelf());

    SetEnergy(1);
    Hive().OnRoomEnter(hex);
    ASSERT_TRUE(Hive().enterCombatPopup->gameObject()->activeSelf());
    EXPECT_EQ(Energy(), 1) << "entering is free until the battle starts";
    // Kept to compare by pointer after the second entry: a rebuilt mission with equal contents
    // would still fail the test.
    const auto mission = hex->level;
    ASSERT_NE(mission, nullptr);
    Hive().enterCombatPopup->Cancel();
    EXPECT_EQ(Energy(), 1);
    EXPECT_TRUE(Hive().mainScreen->activeSelf());
    Hive().OnRoomEnter(hex);
    EXPECT_EQ(hex->level, mission) << "the room keeps its enemies";
}

// Winning an Enemy room owes two perks, or none when the run disables perks; an Elite room owes
// three either way. Retreat leaves the room open with no failure popup, while being killed or
// running out of time shows that popup and leaves the room uncompleted.
TEST_F(HiveScreen, ResultsByRoomType) {
    struct Case {
        HiveHexType type;
        MissionStatus status;
        bool disablePerks;
        int perks;
        bool completed;
        bool failed;
    };
    const Case cases[] = {
        {HiveHexType::Enemy, MissionStatus::Win, false, 2, true, false},
        {HiveHexType::Enemy, MissionStatus::Win, true, 0, true, false},
        {HiveHexType::Elite, MissionStatus::Win, true, 3, true, false},
        {HiveHexType::Elite, MissionStatus::Win, false, 3, true, false},
        {HiveHexType::Enemy, MissionStatus::Retreat, false, 0, false, false},
        {HiveHexType::Enemy, MissionStatus::Killed, false, 0, false, true},
        {HiveHexType::Enemy, MissionStatus::TimeIsUp, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " " + ToString(c.status));
        // Each row gets its own run, so perks owed by the row before cannot be counted again.
        auto run = OpenRun();
        run->combatManager->disablePerks = c.disablePerks;
        // Hidden by hand because the Killed row raises it: left up, it could let the TimeIsUp row
        // pass without raising its own.
        Hive().failedPopup->SetActive(false);
        auto hex = Available();
        hex->SetType(c.type);
        SetEnergy(3);
        // OnLevelCompleted receives no room, so the screen has to learn it from this entry.
        // Cancelling the briefing afterwards does not make it forget the room, and no battle has
        // to be played.
        Hive().OnRoomEnter(hex);
        Hive().enterCombatPopup->Cancel();
        const float healthBefore = run->combatManager->health;
        // A retreat reports 60 health as well, which lets the check below show that the run
        // ignores the reported value in that case.
        Hive().OnLevelCompleted(Result(c.status, c.status == MissionStatus::Killed ? 0.0f : 60.0f));
        EXPECT_EQ(Hive().perksAvailable(), c.perks);
        EXPECT_EQ(hex->state == HiveHexState::Completed, c.completed);
        EXPECT_EQ(Hive().failedPopup->activeSelf(), c.failed);
        if (c.status == MissionStatus::Retreat) {
            EXPECT_EQ(run->combatManager->health, healthBefore);
        }
        if (c.status == MissionStatus::Killed) {
            EXPECT_EQ(run->combatManager->health, 0.0f);
        }
        EXPECT_TRUE(run->combatManager->HasWeapons()) << "a lost battle keeps the run";
    }
}

// An armory room takes its one energy on the tap, 2 to 1 here, unlike a battle room. An Unknown
// room takes nothing, so the second entry leaves the amount at 1.
TEST_F(HiveScreen, ArmoryChargedOnTapAndUnknownFree) {
    auto run = OpenRun();
    auto hex = Available();
    hex->SetType(HiveHexType::Armory);
    SetEnergy(0);
    Hive().OnRoomEnter(hex);
    EXPECT_EQ(hex->state, HiveHexState::Available);
    SetEnergy(2);
    // The sum over both carried weapons is compared, so the test does not depend on which of them
    // receives the rounds.
    const int before = run->combatManager->ammo[0] + run->combatManager->ammo[1];
    Hive().OnRoomEnter(hex);
    EXPECT_EQ(Energy(), 1);
    EXPECT_EQ(hex->state, HiveHexState::Completed) << "completed while its popup is open";
    EXPECT_TRUE(Hive().armoryPopup->gameObject()->activeSelf());
    EXPECT_GT(run->combatManager->ammo[0] + run->combatManager->ammo[1], before);

    // The armory room is already completed although its popup is still open, so this finds a
    // different room.
    auto next = Available();
    ASSERT_NE(next, nullptr);
    next->SetType(HiveHexType::Unknown);
    Hive().OnRoomEnter(next);
    EXPECT_EQ(Energy(), 1);
    EXPECT_EQ(next->state, HiveHexState::Completed);
}

// Opens the run by hand because Open() would put the rifle and the pistol in it. With nothing to
// refill, the room is still completed, and the popup shows a text in place of the weapon card.
TEST_F(HiveScreen, ArmoryWithoutAWeaponSaysSo) {
    auto run = std::make_shared<TutorialRoomsGridConstructor>("T", "Test run", 1, 10.0f);
    run->CreateGrid();
    // Five null slots: the list has its usual length but carries no weapon.
    run->combatManager->SetWeapons(std::vector<std::shared_ptr<Weapon>>(5));
    Hive().Show(run);
    StepSeconds(0.6);
    auto hex = Available();
    hex->SetType(HiveHexType::Armory);
    SetEnergy(1);
    Hive().OnRoomEnter(hex);
    EXPECT_EQ(hex->state, HiveHexState::Completed);
    EXPECT_EQ(Hive().armoryPopup->label->text, HiveArmoryPopup::kNoWeapon);
    EXPECT_FALSE(Hive().armoryPopup->weaponCard->gameObject()->activeSelf());
}

// Completing the run pays two energy at once, and the popup comes with a later opening. The two
// steps are separate, so reopening the screen must not pay again.
TEST_F(HiveScreen, CompletionIsPaidOnceWithTwoEnergyEvenAtTimeScaleZero) {
    auto run = Open(std::make_shared<DynamicHiveGridConstructor>("D", "One room", 0, 10.0f));
    run->SetReward(std::make_shared<RewardContainer>());
    // The size is noted to show that the two energy go to the inventory and are not appended to
    // the run's own reward.
    const size_t ownerEntries = run->reward->reward.size();
    auto hex = Available();
    ASSERT_NE(hex, nullptr);
    hex->SetType(HiveHexType::Unknown);
    // Marking the room final makes its completion complete the run. As an Unknown room it is free,
    // so the change from 5 to 7 is the payout alone.
    hex->SetFinalHex();
    SetEnergy(5);
    Hive().OnRoomEnter(hex);
    ASSERT_TRUE(run->completed);
    EXPECT_EQ(Energy(), 7) << "paid when the run completes";
    EXPECT_EQ(run->reward->reward.size(), ownerEntries);

    // Reopened, as after the battle screen: the popup follows after half a second of real time.
    Time::timeScale = 0;
    Hive().Show(run);
    // The two steps stand on either side of the half-second delay: 0.3 s is too early and 0.9 s in
    // total is past it. A delay counted in scaled time would never end here.
    StepSeconds(0.3);
    EXPECT_FALSE(Hive().completedPopup->gameObject()->activeSelf());
    StepSeconds(0.6);
    EXPECT_TRUE(Hive().completedPopup->gameObject()->activeSelf());
    // The time scale is global, so it goes back to 1 before the bar and the reward list are waited
    // for.
    Time::timeScale = 1;
    StepSeconds(2.5);
    EXPECT_TRUE(Hive().completedPopup->ItemsAndContinue->activeSelf()) << "the reward list follows the bar";
    Shot("hive_complete_popup");
    // Closed by hand, so the check after the next Show can tell whether the popup was raised a
    // second time.
    Hive().completedPopup->gameObject()->SetActive(false);
    Hive().Show(run);
    StepSeconds(1.0);
    EXPECT_EQ(Energy(), 7) << "a later opening pays nothing";
    EXPECT_FALSE(Hive().completedPopup->gameObject()->activeSelf());
    EXPECT_TRUE(Hive().exitButton->activeSelf());
}

TEST_F(HiveScreen, ARankReachedByTheRunIsShownBeforeTheReward) {
    auto run = Open(std::make_shared<DynamicHiveGridConstructor>("D", "One room", 0, 10.0f));
    run->SetReward(std::make_shared<RewardContainer>());
    auto hex = Available();
    ASSERT_NE(hex, nullptr);
    hex->SetType(HiveHexType::Unknown);
    hex->SetFinalHex();
    // One point short of the next rank: the run's experience promotes.
    const Rank& rank = *GameState::profile->rank;
    // Copied as a number because rank is a reference to the live profile and changes when the
    // promotion happens.
    const int rankBefore = rank.currentRankId;
    // If the next rank stood at 1000 points and the player had 300, this would add 699 and leave
    // 999, so a single point from the run is enough to promote.
    Inventory().Add(ItemType::xp, rank.totalXpToNextRank() - rank.playerXP() - 1);
    SetEnergy(5);
    Hive().OnRoomEnter(hex);
    ASSERT_TRUE(run->completed);
    Hive().Show(run);
    // Long enough for the popup's delay, the filling of the bar and the start of the promotion.
    StepSeconds(5);
    CompletePopup& popup = *Hive().completedPopup;
    ASSERT_TRUE(Shown(&popup));
    ASSERT_TRUE(popup.rankUpdater->promoteScreen);
    EXPECT_EQ(rank.currentRankId, rankBefore + 1);
    EXPECT_TRUE(popup.rankUpdater->promoteScreen->activeInHierarchy());
    // The overlay covers the popup: the new rank's name is read on it, beside its insignia.
    ASSERT_TRUE(popup.rankUpdater->rankLabel);
    const Text& name = *popup.rankUpdater->rankLabel;
    EXPECT_TRUE(name.transform()->IsChildOf(popup.rankUpdater->promoteScreen->transform()));
    EXPECT_TRUE(name.isActiveAndEnabled());
    EXPECT_EQ(name.text, rank.name());
    EXPECT_FALSE(popup.ItemsAndContinue->activeSelf()) << "the reward waits for the promotion to be closed";
    // The button is looked up by its object name, so renaming it in the promotion screen breaks
    // this test.
    Transform* ok = popup.rankUpdater->promoteScreen->transform()->Find("Close");
    ASSERT_NE(ok, nullptr);
    Tap(*ok);
    StepFrames(1);
    EXPECT_FALSE(popup.rankUpdater->promoteScreen->activeInHierarchy());
    EXPECT_TRUE(popup.ItemsAndContinue->activeSelf())
        << "closing the promotion shows the reward and CONTINUE";
}

// Showing the same run twice must leave one set of tiles and one subscription, otherwise one room
// change would be handled twice. CleanUp has to drop the tiles and both subscriptions, because the
// run can outlive the map's interest in it.
TEST_F(HiveScreen, MapFollowsTheRunUntilCleanedUp) {
    auto run = OpenRun();
    HiveMapUI& map = *Hive().hiveGrid;
    const size_t tiles = map.content().size();
    Hive().Show(run);
    StepSeconds(0.6);
    EXPECT_EQ(map.content().size(), tiles) << "a second opening does not double the tiles";
    // The count is read after the second Show, so a handler added again without removing the first
    // would give 2.
    EXPECT_EQ(run->onHexUpdated.Count(), 1u);
    SetEnergy(3);
    auto hex = Available();
    hex->SetType(HiveHexType::Unknown);
    Hive().OnRoomEnter(hex);
    EXPECT_GT(map.content().size(), tiles) << "rooms opened by the growing run get tiles";
    map.CleanUp();
    EXPECT_TRUE(map.content().empty());
    EXPECT_EQ(run->onHexUpdated.Count(), 0u);
    EXPECT_EQ(run->onHexCreated.Count(), 0u);
}

// A win only records the perks; the next Show offers them. They belong to the run that earned
// them, so opening another run clears the debt.
TEST_F(HiveScreen, PerksOfferedOnReturnAndOwedOnlyToTheirRun) {
    auto run = OpenRun();
    auto hex = Available();
    SetEnergy(3);
    Hive().OnRoomEnter(hex);
    Hive().enterCombatPopup->Cancel();
    Hive().OnLevelCompleted(Result(MissionStatus::Win, 80));
    ASSERT_EQ(Hive().perksAvailable(), 2);
    Hive().Show(run);
    StepSeconds(0.6);
    EXPECT_TRUE(Hive().perkSelectionPopup->gameObject()->activeSelf());
    EXPECT_FALSE(Hive().mainScreen->activeSelf());
    // The map must not move under the perk choice.
    EXPECT_TRUE(Hive().camera->locked);
    // The popup is hidden without a pick, so two perks are still owed when the other run opens.
    Hive().perkSelectionPopup->gameObject()->SetActive(false);
    OpenRun(); // another run: the owed perks are gone
    EXPECT_EQ(Hive().perksAvailable(), 0);
}

TEST_F(HiveScreen, LootRoomDealsDistinctCardsAndOpensOne) {
    // A fixed seed makes the deal repeatable from one test run to the next.
    engine::Random::InitState(7);
    auto run = OpenRun();
    run->combatManager->health = 50;
    auto hex = Available();
    hex->SetType(HiveHexType::Loot);
    SetEnergy(2);
    Hive().OnRoomEnter(hex);
    EXPECT_EQ(hex->state, HiveHexState::Completed) << "recorded before the pick";
    HiveLootSpinPopup& loot = *Hive().lootPopup;
    ASSERT_TRUE(loot.gameObject()->activeSelf());
    std::vector<HiveLootType> dealt = loot.loot();
    ASSERT_EQ(dealt.size(), 3u);
    // std::unique only finds equal neighbours, so the cards are sorted first; it then returns the
    // end exactly when there are no duplicates.
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(std::unique(dealt.begin(), dealt.end()), dealt.end()) << "three different outcomes";
    // This tap comes before the cards have been swapped, so it must not open the card or use up
    // the single pick.
    loot.spins[0]->OnTap();
    EXPECT_FALSE(loot.spins[0]->opened()) << "locked while spinning";
    Shot("hive_loot_spin");
    // Waits at most 100 steps of 0.1 s, about ten seconds. If the spin never ends, the assertion
    // below fails instead of the test hanging.
    for (int i = 0; i < 100 && !loot.swapped(); ++i) StepSeconds(0.1);
    ASSERT_TRUE(loot.swapped());
    // Open the health card when there is one, to see the bar move 50 -> 70.
    int pick = 0;
    for (int i = 0; i < 3; ++i)
        if (loot.spins[size_t(i)]->lootType() == HiveLootType::health) pick = i;
    // Without a health card the pick stays at 0, and the check on the run's health further down is
    // skipped.
    const HiveLootType outcome = loot.spins[size_t(pick)]->lootType();
    loot.spins[size_t(pick)]->OnTap();
    // Tries the neighbouring card, wrapping round so that pick 2 leads to card 0. It must stay
    // closed because the room's one card is already open.
    loot.spins[size_t((pick + 1) % 3)]->OnTap();
    EXPECT_TRUE(loot.spins[size_t(pick)]->opened());
    EXPECT_FALSE(loot.spins[size_t((pick + 1) % 3)]->opened()) << "one card per room";
    StepSeconds(1.0);
    EXPECT_TRUE(loot.continueButton->activeSelf());
    if (outcome == HiveLootType::health) {
        EXPECT_EQ(run->combatManager->health, 70.0f);
    }
    Shot("hive_loot_open");
}

// The briefing's best-weapon badge goes to the first carried weapon that counters the room's
// species and still has rounds: an empty one cannot be deployed, so it is no recommendation.
TEST_F(HiveScreen, TheBestWeaponBadgeSkipsAnEmptyWeapon) {
    // A copy, so that changing the counter weapons does not alter the species shared through
    // SpeciesDB.
    auto zombie = std::make_shared<Species>(*SpeciesDB::Zombie);
    zombie->SetCounterWeapons({WeaponTag::Impact});
    auto level = std::make_shared<Level>("CA1L2", 0.0f, 1.0f, RoomSpeciesList{{zombie}});
    // A second pistol of the same item type counters the species just as the first does, so only
    // order and rounds decide the badge.
    auto second = WeaponManager::AddWeapon(ItemType::w_pistol01);
    struct Case {
        std::vector<int> ammo;
        int badge; // the slot that shows it, -1 for none
    };
    // With 30 and 30 rounds the first slot wins, with 0 and 30 the badge moves to the second, and
    // with both empty no slot shows it.
    const Case cases[] = {{{30, 30}, 0}, {{0, 30}, 1}, {{0, 0}, -1}};
    EnterHexCombatPopup& popup = *Hive().enterCombatPopup;
    for (const Case& c : cases) {
        popup.Init(
            level, {pistol, second}, c.ammo, [](std::shared_ptr<Weapon>, int) {}, [] {});
        // Goes over the popup's whole row of badges, not just the two carried weapons, so a badge
        // left on an unused slot is caught too.
        for (size_t i = 0; i < popup.bestWeaponLabel.size(); ++i)
            EXPECT_EQ(popup.bestWeaponLabel[i]->activeSelf(), int(i) == c.badge)
                << "slot " << i << " with rounds " << c.ammo[0] << "/" << c.ammo[1];
        popup.Cancel();
    }
}

// The health card at a run's full health (-1) grants nothing and says so.
TEST_F(HiveScreen, TheMedkitSaysWhatItGives) {
    struct Case {
        float health, after;
        const char* caption;
    };
    // 50 rises by 20 to 70. The -1 has to be treated as a marker: adding 20 to it would turn full
    // health into 19.
    const Case cases[] = {{50, 70, HiveLootSpinPopup::kMedkitHeals},
                          {-1, -1, HiveLootSpinPopup::kMedkitFull}};
    for (const Case& c : cases) {
        auto run = OpenRun();
        run->combatManager->health = c.health;
        auto hex = Available();
        hex->SetType(HiveHexType::Loot);
        SetEnergy(2);
        Hive().OnRoomEnter(hex);
        HiveLootSpinPopup& loot = *Hive().lootPopup;
        ASSERT_TRUE(loot.gameObject()->activeSelf()) << c.health;
        // Opens the health outcome directly, past the spin and the taps, so the result does not
        // depend on which cards were dealt.
        loot.SpinOpened(HiveLootType::health);
        StepSeconds(1.0);
        EXPECT_EQ(loot.lootMedkitCaption->text, c.caption) << c.health;
        EXPECT_EQ(run->combatManager->health, c.after) << c.health;
        loot.gameObject()->SetActive(false);
    }
}

// Against a clip of ten, more than a full clip is plain, 6 to 10 is yellow and 5 or fewer is red,
// so exactly half already counts as red. The functions are static and need no screen, hence the
// plain TEST.
TEST(HiveBriefingText, AmmoColoursAgainstAClipOfTen) {
    struct Case {
        int rounds;
        const char* text;
    };
    const Case cases[] = {{30, "30"},
                          {11, "11"},
                          {10, "<color=yellow>10</color>"},
                          {8, "<color=yellow>8</color>"},
                          {6, "<color=yellow>6</color>"},
                          {5, "<color=red>5</color>"},
                          {0, "<color=red>0</color>"}};
    for (const Case& c : cases)
        EXPECT_EQ(EnterHexCombatPopup::ColoredAmmo(c.rounds, 10.0f), c.text) << c.rounds;
    EXPECT_EQ(HiveArmoryPopup::AmmoText("X", 12),
              "<color=cyan>X</color>\n     +12 <color=yellow>ammo</color>");
}

// Opening a run places the camera at the average position of the available rooms plus a fixed
// offset in x and z. The tolerance allows for float rounding.
TEST_F(HiveScreen, MapCameraFramesTheAvailableRoomsAndLocks) {
    OpenRun();
    CameraMapScreenSpace& cam = *Hive().camera;
    const Vector3 p = Hive().hiveGrid->GetAvailableHexesAveragePosition();
    const Vector3 at = cam.transform()->position();
    EXPECT_NEAR(at.x, p.x + TheHiveCombatScreen::kFocusOffsetX, 1e-3);
    EXPECT_NEAR(at.z, p.z + TheHiveCombatScreen::kFocusOffsetZ, 1e-3);
    // A tap in place moves nothing; a locked camera ignores drags.
    StepFrames(3);
    EXPECT_NEAR(cam.transform()->position().x, at.x, 1e-3);
    cam.locked = true;
    // A drag of 400 pixels to the left, far more than a tap, so a camera that ignored the lock
    // would visibly move.
    Drag(Vector2(900, 500), Vector2(500, 500));
    StepFrames(3);
    EXPECT_NEAR(cam.transform()->position().x, at.x, 1e-3);
}

TEST_F(HiveScreen, PickTutorialPointsAtDeployAndLeavesWithThePick) {
    // The test never taps a weapon card, so the weapons that DEPLOY puts into the run have to come
    // from this last equipped set.
    GameState::profile->equippedWeapons->SetLastEquiped(
        std::vector<std::shared_ptr<Weapon>>{rifle, pistol, nullptr, nullptr, nullptr});
    auto run = std::make_shared<TutorialRoomsGridConstructor>("T", "Test run", 1, 10.0f);
    run->CreateGrid();
    // Called before Show so that the tutorial is already requested when the opening raises its
    // first bubble.
    Hive().ShowPerksTutorial();
    Hive().Show(run);
    StepSeconds(0.6);
    ASSERT_TRUE(Hive().weaponSelectionPopup->gameObject()->activeSelf());
    ASSERT_TRUE(Shown(Bubbles().BasicPopup.get()));
    // The bubbles come in sequence: closing the first one brings up the one that points at
    // entering.
    Tap(*Bubbles().BasicPopup->button);
    EXPECT_FALSE(Shown(Bubbles().BasicPopup.get()));
    ASSERT_TRUE(Shown(Bubbles().EnterTheGrid.get()));
    EXPECT_EQ(Bubbles().EnterTheGrid->label->text, "Tap to enter the HIVE");
    Shot("hive_tutorial_enter_the_grid");
    // The bubble leaves the pick's DEPLOY free, and goes with the pick.
    Transform* deploy = Hive().weaponSelectionPopup->transform()->Find("Panel/Deploy");
    ASSERT_NE(deploy, nullptr);
    Tap(*deploy);
    StepFrames(1);
    EXPECT_TRUE(run->combatManager->HasWeapons());
    EXPECT_FALSE(Shown(Bubbles().EnterTheGrid.get()));
    EXPECT_TRUE(Hive().mainScreen->activeSelf());
}

// Follows the chain of bubbles from the enemies to the gear to the deploy hint. With one weapon
// the gear step drops out, because there is nothing to choose. The second tutorial changes the
// enemy text and has its weapon picked from the other slot.
TEST_F(HiveScreen, BriefingTutorialsLeadFromTheEnemiesToDeploy) {
    struct Case {
        bool oneWeapon;
        bool secondTutorial;
        const char* enemyText;
    };
    const Case cases[] = {
        {false, false, "Each enemy has its own strengths and weaknesses."},
        {false, true, "<color=lime>Hellhounds</color> are dangerous at <color=cyan>close range</color>."},
        {true, false, "Each enemy has its own strengths and weaknesses."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oneWeapon ? "one weapon" : "two weapons") +
                     (c.secondTutorial ? ", second" : ", first"));
        auto run = std::make_shared<TutorialRoomsGridConstructor>("T", "Test run", 1, 10.0f);
        run->CreateGrid();
        run->combatManager->SetWeapons({rifle, c.oneWeapon ? nullptr : pistol, nullptr, nullptr, nullptr});
        Hive().Show(run);
        StepSeconds(0.6);
        // The flag is raised after the screen has opened and before the room is entered, since the
        // briefing starts its bubbles on entry.
        if (c.secondTutorial)
            Hive().m_upgradeTutorial = true;
        else
            Hive().m_basicTutorial2 = true;
        SetEnergy(2);
        Hive().OnRoomEnter(Available());
        EnterHexCombatPopup& briefing = *Hive().enterCombatPopup;
        ASSERT_TRUE(briefing.gameObject()->activeSelf());
        TutorialLoadoutPopup& enemy = *Bubbles().CombatPlanningEnemy;
        TutorialLoadoutPopup& gear = *Bubbles().CombatPlanningGear;
        ASSERT_TRUE(Shown(&enemy));
        EXPECT_EQ(enemy.label->text, c.enemyText);
        EXPECT_EQ(enemy.action->text, "Tap to continue");
        if (!c.oneWeapon && !c.secondTutorial) Shot("hive_tutorial_enemy");
        // Locked: a tap anywhere goes to the bubble, not to the cards under it.
        Tap(*briefing.weaponSlot[0]);
        StepFrames(1);
        EXPECT_FALSE(Shown(&enemy));
        if (c.oneWeapon) {
            // The only weapon came selected: straight on to deploying.
            EXPECT_FALSE(Shown(&gear));
            EXPECT_TRUE(Shown(Bubbles().StartMainCampaign.get()));
        } else {
            // The earlier tap landed on the first card's position, so an empty selection shows
            // that the enemy bubble took it.
            EXPECT_EQ(briefing.selectedCard(), nullptr);
            ASSERT_TRUE(Shown(&gear));
            EXPECT_FALSE(gear.rt->raycastTarget) << "the cards take taps through the gear bubble";
            EXPECT_FALSE(Shown(Bubbles().StartMainCampaign.get()));
            if (!c.secondTutorial) Shot("hive_tutorial_gear");
            Tap(*briefing.weaponSlot[c.secondTutorial ? 1 : 0]);
            StepFrames(2);
            EXPECT_NE(briefing.selectedCard(), nullptr);
            EXPECT_FALSE(Shown(&gear));
            EXPECT_TRUE(Shown(Bubbles().StartMainCampaign.get()));
            if (!c.secondTutorial) Shot("hive_tutorial_start");
        }
        // The hint to deploy hides when tapped, like every pointer bubble.
        TutorialPopup& deployHint = *Bubbles().StartMainCampaign;
        EXPECT_EQ(deployHint.label->text, EnterHexCombatPopup::kDeployHint);
        Tap(*deployHint.button);
        EXPECT_FALSE(Shown(&deployHint)) << "a tap on the hint hides it";
        // Shown again after the tap hid it, so that the check after Cancel tests the briefing's
        // own clean-up.
        deployHint.gameObject()->SetActive(true);
        briefing.Cancel();
        EXPECT_FALSE(Shown(Bubbles().StartMainCampaign.get())) << "the bubbles leave with the briefing";
        EXPECT_FALSE(Shown(&gear));
        // Cleared by hand so that the next case starts with only its own tutorial flag set.
        Hive().m_basicTutorial2 = Hive().m_upgradeTutorial = false;
    }
}

// The completion bubble's text depends on which tutorial is pending, and the end-of-grid text wins
// when both are. Showing it clears both flags, and leaving for the armory takes the bubble away.
TEST_F(HiveScreen, CompletedTutorialAndTheArmoryButton) {
    struct Case {
        bool upgrade, endGrid;
        const char* text;
    };
    const Case cases[] = {
        {true, false, "Now, let's take a closer look at the <color=lime>Armory</color>."},
        {false, true, "Tap to continue."},
        {true, true, "Tap to continue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from the main screen, so that is where Back from the armory should land
        // once the finished run is skipped.
        UI::Main->Show();
        StepSeconds(0.6);
        auto run = Open(std::make_shared<DynamicHiveGridConstructor>("D", "One room", 0, 10.0f));
        run->SetReward(std::make_shared<RewardContainer>());
        Hive().m_upgradeTutorial = c.upgrade;
        Hive().m_endGridTutorial = c.endGrid;
        auto hex = Available();
        hex->SetType(HiveHexType::Unknown);
        hex->SetFinalHex();
        Hive().OnRoomEnter(hex);
        Hive().Show(run);
        // The bar fills first; when the experience ranks the player up, the promotion screen waits
        // for the player to close it.
        for (int i = 0; i < 12 && !Hive().completedPopup->ItemsAndContinue->activeInHierarchy(); ++i)
            StepSeconds(0.5);
        // The wait above lasts at most six seconds. If the rewards are still hidden then, the
        // promotion is closed through its handler, so the case works whether or not the experience
        // brought a new rank.
        if (!Hive().completedPopup->ItemsAndContinue->activeInHierarchy())
            Hive().completedPopup->rankUpdater->PromotionScreenClosed();
        ASSERT_TRUE(Hive().completedPopup->ItemsAndContinue->activeSelf());
        ASSERT_TRUE(Shown(Bubbles().HiveCompleted.get()));
        EXPECT_EQ(Bubbles().HiveCompleted->label->text, c.text);
        EXPECT_FALSE(Hive().m_upgradeTutorial || Hive().m_endGridTutorial);
        if (c.upgrade && !c.endGrid) Shot("hive_tutorial_completed");
        // The armory exists, so its button works, and Back from it skips the finished run.
        ASSERT_TRUE(Hive().armoryButton->interactable());
        Tap(*Hive().armoryButton);
        StepSeconds(0.6);
        EXPECT_FALSE(Shown(Bubbles().HiveCompleted.get()));
        ASSERT_TRUE(UI::Armory->isCurrent());
        UI::Armory->Back();
        StepSeconds(0.6);
        EXPECT_FALSE(Hive().isCurrent());
        EXPECT_TRUE(UI::Main->isCurrent());
    }
}

} // namespace
} // namespace Grimward::Testing
