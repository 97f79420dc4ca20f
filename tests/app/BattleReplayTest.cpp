// The REPLAY of a run's room, tapped as a player taps: from the pause panel the room's battle starts
// afresh in front of the player, never a running battle left under another screen; from the defeat
// panel the planning screen's START fights the room again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameState.h"
#include "game/app/HeadlessPlay.h"
#include "game/app/PlayerFinger.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/arsenal/ui/DropSlot.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Map.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/Level.h"
#include "game/missions/activities/ChallengesDailyActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/ui/ChallengeScreenLevelSlot.h"
#include "game/missions/ui/ChallengesScreen.h"
#include "game/story/Quest.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/ui/ZVButton.h"
#include "game/ui/ZVCanvasScaler.h"
#include "tests/support/RootTest.h"
#include "tests/support/Tap.h"

using namespace Grimward;
using namespace engine;

namespace {

// Screen rectangle of an overlay object.
Rect ScreenRect(const Component& c) {
    const auto* rt = dynamic_cast<const RectTransform*>(c.transform());
    if (!rt) return {};
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (const Vector3& p : rt->GetWorldCorners()) {
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}
bool Meet(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
std::string Str(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + ")";
}
class BattleReplayTest : public RootTest {
protected:
    // Each of the screen sizes a phone may have, 16:9 twice, 4:3 and 21:9, with the planning shown.
    template <class F> static void AtEverySize(F check) {
        constexpr struct { int w, h; } kSizes[] = {{1920, 1080}, {1280, 720}, {1440, 1080}, {2520, 1080}};
        CanvasScaler* scaler = UI::MainMenu && UI::MainMenu->zvCanvasScaler
                                   ? UI::MainMenu->zvCanvasScaler->GetComponent<CanvasScaler>()
                                   : nullptr;
        const float match = scaler ? scaler->matchWidthOrHeight() : 0;
        // A device starts at its size: the wide-screen rule runs from the scene's own match.
        auto resize = [&](int w, int h) {
            Screen::SetResolution(w, h);
            if (scaler) {
                scaler->SetMatchWidthOrHeight(match);
                UI::MainMenu->zvCanvasScaler->ForceUpdate();
            }
            StepFrames(3);
        };
        for (const auto& size : kSizes) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
            resize(size.w, size.h);
            check();
        }
        resize(1920, 1080);
    }
    void SetUp() override {
        RootTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Boot(false));
    }
    static GameObject* Find(GameObject& root, const std::string& name, bool shownOnly = false) {
        for (Transform* t : root.GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name == name && (!shownOnly || t->gameObject()->activeInHierarchy()))
                return t->gameObject();
        return nullptr;
    }
    // The campaign's first run, entered from the hub as a player enters it; the director only plays
    // the run screen into its first room's battle, then the test's own hands take over.
    // With act 2 the campaign stands at act 2 level 1 instead, every act 1 level counted done.
    static void EnterFirstRoom(bool act2 = false);
    // The result panel of an ended battle, shown, and its REPLAY tapped.
    static void TapReplayOnResultPanel() {
        ASSERT_TRUE(
            StepUntil([] { return UI::CSRBattle->MissionFailed->gameObject()->activeInHierarchy(); }, 15));
        StepSeconds(1);
        GameObject* replay = Find(*UI::CSRBattle->MissionFailed->gameObject(), "Replay", true);
        ASSERT_TRUE(replay);
        Tap(*replay);
    }
    // START on the planning screen: a fresh battle of the room, paid as a room.
    static void StartFightsTheRoomAgain() {
        const int energy = GameState::profile->inventory->AmountOf(ItemType::yellowEnergy);
        Tap(*UI::CombatPlanning->StartButton->gameObject());
        ASSERT_TRUE(StepUntil(
            [] { return UI::CSRBattle->isCurrent() && BattleScene::ME && !BattleScene::ME->runEnded(); }, 5))
            << "START fights the room again";
        EXPECT_EQ(GameState::profile->inventory->AmountOf(ItemType::yellowEnergy), energy - 1)
            << "paid as a room";
    }
    // REPLAY on the result panel, then the planning screen in front and settled.
    static void ReplayIntoPlanning() {
        ASSERT_NO_FATAL_FAILURE(TapReplayOnResultPanel());
        ASSERT_TRUE(StepUntil([] { return UI::CombatPlanning->isCurrent(); }, 5));
        StepSeconds(1);
    }
    static std::string CurrentQuest() {
        auto quest = GameState::ME && GameState::ME->storyManager
                         ? GameState::ME->storyManager->currentQuest()
                         : nullptr;
        return quest ? quest->name : "";
    }
};

void BattleReplayTest::EnterFirstRoom(bool act2) {
    auto& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_pistol01));
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    auto& campaign = *GameState::Activities->campaign;
    campaign.ForceIncrementProgress();
    campaign.ForceIncrementProgress();
    if (act2) {
        while (!campaign.actCompleted()) campaign.ForceIncrementProgress();
        campaign.StartNextAct();
        ASSERT_EQ(campaign.actIndex, 2);
        ASSERT_EQ(campaign.levelIndex, 1);
    }
    StepSeconds(2);
    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false});
    campaign.StartMission();
    ASSERT_TRUE(StepUntil([] { return BattleScene::ME && BattleScene::ME->hero && UI::CSRBattle->isCurrent(); },
                          60));
    ASSERT_TRUE(dynamic_cast<TheHiveCombatScreen*>(UI::CSRBattle->combatActivity())) << "a run's room";
}

} // namespace

