// The rhythm drivers on the battle's real hero: the runner's manual, automatic and boss-fight
// play, the always-running shooter, and the aiming button that follows the hero's target.
#include "tests/combat/HeroTestRig.h"

#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/input/KeyboardInput.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/input/TouchInput.h"
#include "game/content/CombatContent.h"
#include "game/devtools/RhythmRunner.h"
#include "game/devtools/RhythmScene.h"
#include "game/devtools/RhythmShooter.h"
#include "game/devtools/RhythmSimplestAiming.h"
#include "game/devtools/RhytmShooterAiming.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Grimward;
using HeroTesting::HeroRig;

namespace {

// Each test adds one driver component to the rig's hero, places enemies with Ahead, steps frames
// and reads the outcome back from the animator's "Run" flag, the hero's shoot flag and the
// runner's label. The distances in the tests are chosen against the weapon limits set in SetUp:
// range 10, minimum range 2.
class RhythmDriversTest : public HeroRig {
protected:
    void BeforeHero() override {
        Screen::SetResolution(1920, 1080);
        Canvas::Install();
        RegisterWeaponContent();
        pool = GameObject::Create("CombatObjectsPool")->AddComponent<CombatObjectsPool>();
        pool->Fill();
        // The static pointer outlives the test, so TearDown has to clear it again.
        CombatObjectsPool::ME = pool;
    }
    void SetUp() override {
        HeroRig::SetUp();
        // The shipped graph, whatever an earlier test of this process left in the controller cache.
        const auto graph = AnimatorController::LoadFile(Resources::assetRoot() / "Animators" / "Hero.json");
        animator->SetRuntimeAnimatorController(graph);
        // All three controller slots get the same graph, so a weapon switch cannot bring in a
        // different one.
        hero->weaponManager->AnimatorControllers = {graph, graph, graph};
        hero->StartCombat(Vector3::zero, WeaponSet(), true, 0.0f, false);
        hero->controlsLocked = false;
        StepFrames(2);
        // The rhythm drivers stand in for the battle's own schemes.
        hero->GetComponent<TouchInput>()->SetEnabled(false);
        // With both schemes off, whatever the tests read from Run() and Fire() comes from the
        // driver under test.
        hero->GetComponent<KeyboardInput>()->SetEnabled(false);
        hero->weaponManager->Init();
        weapon = hero->weaponManager->currentWeapon();
        ASSERT_NE(weapon, nullptr);
        // These limits make 12 and 14 out of reach, 9 and 6 in range, and 1.5 too close to shoot.
        // They are set on this weapon only; the special weapon of the boss fight keeps its own
        // range.
        weapon->range = 10;
        weapon->minrange = 2;
        // Ammo must not decide the outcome; only the table of in-range cases turns this off.
        weapon->infiniteAmmo = true;
    }
    void TearDown() override {
        Input::Reset();
        CombatObjectsPool::ME = nullptr;
        HeroRig::TearDown();
    }

    // The label is a fresh Text, so it stays empty until the runner first writes to it.
    RhythmRunner* AddRunner(bool autoplay) {
        auto* runner = hero->gameObject()->AddComponent<RhythmRunner>();
        runner->noTarget = GameObject::Create("Label")->AddComponent<Text>();
        runner->autoplay = autoplay;
        return runner;
    }
    // Measured along +z from where the hero stands at the moment of the call; a hero that runs
    // afterwards changes the distance.
    Enemy* Ahead(float distance) { return AddEnemy(Position() + Vector3(0, 0, distance)); }
    bool Run() const { return animator->GetBool("Run"); }
    bool Fire() const { return hero->m_shootPressed; }
    static std::string Label(const RhythmRunner* r) { return r->noTarget->text; }

    CombatObjectsPool* pool = nullptr;
    RangedWeapon* weapon = nullptr;
};

} // namespace

TEST_F(RhythmDriversTest, AutoplayClosesInFiringOnlyInTheFirstRunningFrameThenStopsToFire) {
    RhythmRunner* runner = AddRunner(true);
    Enemy* enemy = Ahead(12);
    StepFrames(1);
    EXPECT_EQ(Label(runner), "RUN");
    EXPECT_TRUE(Run());
    EXPECT_TRUE(Fire()) << "|12 - 10| < 3 in the first running frame";
    StepFrames(1);
    EXPECT_TRUE(Run());
    EXPECT_FALSE(Fire());
    EXPECT_TRUE(runner->m_firstTouch);

    // The hero has been running, so the enemy is placed anew from his current position: 9 lies
    // between the minimum range 2 and the range 10.
    enemy->transform()->SetPosition(Position() + Vector3(0, 0, 9));
    StepFrames(1);
    EXPECT_EQ(Label(runner), "FIRE");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Fire());
}

