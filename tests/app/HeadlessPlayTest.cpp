// The headless director played from the real root: the story's opening to its first run, and the
// campaign's first levels when no story played them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/app/GameState.h"
#include "game/app/HeadlessPlay.h"
#include "game/app/RandomSeed.h"
#include "game/app/UI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/foundation/Profile.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/story/ui/Story.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/Tutorial.h"
#include "tests/support/RootTest.h"

using namespace Grimward;
using namespace engine;

namespace {

class HeadlessPlayTest : public RootTest {
protected:
    static MainDailyActivity& Campaign() { return *GameState::Activities->campaign; }
};

} // namespace

TEST_F(HeadlessPlayTest, WithoutTheOpeningTheFirstTwoLevelsAreTheirOwnBattles) {
    // A profile that owns a rifle never gets the opening, which would have played levels 1 and 2.
    Boot(false);
    GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    ASSERT_EQ(Campaign().totalCompletedLevels(), 0);
    HeadlessPlay::Install({});
    for (int i = 0; i < 30 * 240 && HeadlessPlay::summaries().size() < 2; ++i) StepFrames(1);
    ASSERT_EQ(Campaign().totalCompletedLevels(), 2) << Played();
    ASSERT_GE(HeadlessPlay::summaries().size(), 2u) << Played();
    EXPECT_NE(HeadlessPlay::summaries()[0].find("level CA1L1, Win,"), std::string::npos) << Played();
    EXPECT_NE(HeadlessPlay::summaries()[1].find("level CA1L2, Win,"), std::string::npos) << Played();
    // The third level is the first run again, the scripted one.
    for (int i = 0; i < 30 * 20 && !UI::TheHive->isCurrent(); ++i) StepFrames(1);
    ASSERT_TRUE(UI::TheHive->isCurrent()) << Played();
    ASSERT_TRUE(Campaign().grid());
    EXPECT_EQ(Campaign().grid()->uid, "CA1L3");
}

TEST_F(HeadlessPlayTest, ALostBattleIsLoggedAsLost) {
    Boot(false);
    GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    HeadlessPlay::Install({});
    // The player looks round the hub first, then taps NEXT MISSION.
    for (int i = 0; i < 30 * 240 && !UI::CSRBattle->isCurrent(); ++i) StepFrames(1);
    ASSERT_TRUE(UI::CSRBattle->isCurrent() && BattleScene::ME && BattleScene::ME->hero) << Played();
    StepSeconds(3);
    // The hero falls: the death sequence reports the loss a few seconds after the battle ends.
    Damageable& health = *BattleScene::ME->hero->damageable();
    health.invincible = false;
    health.SetHealth(0);
    BattleScene::ME->MissionFailed();
    for (int i = 0; i < 30 * 20 && HeadlessPlay::summaries().empty(); ++i) StepFrames(1);
    ASSERT_EQ(HeadlessPlay::summaries().size(), 1u) << Played();
    EXPECT_NE(HeadlessPlay::summaries()[0].find("CA1L1, Killed, "), std::string::npos) << Played();
    EXPECT_EQ(Campaign().totalCompletedLevels(), 0) << "a lost battle does not move the campaign";
}