TEST_F(BattleReplayTest, PauseReplayInARunsRoomStartsTheRoomAfresh) {
    ASSERT_NO_FATAL_FAILURE(EnterFirstRoom());
    BattleScene& battle = *BattleScene::ME;
    const Vector3 start = battle.map->GetHeroStartPosition();
    StepSeconds(8);
    ASSERT_FALSE(battle.runEnded());
    ASSERT_GT(Vector3::Distance(battle.hero->transform()->position(), start), 2.0f) << "the hero ran on";
    HeadlessPlay::Uninstall(); // the player's own hands from here

    GameObject& screen = *UI::CSRBattle->gameObject();
    GameObject* pause = Find(screen, "PauseButton");
    ASSERT_TRUE(pause);
    Tap(*pause);
    StepFrames(1);
    ASSERT_TRUE(UI::CSRBattle->paused());
    GameObject* replay = Find(*UI::CSRBattle->PauseScreen, "Replay");
    ASSERT_TRUE(replay);
    Tap(*replay);
    StepFrames(2);
    ASSERT_TRUE(BattleScene::ME && BattleScene::ME->hero);
    EXPECT_LT(Vector3::Distance(BattleScene::ME->hero->transform()->position(), start), 0.5f)
        << "the hero stands at the room's start again";
    StepSeconds(1.5);

    EXPECT_TRUE(UI::CSRBattle->isCurrent()) << "the battle is in front of the player";
    EXPECT_FALSE(UI::CombatPlanning->gameObject()->activeInHierarchy());
    EXPECT_FALSE(UI::CSRBattle->paused());
    EXPECT_FALSE(UI::CSRBattle->PauseScreen->activeInHierarchy());
    EXPECT_EQ(Time::timeScale, 1.0f);
    ASSERT_TRUE(BattleScene::ME && BattleScene::ME->map && BattleScene::ME->hero);
    EXPECT_FALSE(BattleScene::ME->runEnded());
    EXPECT_EQ(BattleScene::ME->results.enemiesKilled, 0);
}

