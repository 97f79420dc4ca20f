// The battle scene through its screen: set-up, the time limit, the four endings and their report.
#include "tests/combat/BattleMapFixture.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/CombatFPScounter.h"
#include "game/combat/ui/CombatTimer.h"
#include "game/combat/ui/Hud.h"
#include "game/foundation/EventManager.h"
#include "game/missions/activities/CombatActivity.h"
#include "game/missions/Level.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Grimward {
namespace {

// Takes the place of the activity that started the battle and keeps every report, so a test can
// see a missing or doubled report as well as a wrong one.
class RecordingActivity : public CombatActivity {
public:
    void OnLevelCompleted(MissionResults results) override { reports.push_back(std::move(results)); }
    void StartSelectedLevel(WeaponSet) override {}
    std::vector<MissionResults> reports;
};

// One scene and one screen, wired by hand, serve all battles of a test. State that leaks from a
// closed battle into the next therefore shows up here.
class BattleSceneTest : public BattleMapTest {
protected:
    void SetUp() override {
        BattleMapTest::SetUp();
        ScreenBase::ResetNavigation();
        // Created before the scene, since kills reach the battle as events on this bus.
        GameObject::Create("Services")->AddComponent<EventManager>();
        GameObject* battle = GameObject::Create("Battle");
        scene = battle->AddComponent<BattleScene>();
        scene->SetHud(BuildHud(nullptr));
        GameObject* screenGo = GameObject::Create("CSRBattleScreen");
        screen = screenGo->AddComponent<CSRBattleScreen>();
        // Screen and scene point at each other: the tests open and close battles through the
        // screen, and end them through either.
        screen->battleScene = scene;
        screen->FPScounter = screenGo->AddComponent<CombatFPScounter>();
        scene->battleScreen = screen;
        screenGo->SetActive(false);
    }
    void TearDown() override {
        // The time scale is static and some tests leave it at 0 or 0.05; without this the next
        // test would start frozen or slowed.
        Time::timeScale = 1;
        ScreenBase::ResetNavigation();
        BattleMapTest::TearDown();
    }

    // Opens a battle through the screen and steps one frame. The run itself does not begin here:
    // the battle clock stays at 0 until ReadyToStart is called. The default uid has no special
    // rules in these tests.
    std::shared_ptr<Level> Start(float timeLimit, float timeBonus = 0, const std::string& uid = "T1") {
        auto level = std::make_shared<Level>(uid, timeLimit, 1.0f, RoomSpeciesList{});
        level->timeBonus = timeBonus;
        screen->Show(level, WeaponSet(), &activity);
        StepFrames(1);
        return level;
    }
    // Steps until the battle's own clock passes `seconds`.
    void StepBattleTo(float seconds) {
        while (scene->elapsedTime() < seconds && !scene->runEnded()) StepFrames(1);
    }