TEST_F(RhythmDriversTest, AStandStillEnemyIsNotClosedInOnButATouchRuns) {
    RhythmRunner* runner = AddRunner(true);
    // Set before the first frame, so autoplay never sees this enemy as one to approach. At the
    // same distance of 12 an ordinary enemy makes the hero run.
    Ahead(12)->playerAIBehaviour = playerAIBehaviour::StandStill;
    StepFrames(2);
    EXPECT_EQ(Label(runner), "NO TARGET");
    EXPECT_FALSE(Run());
    EXPECT_FALSE(Fire());
    EXPECT_FALSE(runner->m_firstTouch);
    Input::TouchDown(0, Vector2(900, 500));
    StepFrames(2);
    EXPECT_EQ(Label(runner), "RUN");
    EXPECT_TRUE(Run());
    Input::TouchUp(0, Vector2(900, 500));
    StepFrames(1);
    EXPECT_FALSE(Run()) << "a lifting touch no longer runs";
}

TEST_F(RhythmDriversTest, InRangeTheRunnerShootsOrStrikes) {
    // With range 10 and minimum range 2, 6 fires and 1.5 strikes, unless the enemy is knocked
    // down. An empty clip strikes even at 6. At 14 nothing happens, because the runner has neither
    // autoplay nor a touch to make it run.
    struct Case {
        const char* name;
        float distance;
        bool knockedDown;
        int ammo;
        const char* label;
    };
    const Case cases[] = {
        {"in range, loaded", 6, false, 5, "FIRE"},
        {"inside the minimum range", 1.5f, false, 5, "MELEE"},
        {"knocked down inside the minimum range", 1.5f, true, 5, "FIRE"},
        {"empty clip", 6, false, 0, "MELEE"},
        {"out of range", 14, false, 5, "NO TARGET"},
    };
    RhythmRunner* runner = AddRunner(false);
    for (const auto& c : cases) {
        Enemy* enemy = Ahead(c.distance);
        enemy->knockedDown = c.knockedDown;
        // Needed for the ammo column to count, since SetUp made the clip endless.
        weapon->infiniteAmmo = false;
        weapon->ammo = c.ammo;
        StepFrames(1);
        EXPECT_EQ(Label(runner), c.label) << c.name;
        EXPECT_FALSE(Run()) << c.name;
        // The destroy takes effect during the next frame; clearing the room's list after it leaves
        // the next case's enemy as the only target.
        Object::Destroy(enemy->gameObject());
        StepFrames(1);
        room->enemies.clear();
    }
}

TEST_F(RhythmDriversTest, TheBossFightNeverRunsAndFiresOnlyOnATouchThatBegins) {
    RhythmRunner* runner = AddRunner(true);
    // 30 is far beyond the range of 10, so autoplay is sure to be running before the mode changes.
    Ahead(30);
    StepFrames(1);
    ASSERT_TRUE(Run());
    runner->BossFightMode();
    // Checked without stepping a frame: the call itself stops the run.
    EXPECT_FALSE(Run());
    EXPECT_TRUE(animator->GetBool("BossFight"));
    const Vector2 at(900, 500);
    Input::TouchDown(0, at);
    StepFrames(1);
    EXPECT_TRUE(Fire()) << "the touch that begins fires for its frame";
    StepFrames(1);
    EXPECT_FALSE(Fire()) << "a held finger does not";
    EXPECT_FALSE(Run());
    // The finger is still down here, and half a second is enough to pass the 0.42 s delay.
    StepSeconds(0.5);
    EXPECT_EQ(hero->weaponManager->currentWeaponId(), 2) << "the special weapon 0.42 s on";
    EXPECT_FALSE(Run());
    Input::TouchUp(0, at);
    StepFrames(1);

    // Switching the component off and on drops both the boss-fight mode and the first-touch state.
    runner->SetEnabled(false);
    runner->SetEnabled(true);
    EXPECT_FALSE(runner->m_bossFightMode);
    EXPECT_FALSE(runner->m_firstTouch);
    StepFrames(1);
    // Back to plain play: the special weapon reaches the enemy, so the hero stands and fires.
    EXPECT_GT(runner->weaponRange(), runner->targetDistance());
    EXPECT_EQ(Label(runner), "FIRE");
    EXPECT_TRUE(Fire());
}