TEST_F(BattleReplayTest, DefeatReplayInARunsRoomFightsTheRoomAgainFromPlanning) {
    ASSERT_NO_FATAL_FAILURE(EnterFirstRoom());
    HeadlessPlay::Uninstall();
    auto* run = dynamic_cast<TheHiveCombatScreen*>(UI::CSRBattle->combatActivity());
    ASSERT_TRUE(run);
    BattleScene::ME->MissionFailed();
    ASSERT_NO_FATAL_FAILURE(ReplayIntoPlanning());

    ASSERT_NO_FATAL_FAILURE(StartFightsTheRoomAgain());
    EXPECT_FALSE(run->failedPopup->activeInHierarchy()) << "the run goes on";

    // Won this time: the way back leads to the run, not to the planning screen or the lost battle.
    UI::CSRBattle->ImmediateEnd(true);
    StepSeconds(1);
    UI::CSRBattle->CloseCombatScreen();
    EXPECT_TRUE(StepUntil([run] { return run->isCurrent(); }, 5))
        << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name : "");
}

// A room left by the pause panel's RETREAT is still to be won: the result panel's REPLAY leads to
// planning, whose START fights it again like a lost room's.
// A retreat changes nothing of the run: the rounds fired before it are the run's again.
TEST_F(BattleReplayTest, RetreatReplayInARunsRoomFightsTheRoomAgainFromPlanning) {
    ASSERT_NO_FATAL_FAILURE(EnterFirstRoom());
    auto* run = dynamic_cast<TheHiveCombatScreen*>(UI::CSRBattle->combatActivity());
    ASSERT_TRUE(run && run->grid());
    const std::vector<int> carriedRounds = run->grid()->combatManager->ammo;
    RangedWeapon* fired = BattleScene::ME->hero->weaponManager->currentWeapon();
    ASSERT_TRUE(fired);
    const int roundsAtStart = fired->remainingAmmo();
    ASSERT_TRUE(StepUntil([&] { return fired->remainingAmmo() < roundsAtStart; }, 30)) << "the hero fires";
    HeadlessPlay::Uninstall();
    StepSeconds(1);
    GameObject& screen = *UI::CSRBattle->gameObject();
    GameObject* pause = Find(screen, "PauseButton");
    ASSERT_TRUE(pause);
    Tap(*pause);
    StepFrames(1);
    GameObject* retreat = Find(*UI::CSRBattle->PauseScreen, "Retreat");
    ASSERT_TRUE(retreat);
    Tap(*retreat);
    ASSERT_NO_FATAL_FAILURE(ReplayIntoPlanning());
    EXPECT_EQ(run->grid()->combatManager->ammo, carriedRounds);
    ASSERT_NO_FATAL_FAILURE(StartFightsTheRoomAgain());
    EXPECT_EQ(BattleScene::ME->results.enemiesKilled, 0);
    RangedWeapon* again = BattleScene::ME->hero->weaponManager->currentWeapon();
    ASSERT_TRUE(again);
    const auto& carried = *run->grid()->combatManager->equippedWeapons;
    const auto at = std::find(carried.begin(), carried.end(), again->weapon());
    ASSERT_NE(at, carried.end());
    EXPECT_EQ(again->remainingAmmo(), carriedRounds[std::size_t(at - carried.begin())])
        << "the room is fought again with the rounds carried before the retreat";
}