TEST_F(HeadlessPlayTest, WhatWouldStopAPlayerAtTheHubIsAFailure) {
    // A modal with no way out over the hub takes every tap, and the player is stuck; a NEXT MISSION
    // that does nothing leads nowhere. Either is reported, naming what the player tried.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* failure;
        bool stalls;
    };
    const Case cases[] = {
        {"a modal swallows the taps",
         [] {
             auto* blocker = GameObject::Create("Blocker", UI::Main->transform()->root());
             auto* rt = blocker->AddComponent<RectTransform>();
             rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
             rt->SetSizeDelta(Vector2(0, 0));
             blocker->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
         },
         "lands on Canvas/Blocker", true},
        {"a dead NEXT MISSION", [] { UI::Main->NextMissionButton->onClick.RemoveAll(); },
         "NEXT MISSION led to no battle", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(false);
        GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
        GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
        c.spoil();
        HeadlessPlay::Install({});
        auto failed = [](const char* text) {
            const auto& all = HeadlessPlay::failures();
            return std::any_of(all.begin(), all.end(),
                               [text](const std::string& f) { return f.find(text) != std::string::npos; });
        };
        for (int i = 0; i < 30 * 300 && !(failed(c.failure) && (!c.stalls || failed("stalled"))); ++i)
            StepFrames(1);
        EXPECT_TRUE(failed(c.failure)) << Played();
        if (c.stalls) {
            EXPECT_TRUE(failed("stalled on the hub")) << Played();
        }
        EXPECT_TRUE(log().Contains("screens: ")) << "reported with the screens open";
        EXPECT_EQ(HeadlessPlay::battlesWon() + HeadlessPlay::battlesLost(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(HeadlessPlayTest, ABattleWhereNothingMovesIsAFailureAndLeftByRetreat) {
    Boot(false);
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    const std::array<std::shared_ptr<Weapon>, 1> one{rifle};
    auto level = std::make_shared<Level>("TheHiveLevel0", 0.0f, 1.0f, RoomSpeciesList{});
    level->startRoom = "StartRoomHive";
    level->endRoom = "EndRoomHiveFinal";
    level->invincibleHero = true;
    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false});
    UI::CSRBattle->Show(level, WeaponSet{std::span<const std::shared_ptr<Weapon>>(one)}, nullptr);
    for (int i = 0; i < 30 * 10 && !(BattleScene::ME && BattleScene::ME->hero); ++i) StepFrames(1);
    ASSERT_TRUE(BattleScene::ME && BattleScene::ME->hero);
    StepSeconds(1);
    // The hero is held where it stands: no health, rounds, kills or steps change from here on.
    BattleScene::ME->hero->controlsLocked = true;
    for (int i = 0; i < 30 * 90 && HeadlessPlay::summaries().empty(); ++i) {
        StepFrames(1);
        if (BattleScene::ME && BattleScene::ME->hero && !BattleScene::ME->runEnded())
            BattleScene::ME->hero->controlsLocked = true;
    }
    ASSERT_EQ(HeadlessPlay::failures().size(), 1u) << Played();
    EXPECT_NE(HeadlessPlay::failures()[0].find("stalled: health, rounds, kills and place unchanged for 60 s"),
              std::string::npos)
        << Played();
    ASSERT_EQ(HeadlessPlay::summaries().size(), 1u) << Played();
    EXPECT_NE(HeadlessPlay::summaries()[0].find(", Retreat, "), std::string::npos)
        << "the player paused and tapped RETREAT" << Played();
}

TEST_F(HeadlessPlayTest, AFinalRoomEnteredWithEveryWeaponEmptyIsWonInMelee) {
    // A run's final room entered with its rounds spent: nothing there can hurt the invincible hero, so
    // the only end is the warp drive struck down. The autopilot runs on and strikes; a player holds the
    // left half of the screen to run and taps the right half to strike.
    struct Case {
        const char* name;
        bool autoplay;
    };
    auto play = [this](const Case& c) -> std::string {
        Boot(false);
        auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        const std::array<std::shared_ptr<Weapon>, 1> one{rifle};
        WeaponSet empty{std::span<const std::shared_ptr<Weapon>>(one)};
        empty.ammo = std::vector<int>{0};
        auto level = std::make_shared<Level>("TheHiveLevel0", 0.0f, 1.0f, RoomSpeciesList{});
        level->startRoom = "StartRoomHive";
        level->endRoom = "EndRoomHiveFinal";
        level->invincibleHero = true;
        if (c.autoplay) HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false});
        UI::CSRBattle->autoplay = c.autoplay;
        UI::CSRBattle->Show(level, empty, nullptr);
        for (int i = 0; i < 30 * 10 && !(BattleScene::ME && BattleScene::ME->hero); ++i) StepFrames(1);
        if (!BattleScene::ME || !BattleScene::ME->hero) return "no battle";
        BattleScene& battle = *BattleScene::ME;
        Hero& hero = *battle.hero;
        StepSeconds(2);
        const auto lower = [](float fx) {
            return Vector2(fx * float(Screen::width), 0.25f * float(Screen::height));
        };
        if (!c.autoplay) {
            // Run until the hero stands still, then let go and strike.
            Input::TouchDown(0, lower(0.2f));
            Vector3 last = hero.transform()->position();
            int still = 0;
            for (int i = 0; i < 30 * 30 && still < 15 && !battle.runEnded(); ++i) {
                StepFrames(1);
                const Vector3 now = hero.transform()->position();
                still = Vector3::Distance(now, last) < 0.01f ? still + 1 : 0;
                last = now;
            }
            Input::TouchUp(0, lower(0.2f));
            for (int tap = 0; tap < 60 && !battle.runEnded(); ++tap) {
                Input::TouchDown(1, lower(0.8f));
                StepFrames(1);
                Input::TouchUp(1, lower(0.8f));
                StepSeconds(0.5);
            }
        }
        for (int i = 0; i < 30 * 60 && !battle.runEnded(); ++i) StepFrames(1);
        if (!battle.runEnded()) return "still running";
        return ToString(battle.results.status);
    };
    for (const Case& c : {Case{"the autopilot", true}, Case{"the player's touches", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c), ToString(MissionStatus::Win)) << Played();
        EXPECT_FALSE(log().Contains("every weapon is empty")) << Played();
        TearDown();
        SetUp();
    }
}

