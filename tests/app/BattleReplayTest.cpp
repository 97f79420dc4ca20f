// The REPLAY of a run's room, tapped as a player taps: from the pause panel the room's battle starts
// afresh in front of the player, never a running battle left under another screen; from the defeat
// panel the planning screen's START fights the room again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameState.h"
#include "game/app/HeadlessPlay.h"
#include "game/app/UI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Map.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ZVButton.h"
#include "tests/support/RootTest.h"

using namespace Grimward;
using namespace engine;

namespace {

class BattleReplayTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Boot(false));
    }
    // A finger's tap at the centre of the control, through the event system.
    static void Tap(GameObject& control) {
        Canvas::ForceUpdateCanvases();
        const auto c = dynamic_cast<RectTransform*>(control.transform())->GetWorldCorners();
        const Vector2 at((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        EventSystem* events = EventSystem::current();
        events->FeedPointer(0, at, true);
        events->FeedPointer(0, at, false);
        events->Process();
    }
    static GameObject* Find(GameObject& root, const std::string& name, bool shownOnly = false) {
        for (Transform* t : root.GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name == name && (!shownOnly || t->gameObject()->activeInHierarchy()))
                return t->gameObject();
        return nullptr;
    }
    static bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double waited = 0; waited < seconds && !done(); waited += 1.0 / 30) StepFrames(1);
        return done();
    }
    // The campaign's first run, entered from the hub as a player enters it; the director only plays
    // the run screen into its first room's battle, then the test's own hands take over.
    static void EnterFirstRoom();
};

void BattleReplayTest::EnterFirstRoom() {
    auto& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_pistol01));
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    auto& campaign = *GameState::Activities->campaign;
    campaign.ForceIncrementProgress();
    campaign.ForceIncrementProgress();
    StepSeconds(2);
    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false});
    campaign.StartMission();
    for (int i = 0; i < 30 * 60 && !(BattleScene::ME && BattleScene::ME->hero && UI::CSRBattle->isCurrent());
         ++i)
        StepFrames(1);
    ASSERT_TRUE(UI::CSRBattle->isCurrent());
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
    ASSERT_TRUE(StepUntil([] { return UI::CSRBattle->MissionFailed->gameObject()->activeInHierarchy(); }, 15));
    StepSeconds(1);
    GameObject* replay = Find(*UI::CSRBattle->MissionFailed->gameObject(), "Replay", true);
    ASSERT_TRUE(replay);
    Tap(*replay);
    ASSERT_TRUE(StepUntil([] { return UI::CombatPlanning->isCurrent(); }, 5));
    StepSeconds(1);

    const int energy = GameState::profile->inventory->AmountOf(ItemType::yellowEnergy);
    Tap(*UI::CombatPlanning->StartButton->gameObject());
    ASSERT_TRUE(StepUntil(
        [] { return UI::CSRBattle->isCurrent() && BattleScene::ME && !BattleScene::ME->runEnded(); }, 5))
        << "START fights the room again";
    EXPECT_EQ(GameState::profile->inventory->AmountOf(ItemType::yellowEnergy), energy - 1) << "paid as a room";
    EXPECT_FALSE(run->failedPopup->activeInHierarchy()) << "the run goes on";

    // Won this time: the way back leads to the run, not to the planning screen or the lost battle.
    UI::CSRBattle->ImmediateEnd(true);
    StepSeconds(1);
    UI::CSRBattle->CloseCombatScreen();
    EXPECT_TRUE(StepUntil([run] { return run->isCurrent(); }, 5))
        << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name : "");
}