// A room lost and replayed through planning: BACK from planning leads to the run with no battle and
// no charge; START fights the room with the weapon the run carries and its carried rounds, never the
// endless reserve of a loadout.
TEST_F(BattleReplayTest, DefeatReplayThroughPlanningKeepsToTheRun) {
    struct Case {
        const char* name;
        bool start;
    };
    // START first: its battle is the room lost again in the next case.
    const Case cases[] = {{"START", true}, {"BACK", false}};
    ASSERT_NO_FATAL_FAILURE(EnterFirstRoom());
    HeadlessPlay::Uninstall();
    auto* run = dynamic_cast<TheHiveCombatScreen*>(UI::CSRBattle->combatActivity());
    ASSERT_TRUE(run && run->grid());
    // Owned since the run began, so not carried: planning must not offer it for the run's room.
    const auto uncarried = WeaponManager::AddWeapon(ItemType::w_sniper01);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(UI::CSRBattle->isCurrent() && BattleScene::ME);
        BattleScene::ME->MissionFailed();
        ASSERT_NO_FATAL_FAILURE(ReplayIntoPlanning());
        CombatPlanningScreen& planning = *UI::CombatPlanning;
        const auto& carried = *run->grid()->combatManager;
        ASSERT_TRUE(carried.equippedWeapons);
        for (int room = 0; room < CombatPlanningScreen::kRooms; ++room) {
            const auto shown = planning.GetSlotWeapon(room);
            if (!shown) continue;
            const auto& list = *carried.equippedWeapons;
            EXPECT_NE(std::find(list.begin(), list.end(), shown), list.end())
                << "room " << room << " offers " << shown->name << ", which the run does not carry";
        }
        EXPECT_NE(planning.GetSlotWeapon(0), uncarried);
        const int energy = GameState::profile->inventory->AmountOf(ItemType::yellowEnergy);
        if (!c.start) {
            Tap(*planning.backButton->gameObject());
            EXPECT_TRUE(StepUntil([run] { return run->isCurrent(); }, 5))
                << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name : "");
            StepSeconds(1);
            EXPECT_FALSE(UI::CSRBattle->isCurrent()) << "no battle behind the way back";
            EXPECT_EQ(GameState::profile->inventory->AmountOf(ItemType::yellowEnergy), energy);
            continue;
        }
        Tap(*planning.StartButton->gameObject());
        ASSERT_TRUE(StepUntil(
            [] { return UI::CSRBattle->isCurrent() && BattleScene::ME && BattleScene::ME->hero; }, 5));
        StepFrames(2);
        EXPECT_EQ(GameState::profile->inventory->AmountOf(ItemType::yellowEnergy), energy - 1);
        RangedWeapon* weapon = BattleScene::ME->hero->weaponManager->currentWeapon();
        ASSERT_TRUE(weapon);
        EXPECT_FALSE(weapon->infiniteTotalAmmo) << "the run's rounds, not an endless reserve";
        int rounds = -1;
        for (std::size_t i = 0; i < carried.equippedWeapons->size(); ++i)
            if ((*carried.equippedWeapons)[i] == weapon->weapon() && i < carried.ammo.size())
                rounds = carried.ammo[i];
        EXPECT_EQ(weapon->remainingAmmo(), rounds);
    }
}