TEST_F(RhythmDriversTest, ATouchRestingOnTheInterfaceDoesNotRun) {
    BuildPrototypeStage("RHYTHM", ""); // its title bar spans the top of the screen
    RhythmRunner* runner = AddRunner(false);
    // At 14, out of range and without autoplay, only an accepted touch can make the hero run.
    Ahead(14);
    // Screen y grows upwards: 1060 of 1080 lies on the title bar, 500 well below it.
    const Vector2 bar(960, 1060), floor(960, 500);
    Input::TouchDown(0, bar);
    StepFrames(2);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Label(runner), "NO TARGET");
    // The same finger slides off the bar without lifting, so what counts is where the touch is
    // now, not where it began.
    Input::TouchMove(0, floor);
    StepFrames(1);
    EXPECT_TRUE(Run());
    EXPECT_EQ(Label(runner), "RUN");
}

TEST_F(RhythmDriversTest, LockedControlsLeaveTheHeroAlone) {
    RhythmRunner* runner = AddRunner(true);
    // The same setup makes the hero run in the first autoplay test; here only the lock differs.
    // The empty label shows that the runner did not get as far as writing its state.
    Ahead(12);
    hero->controlsLocked = true;
    StepFrames(2);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Label(runner), "");
    EXPECT_FALSE(runner->m_firstTouch);
}

TEST_F(RhythmDriversTest, TheShooterAlwaysRunsAndFiresOrStrikesWhileTouched) {
    auto* shooter = hero->gameObject()->AddComponent<RhythmShooter>();
    // 1.5 is below the minimum range of 2, so a touch has to choose between shooting and striking.
    Enemy* enemy = Ahead(1.5f);
    StepFrames(1);
    EXPECT_EQ(shooter->hero.get(), hero);
    EXPECT_TRUE(Run());
    EXPECT_FALSE(Fire());

    const Vector2 at(900, 500);
    Input::TouchDown(0, at);
    enemy->knockedDown = true;
    StepFrames(1);
    EXPECT_TRUE(Fire()) << "a knocked-down enemy next to the hero is shot, not struck";
    Input::TouchUp(0, at);
    StepFrames(2);
    EXPECT_FALSE(Fire());

    enemy->knockedDown = false;
    // The shooter keeps the hero running, so the enemy is put back at 1.5 to be inside the minimum
    // range again.
    enemy->transform()->SetPosition(Position() + Vector3(0, 0, 1.5f));
    Input::TouchDown(0, at);
    StepFrames(1);
    EXPECT_FALSE(Fire()) << "a standing one that close is struck";
}

TEST_F(RhythmDriversTest, TheAimingButtonFollowsTheTargetedEnemy) {
    RectTransform* beats = GameObject::Create("Beats")->AddComponent<RectTransform>();
    auto* aiming = hero->gameObject()->AddComponent<RhytmShooterAiming>();
    // This first button serves as a template: it is hidden once aiming starts, and the targets get
    // buttons of their own.
    aiming->rhythmButton = BuildRhythmSimplestAiming(beats);
    aiming->rhythmButtonFactory = BuildRhythmSimplestAiming;
    EXPECT_FLOAT_EQ(aiming->GetAimingAccuracy(), 0);
    Enemy* a = Ahead(8);
    StepFrames(1);
    EXPECT_FALSE(aiming->rhythmButton->gameObject()->activeSelf());
    ASSERT_TRUE(aiming->m_currentButton);
    EXPECT_EQ(aiming->currentEnemy.get(), a);
    // The Ref turns false once its button is destroyed, which lets the test watch the button's
    // lifetime.
    Ref<RhythmButton> first = aiming->m_currentButton;
    EXPECT_NE(dynamic_cast<SimplestAiming*>(first.get()), nullptr);

    // Out of sight and back: the same enemy gets no new button.
    a->gameObject()->SetActive(false);
    StepFrames(2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(aiming->m_currentButton);
    a->gameObject()->SetActive(true);
    StepFrames(2);
    EXPECT_FALSE(aiming->m_currentButton);
    EXPECT_FLOAT_EQ(aiming->GetAimingAccuracy(), 0);

    // A nearer enemy is another target: a button of its own.
    Enemy* b = Ahead(4);
    StepFrames(2);
    EXPECT_EQ(aiming->currentEnemy.get(), b);
    ASSERT_TRUE(aiming->m_currentButton);
    Ref<RhythmButton> second = aiming->m_currentButton;
    b->damageable->TakeDamage(Damage(10000));
    StepFrames(2);
    EXPECT_EQ(aiming->currentEnemy.get(), a);
    EXPECT_FALSE(second) << "the dead target's button goes";
    // Unlike its return from hiding, a now counts as a new target, because b was targeted in
    // between, so it gets a button again.
    EXPECT_TRUE(aiming->m_currentButton);
}