    BattleScene* scene = nullptr;
    CSRBattleScreen* screen = nullptr;
    // The screen is given this object's address, so it lives in the fixture and stays valid for
    // every battle of the test.
    RecordingActivity activity;
};

TEST_F(BattleSceneTest, TimeLimitOfOneSecondOrLessMeansNone) {
    struct Case {
        float limit, bonus;
        bool limited;
        float counted;
    };
    // The limit is judged before the bonus is added: 1 with a bonus of 30 is still unlimited,
    // while 60 with 15 counts to 75.
    const Case cases[] = {{0, 0, false, 0}, {1, 30, false, 0}, {1.01f, 0, true, 1.01f}, {60, 15, true, 75}};
    for (const Case& c : cases) {
        Start(c.limit, c.bonus);
        EXPECT_EQ(scene->timeLimited(), c.limited) << c.limit;
        EXPECT_EQ(scene->hud->timer->gameObject()->activeSelf(), c.limited) << c.limit;
        // In the unlimited rows the counted value is only a filler, so it is not compared.
        if (c.limited) {
            EXPECT_FLOAT_EQ(scene->timeLimit(), c.counted);
        }
        // Nothing counts before the run starts.
        StepFrames(5);
        EXPECT_FLOAT_EQ(scene->elapsedTime(), 0);
        // Ends and closes the battle, so that the next row opens a new one.
        screen->ImmediateEnd(false);
        screen->CloseCombatScreen();
        StepFrames(1);
    }
}

TEST_F(BattleSceneTest, TeleportStretchesTheLastHalfSecondAndTimeRunsOutJustAfterTheLimit) {
    Start(60, 15);
    // The clock starts with the run, in manual play too; the autopilot's start adds nothing.
    scene->ReadyToStart();
    scene->StartCombat();
    // The clock moves in frames of 1/30 s and may stop up to one frame past the target: at most
    // about 70.93 here, still short of the 71 s mark, four seconds before the limit of 60 + 15 =
    // 75.
    StepBattleTo(70.9f);
    EXPECT_FALSE(scene->teleportationStarted());
    StepBattleTo(71.05f);
    EXPECT_TRUE(scene->teleportationStarted());
    StepBattleTo(74.45f);
    ASSERT_TRUE(scene->map);
    // At most 74.49 s on the clock, just before the last half second, so the map still has its
    // normal size.
    EXPECT_EQ(scene->map->transform()->localScale(), Vector3::one);
    StepBattleTo(74.8f);
    ASSERT_TRUE(scene->map);
    EXPECT_GT(scene->map->transform()->localScale().x, 1.2f);
    // Even with one frame of overshoot the clock reads under 74.994, so the run must still be
    // going.
    StepBattleTo(74.96f);
    EXPECT_FALSE(scene->runEnded());
    StepBattleTo(76);
    // The first frame whose clock is past the limit ends it.
    EXPECT_TRUE(scene->runEnded());
    EXPECT_GT(scene->elapsedTime(), 75);
    // Allows one frame beyond the limit plus a thousandth for rounding, about 75.034 s.
    EXPECT_LE(scene->elapsedTime(), 75 + 1.0f / 30 + 1e-3f);
    // Reported after the sequence's 1.2 s of real time, also while the battle is frozen.
    Time::timeScale = 0;
    // Brackets the report with the battle frozen: nothing after 1.0 s, one report after 1.3 s. A
    // sequence that waited in game time would never get there.
    StepSeconds(1.0);
    EXPECT_TRUE(activity.reports.empty());
    StepSeconds(0.3);
    ASSERT_EQ(activity.reports.size(), 1u);
    EXPECT_EQ(activity.reports[0].status, MissionStatus::TimeIsUp);
    EXPECT_FALSE(scene->map);
}

TEST_F(BattleSceneTest, WinningDuringTheStretchShrinksTheMapBackWithinAThirdOfASecond) {
    Start(10);
    scene->ReadyToStart();
    StepBattleTo(9.8f);
    // At 9.8 of 10 s the stretch is 0.3 s old. Without this check, a map that was never stretched
    // would pass the final comparison.
    ASSERT_GT(scene->map->transform()->localScale().x, 1.1f);
    scene->MissionCompleted();
    StepSeconds(0.36);
    EXPECT_EQ(scene->map->transform()->localScale(), Vector3::one);
}

TEST_F(BattleSceneTest, EveryEndingReportsOnceAndLaterEndingsDoNothing) {
    struct Case {
        const char* what;
        std::function<void(BattleScene&)> first;
        std::function<void(BattleScene&)> second;
        double wait; // real seconds before the report
        MissionStatus status;
    };
    // Wait is 0 for endings that report at once; a death needs 2.6 s because its report comes
    // after 2.5 s.
    const Case cases[] = {
        {"win, then a death", [](BattleScene& s) { s.MissionCompleted(); },
         [](BattleScene& s) { s.MissionFailed(); }, 0, MissionStatus::Win},
        {"two level ends", [](BattleScene& s) { s.MissionCompleted(); },
         [](BattleScene& s) { s.MissionCompleted(); }, 0, MissionStatus::Win},
        {"immediate win", [](BattleScene& s) { s.ImmediateEnd(true); }, [](BattleScene& s) { s.TimeIsUp(); },
         0, MissionStatus::Win},
        {"retreat", [](BattleScene& s) { s.ImmediateEnd(false); },
         [](BattleScene& s) { s.ImmediateEnd(true); }, 0, MissionStatus::Retreat},
        {"death, then a retreat", [](BattleScene& s) { s.MissionFailed(); },
         [](BattleScene& s) { s.ImmediateEnd(false); }, 2.6, MissionStatus::Killed},
    };
    for (const Case& c : cases) {
        activity.reports.clear();
        Start(0);
        c.first(*scene);
        // Called with no frame in between, so the second ending arrives while the first may still
        // be playing its sequence.
        c.second(*scene);
        StepSeconds(c.wait + 0.1);
        // A second report from either ending would make this 2, so the count matters as much as
        // the status below.
        ASSERT_EQ(activity.reports.size(), 1u) << c.what;
        EXPECT_EQ(activity.reports[0].status, c.status) << c.what;
        if (c.status == MissionStatus::Killed) {
            EXPECT_FLOAT_EQ(activity.reports[0].health, 0) << c.what;
        }
        screen->CloseCombatScreen();
        StepFrames(1);
    }
}

TEST_F(BattleSceneTest, KilledIsReportedTwoAndAHalfRealSecondsLater) {
    Start(0);
    scene->MissionFailed();
    // If the death sequence ran on game time, its 2.5 s would take 2.5 / 0.05 = 50 real seconds at
    // this scale.
    Time::timeScale = 0.05f;
    StepSeconds(2.4);
    EXPECT_TRUE(activity.reports.empty());
    EXPECT_FALSE(scene->map) << "the map goes at 1.3 s";
    StepSeconds(0.2);
    ASSERT_EQ(activity.reports.size(), 1u);
    EXPECT_EQ(activity.reports[0].status, MissionStatus::Killed);
}

TEST_F(BattleSceneTest, AnEndingCutShortByClosingTheScreenNeverActsOnTheNextBattle) {
    GameObject* death = GameObject::Create("DeathSequence");
    GameObject* hell = GameObject::Create("HellSequence");
    // Both sequences start inactive, so finding one active during the next battle means that the
    // closed battle's ending went on.
    death->SetActive(false);
    hell->SetActive(false);
    scene->deathSequence = death;
    scene->hellSequence = hell;
    struct Case {
        const char* what;
        std::function<void(BattleScene&)> end;
        double closeAfter; // real seconds into the ending when the player leaves
    };
    // A death removes the map at 1.3 s and reports at 2.5 s, so 0.5 falls before both and 1.6
    // between them. Time up reports after 1.2 s, so 0.2 is well before it.
    const Case cases[] = {
        {"death, left before the map goes", [](BattleScene& s) { s.MissionFailed(); }, 0.5},
        {"death, left before the report", [](BattleScene& s) { s.MissionFailed(); }, 1.6},
        {"time up, left before the report", [](BattleScene& s) { s.TimeIsUp(); }, 0.2},
    };
    for (const Case& c : cases) {
        activity.reports.clear();
        Start(0);
        c.end(*scene);
        StepSeconds(c.closeAfter);
        screen->CloseCombatScreen();
        StepFrames(1);
        // If the report had already come, the row would no longer test an interrupted ending.
        ASSERT_TRUE(activity.reports.empty()) << c.what;

        Start(0);
        // Kept apart from scene->map, so the checks below can tell a destroyed map from one that
        // was swapped for another.
        Ref<Map> next = scene->map;
        ASSERT_TRUE(next) << c.what;
        // Longer than a whole death sequence, so any step still pending from the closed battle
        // would have fired by now.
        StepSeconds(3);
        EXPECT_TRUE(next) << c.what << ": the next battle's map was destroyed";
        EXPECT_EQ(scene->map.get(), next.get()) << c.what;
        EXPECT_FALSE(scene->runEnded()) << c.what;
        EXPECT_FALSE(death->activeSelf()) << c.what;
        EXPECT_FALSE(hell->activeSelf()) << c.what;
        EXPECT_TRUE(activity.reports.empty()) << c.what << ": a late report from the closed battle";
        screen->ImmediateEnd(false);
        screen->CloseCombatScreen();
        StepFrames(1);
    }
}

TEST_F(BattleSceneTest, TheEndingSequencesRequestAFogRender) {
    for (bool death : {true, false}) {
        Start(0);
        // The flag is static; clearing it after the start means that only the ending can have set
        // it when it is read.
        RenderPipeline::ForceFogRender = false;
        if (death)
            scene->MissionFailed();
        else
            scene->TimeIsUp();
        // The death case is read at 1.4 s, just after the map goes at 1.3 s; time up asks for the
        // fog almost at once.
        StepSeconds(death ? 1.4 : 0.05);
        EXPECT_TRUE(RenderPipeline::ForceFogRender) << (death ? "death" : "time up");
        RenderPipeline::ForceFogRender = false;
        // Lets both sequences finish: 1.4 + 1.3 = 2.7 s is past the death report, 0.05 + 1.3 =
        // 1.35 s past the one for time up.
        StepSeconds(1.3);
        screen->CloseCombatScreen();
        StepFrames(1);
    }
}

TEST_F(BattleSceneTest, KillsOnTheBusCountFromInit) {
    // Sent before the battle opens and must not count: four kills are triggered in all, three are
    // reported.
    EventManager::TriggerEvent(ZVEvent::EnemyKilled);
    Start(0);
    for (int i = 0; i < 3; ++i) EventManager::TriggerEvent(ZVEvent::EnemyKilled);
    scene->MissionCompleted();
    ASSERT_EQ(activity.reports.size(), 1u);
    EXPECT_EQ(activity.reports[0].enemiesKilled, 3);
}

TEST_F(BattleSceneTest, LevelS1StartsWithoutTouchControls) {
    for (const char* uid : {"S1", "T2"}) {
        Start(0, 0, uid);
        // Switched off by hand, so that controls found active afterwards were turned on by
        // ReadyToStart.
        scene->hud->Controls->SetActive(false);
        scene->ReadyToStart();
        EXPECT_EQ(scene->hud->Controls->activeSelf(), std::string(uid) != "S1") << uid;
        screen->ImmediateEnd(false);
        screen->CloseCombatScreen();
        StepFrames(1);
    }
}

TEST_F(BattleSceneTest, PauseStopsGameTimeAndResumeRestoresIt) {
    Start(0);
    screen->Pause();
    EXPECT_EQ(Time::timeScale, 0);
    screen->Resume();
    EXPECT_EQ(Time::timeScale, 1);
    // Paused again before leaving: the retreat has to restore the time scale itself, since no
    // Resume follows.
    screen->Pause();
    screen->ImmediateEnd(false);
    EXPECT_EQ(Time::timeScale, 1);
    ASSERT_EQ(activity.reports.size(), 1u);
    EXPECT_EQ(activity.reports[0].status, MissionStatus::Retreat);
}

TEST_F(BattleSceneTest, CombatSectionKeepsTheAutoplayChoice) {
    EXPECT_FALSE(screen->autoplay);
    screen->LoadObjectFromJSON(JSONNode());
    EXPECT_FALSE(screen->autoplay) << "a missing section reads false";
    screen->autoplay = true;
    const JSONNode saved = screen->GetObjectJSON();
    EXPECT_TRUE(saved["auto"].AsBool());
    // Set back to false, so the final check passes only if loading really writes the stored value.
    screen->autoplay = false;
    screen->LoadObjectFromJSON(saved);
    EXPECT_TRUE(screen->autoplay);
}

TEST(CombatFPScounter, AveragesPerFrameRatesAndReadsZeroWithoutFrames) {
    CombatFPScounter counter;
    counter.StartCounter();
    EXPECT_EQ(counter.GetFPS(), 0);
    // 100 fps is a smoothed frame time of 0.01 s, one tenth of this 0.1 s frame; the plain rate
    // would be 10.
    counter.CountFrame(0.1f); // the smoothed frame time starts at 0: the first frame counts 100 fps
    EXPECT_EQ(counter.GetFPS(), 100);
}

} // namespace
} // namespace Grimward