TEST_F(HeadlessPlayTest, ASeededBattlePlaysTheSameTwice) {
    // Two sessions from a fresh start in one process: the game's own clock-seeded generators (which
    // pick the spawn spots of the opening's fight) live on between them, so only a seed that reaches
    // them too repeats the battle: the same kills, time and health, and the same draws to the last one.
    struct Outcome {
        std::string summary;
        Random::State random{};
        Vector3 hero;
    };
    auto play = [this](int seed) {
        Outcome outcome;
        Boot(false);
        SeedRandom(seed);
        auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        const std::array<std::shared_ptr<Weapon>, 1> one{rifle};
        HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false, .clockFollowsFrames = true});
        UI::CSRBattle->autoplay = true;
        UI::CSRBattle->Show(Story::CreateIntroLevel(),
                            WeaponSet{std::span<const std::shared_ptr<Weapon>>(one)}, nullptr);
        for (int i = 0; i < 30 * 90 && HeadlessPlay::summaries().empty(); ++i) StepFrames(1);
        EXPECT_EQ(HeadlessPlay::summaries().size(), 1u) << Played();
        if (HeadlessPlay::summaries().empty()) return outcome;
        outcome.summary = HeadlessPlay::summaries()[0];
        outcome.random = Random::state();
        if (BattleScene::ME && BattleScene::ME->hero)
            outcome.hero = BattleScene::ME->hero->transform()->position();
        return outcome;
    };
    const Outcome first = play(7);
    TearDown();
    SetUp();
    const Outcome second = play(7);
    EXPECT_NE(first.summary.find("level CA1L1, Win, 5 kills"), std::string::npos) << first.summary;
    EXPECT_EQ(first.summary, second.summary);
    EXPECT_TRUE(first.random == second.random) << "the two battles drew differently";
    EXPECT_EQ(first.hero, second.hero);
}

TEST_F(HeadlessPlayTest, OutOfEnergyTheRunWaitsForItAndSaysSoOnce) {
    // The campaign's first run with no energy to enter its rooms: the player waits on the run's map,
    // reported once, and enters the first room as soon as the energy is back.
    Boot(false);
    GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_pistol01));
    auto& inventory = *GameState::profile->inventory;
    inventory.Remove(ItemType::yellowEnergy, int32_t(inventory.AmountOf(ItemType::yellowEnergy)));
    Campaign().ForceIncrementProgress();
    Campaign().ForceIncrementProgress();
    HeadlessPlay::Install({});
    auto count = [this](const char* text) {
        int n = 0;
        for (const std::string& line : log().Lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    };
    StepSeconds(120);
    EXPECT_TRUE(UI::TheHive->isCurrent()) << Played();
    EXPECT_EQ(count("out of energy"), 1) << Played();
    EXPECT_EQ(count("leads to no battle"), 0) << Played();
    EXPECT_FALSE(BattleScene::ME && UI::CSRBattle->isCurrent()) << "no battle without energy";
    inventory.Add(ItemType::yellowEnergy, 5);
    bool fought = false;
    for (int i = 0; i < 30 * 60 && !fought; ++i) {
        StepFrames(1);
        fought = BattleScene::ME && UI::CSRBattle->isCurrent();
    }
    EXPECT_TRUE(fought) << Played();
    EXPECT_EQ(count("out of energy"), 1) << Played();
}

TEST_F(HeadlessPlayTest, ASeededRunPlaysTheSameWithOrWithoutPictures) {
    // From the hub into the first level's battle and through it: taking the pictures must not move the
    // director by a frame.
    struct Outcome {
        long long battleFrame = -1; // frames from the start to the battle's opening
        std::string summary;
        Random::State random{};
    };
    auto play = [this](bool pictures) {
        Outcome outcome;
        Boot(false);
        SeedRandom(11);
        GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
        GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
        const std::filesystem::path shots =
            pictures ? std::filesystem::path(testing::TempDir()) / "headless-shots" : std::filesystem::path();
        HeadlessPlay::Install({.shotsDir = shots, .startFromHub = true, .clockFollowsFrames = true});
        for (long long frame = 0; frame < 30 * 120 && HeadlessPlay::summaries().empty(); ++frame) {
            StepFrames(1);
            if (outcome.battleFrame < 0 && BattleScene::ME && UI::CSRBattle->isCurrent())
                outcome.battleFrame = frame;
        }
        EXPECT_EQ(HeadlessPlay::summaries().size(), 1u) << Played();
        if (!HeadlessPlay::summaries().empty()) outcome.summary = HeadlessPlay::summaries()[0];
        outcome.random = Random::state();
        return outcome;
    };
    const Outcome plain = play(false);
    TearDown();
    SetUp();
    const Outcome pictured = play(true);
    EXPECT_GE(plain.battleFrame, 0);
    EXPECT_EQ(plain.battleFrame, pictured.battleFrame);
    EXPECT_EQ(plain.summary, pictured.summary);
    EXPECT_TRUE(plain.random == pictured.random) << "the two runs drew differently";
}

TEST_F(HeadlessPlayTest, AHeadlessRunsWallClockMovesWithItsFrames) {
    // Energy and timers read the wall clock: on virtual frames it must move with them, however fast
    // the machine steps them (a fixed clock stands in for the machine's here).
    Boot(false);
    const DateTime start = Clock::UtcNow();
    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false, .clockFollowsFrames = true});
    StepSeconds(90);
    EXPECT_NEAR(double((Clock::UtcNow() - start).Ticks()) / double(TimeSpan::TicksPerSecond), 90.0, 0.05);
}