// A weapon the run left at home is one this room cannot take: the picker and the room's card say
// so as they say it of a weapon the mission refuses, and START keeps refusing it.
TEST_F(BattleReplayTest, PlanningForARunsRoomReadsNotAvailableForWeaponsLeftAtHome) {
    ASSERT_NO_FATAL_FAILURE(EnterFirstRoom());
    HeadlessPlay::Uninstall();
    auto* run = dynamic_cast<TheHiveCombatScreen*>(UI::CSRBattle->combatActivity());
    ASSERT_TRUE(run && run->grid() && run->grid()->combatManager->equippedWeapons);
    const auto& carried = *run->grid()->combatManager->equippedWeapons;
    const auto first = std::find_if(carried.begin(), carried.end(), [](const auto& w) { return w != nullptr; });
    ASSERT_NE(first, carried.end());
    // A second weapon of a carried model, owned but left at home.
    const auto atHome = WeaponManager::AddWeapon((*first)->shardsType);
    ASSERT_TRUE(atHome);
    BattleScene::ME->MissionFailed();
    ASSERT_NO_FATAL_FAILURE(ReplayIntoPlanning());
    CombatPlanningScreen& planning = *UI::CombatPlanning;
    CombatPlanningWeaponSlot* card = nullptr;
    int room = 0;
    for (; room < CombatPlanningScreen::kRooms && !card; ++room)
        if (auto* c = planning.WeaponSlotFromRoomIndex(room); c && c->weapon && c->weapon->slotType == atHome->slotType)
            card = c;
    --room;
    ASSERT_TRUE(card) << "a room holds a carried " << ToString(atHome->slotType);
    planning.WeaponSlotsTapEnabled(true);
    Tap(*card->gameObject());
    StepFrames(2);
    ASSERT_TRUE(planning.weaponPicker->gameObject()->activeInHierarchy());
    WeaponCard* offered = planning.weaponPicker->weaponList->CardOf(atHome.get());
    ASSERT_TRUE(offered);
    ASSERT_TRUE(offered->disabledText);
    EXPECT_EQ(offered->disabledText->text, WeaponPicker::kNotAvailable);
    WeaponCard* own = planning.weaponPicker->weaponList->CardOf(first->get());
    ASSERT_TRUE(own && own->disabledText);
    EXPECT_FALSE(own->disabledText->gameObject()->activeSelf()) << "the carried one stays choosable";

    Tap(*offered->button()->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !planning.weaponPicker->gameObject()->activeInHierarchy(); }, 2));
    ASSERT_EQ(card->weapon, atHome);
    ASSERT_TRUE(card->disabledLabel);
    EXPECT_TRUE(card->disabledLabel->gameObject()->activeSelf());
    EXPECT_EQ(card->disabledLabel->text, "NOT AVAILABLE");
    EXPECT_EQ(planning.GetSlotWeapon(room), nullptr);
}

// The first room of a run is room 1 on the HUD and on the result panel, the tutorial run's preset
// rooms included (their ids and names say 0).
TEST_F(BattleReplayTest, TheFirstRoomOfARunIsRoomOne) {
    ASSERT_NO_FATAL_FAILURE(EnterFirstRoom());
    HeadlessPlay::Uninstall();
    ASSERT_TRUE(BattleScene::ME->hud && BattleScene::ME->hud->progress);
    EXPECT_EQ(BattleScene::ME->hud->progress->text, "1");
    StepSeconds(3);
    EXPECT_EQ(BattleScene::ME->hud->progress->text, "1") << "past the start room";
    UI::CSRBattle->ImmediateEnd(true);
    ASSERT_TRUE(
        StepUntil([] { return UI::CSRBattle->MissionSuccessful->gameObject()->activeInHierarchy(); }, 15));
    const std::string title = UI::CSRBattle->MissionSuccessful->levelName->text;
    EXPECT_TRUE(title.ends_with("// ROOM 1")) << title;
}

// A won challenge is done for the day: the victory panel's CONTINUE leads back to the challenges,
// past the planning screen, whose START would fight it again and pay its reward a second time.
TEST_F(BattleReplayTest, AWonChallengesContinueLeadsBackToTheChallenges) {
    for (const auto& proto : WeaponManager::weaponDB) WeaponManager::AddWeapon(proto->shardType);
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    auto& challenges = *GameState::Activities->challenges;
    challenges.Unlock();
    UI::Challenges->Show();
    ASSERT_TRUE(StepUntil([] { return UI::Challenges->isCurrent(); }, 5));
    StepSeconds(1);
    Tap(*UI::Challenges->slots[0]);
    ASSERT_TRUE(StepUntil([] { return UI::CombatPlanning->isCurrent(); }, 5));
    StepSeconds(1);
    Tap(*UI::CombatPlanning->StartButton->gameObject());
    ASSERT_TRUE(
        StepUntil([] { return UI::CSRBattle->isCurrent() && BattleScene::ME && BattleScene::ME->hero; }, 5));
    StepSeconds(1);
    UI::CSRBattle->ImmediateEnd(true);
    ASSERT_TRUE(
        StepUntil([] { return UI::CSRBattle->MissionSuccessful->gameObject()->activeInHierarchy(); }, 15));
    ASSERT_TRUE(challenges.levels[0]->isCompleted());
    StepSeconds(1);
    GameObject* next = Find(*UI::CSRBattle->MissionSuccessful->gameObject(), "Continue", true);
    ASSERT_TRUE(next);
    Tap(*next);
    EXPECT_TRUE(StepUntil([] { return UI::Challenges->isCurrent(); }, 5))
        << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name : "");
    EXPECT_FALSE(UI::CombatPlanning->isCurrent());
}

// Act 2 level 1 lost in one of its rooms: the defeat panel's REPLAY plays the second-try loadout lesson
// on the planning screen, and the player always gets through it to a fresh battle, with or without a
// sniper rifle to carry.
class Level21ReplayTest : public BattleReplayTest, public testing::WithParamInterface<bool> {};

TEST_P(Level21ReplayTest, DefeatReplayOfAct2Level1PlaysTheLessonIntoAFreshBattle) {
    const bool ownsSniper = GetParam();
    std::shared_ptr<Weapon> sniper;
    if (ownsSniper) {
        sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
        GameState::profile->equippedWeapons->EquipWeapon(sniper);
    }
    ASSERT_NO_FATAL_FAILURE(EnterFirstRoom(true));
    HeadlessPlay::Uninstall();
    auto* run = dynamic_cast<TheHiveCombatScreen*>(UI::CSRBattle->combatActivity());
    ASSERT_TRUE(run && run->grid());
    ASSERT_EQ(run->grid()->uid, "CA2L1");
    ASSERT_NE(UI::CSRBattle->level()->uid, "CA2L1") << "a room carries its own id";

    BattleScene::ME->MissionFailed();
    ASSERT_NO_FATAL_FAILURE(TapReplayOnResultPanel());
    CombatPlanningScreen& planning = *UI::CombatPlanning;
    // Without a sniper rifle to carry the lesson has nothing to wait for and may end on the frame it
    // starts: only the way on is checked then.
    bool lessonPlayed = false;
    StepUntil(
        [&] {
            lessonPlayed = lessonPlayed || CurrentQuest() == "CA2L1_loadout_secondTime";
            return planning.isCurrent() && lessonPlayed;
        },
        5);
    ASSERT_TRUE(planning.isCurrent());
    if (ownsSniper) EXPECT_TRUE(lessonPlayed) << "the lesson plays on the planning screen";

    // The lesson's panel stands beside the room's card: nothing the card says is under it.
    if (lessonPlayed && UI::Tutorial->Level21Tutorial->gameObject()->activeInHierarchy()) {
        StepSeconds(1);
        AtEverySize([&] {
            const Rect panel = ScreenRect(*UI::Tutorial->Level21Tutorial->panel);
            for (const Text* text : planning.GetComponentsInChildren<Text>())
                if (text->isActiveAndEnabled() && !text->text.empty())
                    EXPECT_FALSE(Meet(panel, ScreenRect(*text)))
                        << "\"" << text->text << "\" " << Str(ScreenRect(*text)) << " under the lesson "
                        << Str(panel);
        });
    }
    // The player drags the sniper rifle's card into the first room as the lesson asks, by hand: the
    // finger lands on the card, not on the lesson's panel.
    if (sniper && planning.GetSlotWeapon(0) != sniper) {
        StepSeconds(1); // the screen's fade in
        CombatPlanningWeaponSlot* card = nullptr;
        for (int room = 1; room < CombatPlanningScreen::kRooms; ++room)
            if (auto* shown = planning.WeaponSlotFromRoomIndex(room); shown && shown->weapon == sniper)
                card = shown;
        ASSERT_TRUE(card) << "the planning shows the carried sniper rifle";
        const auto from = PlayerFinger::LandingPoint(*card);
        const auto to = PlayerFinger::LandingPoint(*planning.roomSlots[0]);
        ASSERT_TRUE(from && to);
        GameObject* top = PlayerFinger::TopAt(*from);
        EXPECT_TRUE(PlayerFinger::Within(top, *card->gameObject()))
            << "the rifle's card covered by " << PlayerFinger::PathOf(top);
        Drag(*from, *to);
        EXPECT_TRUE(StepUntil([&] { return planning.GetSlotWeapon(0) == sniper; }, 2))
            << "the drag puts the rifle into the first room";
    }
    EXPECT_TRUE(StepUntil([] { return CurrentQuest() != "CA2L1_loadout_secondTime"; }, 5))
        << "the lesson asks only for what the screen shows";
    EXPECT_TRUE(planning.StartButton->IsInteractable());
    EXPECT_TRUE(planning.backButton->IsInteractable());
    // "Tap to start." points at START and lies on none of the cards and none of the screen's texts.
    TutorialPopup& bubble = *UI::Tutorial->StartMainCampaign;
    if (bubble.gameObject()->activeInHierarchy() && bubble.plate && bubble.arrow)
        AtEverySize([&] {
            const Rect plate = ScreenRect(*bubble.plate), arrow = ScreenRect(*bubble.arrow);
            const Rect start = ScreenRect(*planning.StartButton);
            for (const CombatPlanningWeaponSlot* card :
                 planning.GetComponentsInChildren<CombatPlanningWeaponSlot>())
                for (const Rect& part : {plate, arrow})
                    EXPECT_FALSE(Meet(part, ScreenRect(*card)))
                        << "the bubble " << Str(part) << " lies on card " << card->gameObject()->name << " "
                        << Str(ScreenRect(*card));
            for (const Text* text : planning.GetComponentsInChildren<Text>()) {
                if (!text->isActiveAndEnabled() || text->text.empty()) continue;
                EXPECT_FALSE(Meet(plate, ScreenRect(*text))) << "the bubble " << Str(plate) << " on \""
                                                             << text->text << "\" " << Str(ScreenRect(*text));
            }
            // The arrow's point reaches START: its left edge at its height, or its top above it.
            const float midY = arrow.y + arrow.height / 2, midX = arrow.x + arrow.width / 2;
            const bool fromLeft = arrow.xMax() <= start.x + 4 && start.x - arrow.xMax() < 12 &&
                                  midY > start.y && midY < start.yMax();
            const bool fromAbove = arrow.y >= start.yMax() - 4 && arrow.y - start.yMax() < 12 &&
                                   midX > start.x && midX < start.xMax();
            EXPECT_TRUE(fromLeft || fromAbove) << "arrow " << Str(arrow) << ", START " << Str(start);
        });

    const int energy = GameState::profile->inventory->AmountOf(ItemType::yellowEnergy);
    StepSeconds(1);
    {
        const auto point = PlayerFinger::LandingPoint(*planning.StartButton);
        ASSERT_TRUE(point);
        GameObject* top = PlayerFinger::TopAt(*point);
        EXPECT_TRUE(PlayerFinger::Within(top, *planning.StartButton->gameObject()))
            << "START covered by " << PlayerFinger::PathOf(top);
    }
    Tap(*planning.StartButton->gameObject());
    ASSERT_TRUE(StepUntil(
        [] { return UI::CSRBattle->isCurrent() && BattleScene::ME && !BattleScene::ME->runEnded(); }, 5))
        << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name : "");
    EXPECT_EQ(GameState::profile->inventory->AmountOf(ItemType::yellowEnergy), energy - 1);
    EXPECT_EQ(BattleScene::ME->results.enemiesKilled, 0) << "a fresh battle";
    ASSERT_TRUE(UI::Tutorial && UI::Tutorial->StartMainCampaign);
    EXPECT_FALSE(UI::Tutorial->StartMainCampaign->gameObject()->activeInHierarchy())
        << "the lesson's \"Tap to start.\" stays with the planning screen, not over the battle";
}

INSTANTIATE_TEST_SUITE_P(Sniper, Level21ReplayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "OwnsASniperRifle" : "OwnsNoSniperRifle";
                         });
