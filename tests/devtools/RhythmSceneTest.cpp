// The rhythm prototype's scene as a developer plays it: taps on the beat clear the corridor, and
// every beat kind and driver of the toolbar plays without a logged error.
#include "game/devtools/RhythmScene.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/devtools/MovementBenches.h"
#include "game/devtools/RhythmAimSinButton.h"
#include "game/devtools/RhythmEngine.h"
#include "game/devtools/RhythmHoldButton.h"
#include "game/devtools/RhythmRunner.h"
#include "game/devtools/RhythmSimplestAiming.h"
#include "game/devtools/RhythmTapButton.h"
#include "game/devtools/RhytmShooterAiming.h"
#include "game/app/Scenes.h"

#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Grimward;

namespace {

// Loads the rhythm prototype's scene by name and plays it by script, at 30 frames a second.
// Toolbar buttons are worked through their click callbacks, and fingers go in through Input. After
// stepping frames the tests read the engine, the enemies, the hero's weapon and the error log. The
// engine and the mode bar sit on one object named Rhythm, and the fixture's pointers to them last
// only as long as the loaded scene. That is why the test that compares drivers tears down and sets
// up again for each case.
class RhythmSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1920, 1080);
        RegisterScenes();
        // Seeded before the scene loads, so random choices made during loading repeat as well.
        Random::InitState(11);
        SceneManager::UnloadAll();
        SceneManager::LoadSceneNow("Proto.Rhythm");
        // One frame lets the new scene's components start before they are looked up.
        StepFrames(1);
        engine = GameObject::Find("Rhythm")->GetComponent<RhythmEngine>();
        bar = GameObject::Find("Rhythm")->GetComponent<RhythmModeBar>();
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }

    // Calls the callback directly, so neither the button's place on screen nor the finger state
    // matters. A failed assertion here ends only this helper: the calling test is marked failed
    // but goes on.
    void Click(const char* name) {
        GameObject* go = GameObject::Find(std::string("Canvas/Toolbar/") + name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<Button>()->onClick.Invoke();
    }
    // A finger down and up on the floor, away from every control and button.
    void TapFloor() {
        // At 1920 by 1080 this is the point (1632, 486).
        const Vector2 floor(Screen::width * 0.85f, Screen::height * 0.45f);
        // Takes two frames in all, so the state a caller read before the tap is two frames old
        // afterwards.
        Input::TouchDown(3, floor);
        StepFrames(1);
        Input::TouchUp(3, floor);
        StepFrames(1);
    }
    // Saves the picture when GRIMWARD_DEV_SHOTS names a folder.
    static void Shot(const std::string& name) {
        const char* dir = std::getenv("GRIMWARD_DEV_SHOTS");
        // Without the variable, or without a view, no frame is stepped and the run goes on
        // unchanged.
        if (!dir || !Testing::OpenHeadlessView(1280, 720)) return;
        FrameRenderer::RequestScreenshot(std::string(dir) + "/" + name + ".png");
        // The request is served while frames are drawn, so the view may close only after these.
        // They also move the game on by two frames.
        StepFrames(2);
        Testing::CloseHeadlessView();
    }

    RhythmEngine* engine = nullptr;
    RhythmModeBar* bar = nullptr;
};

} // namespace

TEST_F(RhythmSceneTest, TapsOnTheBeatKillTheEnemiesOneAfterAnother) {
    ASSERT_NE(engine, nullptr);
    int kills = 0;
    bool shot = false;
    // At most 1200 frames, or 40 seconds of play, so an engine that stalls fails the count below
    // instead of looping for ever.
    for (int frame = 0; frame < 30 * 40 && kills < 3; ++frame) {
        auto* tap = dynamic_cast<RhythmTapButton*>(engine->m_currentButton.get());
        // The picture is taken once, of a button with several beats, none tapped yet and the first
        // less than 0.45 seconds away, so the approaching beat is visible.
        if (tap && !shot && tap->m_secondsToTap.size() > 1 && tap->m_tapCount == 0 &&
            tap->m_secondsToTap[0] < 0.45f) {
            Shot("Proto.Rhythm.tap");
            shot = true;
        }
        // Asked again after the picture, since its two frames may have brought the beat within the
        // window.
        if (!tap || !tap->ready()) {
            StepFrames(1);
            continue;
        }
        // The enemy and the beat count are read before the tap, because the button may be gone
        // after its last beat.
        Enemy* enemy = tap->m_enemy.get();
        // With three beats the count is 2 before the final tap, and 2 + 1 == 3.
        const bool last = tap->m_tapCount + 1 == tap->m_maxTapCount;
        TapFloor();
        if (last) {
            ASSERT_TRUE(enemy && enemy->isDead()) << "the last beat kills its enemy";
            ++kills;
        }
    }
    EXPECT_EQ(kills, 3);
    // At least three, as the engine may have marked the next enemy by now.
    EXPECT_GE(engine->m_markedEnemies.size(), 3u);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);

    // The readiness probe rides on the battle hero.
    auto* probe = Object::FindObjectOfType<Autoplay>();
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe->GetComponent<Hero>(), nullptr);
}

TEST_F(RhythmSceneTest, EveryBeatKindAndDriverPlays) {
    struct Case {
        const char* button;
        const char* shot;
    };
    // The cases run in this order in one scene with no reload, so each click acts on what the
    // earlier ones left. AUTOPLAY comes last and its picture is named for the manual play it
    // switches to.
    const Case cases[] = {{"HOLD", "hold"},      {"AIM", "aim"},         {"SINE", "sine"},
                          {"TARGET", "target"},  {"SHOOTER", "shooter"}, {"RUNNER", "runner"},
                          {"AUTOPLAY", "manual"}};
    for (const auto& c : cases) {
        Click(c.button);
        // Scripted play: a finger down and up on the floor every second, held half a second.
        for (int f = 0; f < 150; ++f) {
            const Vector2 floor(Screen::width * 0.8f, Screen::height * 0.4f);
            if (f % 30 == 0) Input::TouchDown(0, floor);
            if (f % 30 == 15) Input::TouchUp(0, floor);
            if (f == 100) Shot("Proto.Rhythm." + std::string(c.shot));
            StepFrames(1);
        }
        Input::Reset();
        StepFrames(1);
        // The count runs on from the start of the test, so the first case that fails names the
        // button which brought the error in.
        EXPECT_EQ(log().Count(LogLevel::Error), 0u)
            << c.button << ": "
            << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);
        // A hero state behaviour says so when its animator was never bound to a hero.
        EXPECT_FALSE(log().Contains("mono not found")) << c.button;
    }
    // TARGET was the last beat kind clicked; SHOOTER, RUNNER and AUTOPLAY after it leave the kind
    // alone.
    EXPECT_EQ(bar->kind(), RhythmModeBar::Target);
    EXPECT_FALSE(engine->enabled()) << "the target aiming stands in for the engine";
    // Clicked only now, with the runner already chosen in the loop above.
    Click("BOSS FIGHT");
    StepFrames(30);
    auto* runner = GameObject::Find("Hero")->GetComponent<RhythmRunner>();
    EXPECT_TRUE(runner->m_bossFightMode);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

// Each driver must get shots out of the hero's gun; the automatic runner must stop at its weapon's
// range and fire instead of running at the first enemy for ever.
TEST_F(RhythmSceneTest, EveryDriverMakesTheHeroFire) {
    // Held puts the finger down at frame 0 and leaves it there; Taps has it down for 5 of every 30
    // frames.
    enum Finger { None, Held, Taps };
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        Finger finger;
    };
    const Case cases[] = {
        {"autoplay, hands off", {}, None},
        {"shooter, finger held", {"SHOOTER"}, Held},
        {"boss fight, taps", {"RUNNER", "BOSS FIGHT"}, Taps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads the scene afresh, so no driver chosen in an earlier case is still at work. The
        // calls stay in pairs: this one closes the SetUp before it, and the framework's own
        // TearDown closes the last.
        TearDown();
        SetUp();
        for (const char* name : c.clicks) Click(name);
        Hero* hero = GameObject::Find("Hero")->GetComponent<Hero>();
        ASSERT_TRUE(hero && hero->weaponManager);
        ASSERT_NE(hero->weaponManager->currentWeapon(), nullptr)
            << "the hero carries a gun; "
            << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);
        auto* runner = hero->GetComponent<RhythmRunner>();
        const Vector2 floor(Screen::width * 0.8f, Screen::height * 0.4f);
        int shots = 0;
        bool saidFire = false;
        RangedWeapon* weapon = nullptr;
        float lastFire = 0;
        for (int f = 0; f < 30 * 10; ++f) {
            if ((c.finger == Held && f == 0) || (c.finger == Taps && f % 30 == 0)) Input::TouchDown(0, floor);
            if (c.finger == Taps && f % 30 == 5) Input::TouchUp(0, floor);
            StepFrames(1);
            RangedWeapon* now = hero->weaponManager->currentWeapon();
            // A shot is seen as a change of nextFireTime between two frames on the same weapon.
            // After a weapon change the times belong to different guns, so that frame is not
            // counted; nor is the first one, when there is nothing to compare with.
            if (now && now == weapon && now->nextFireTime != lastFire) ++shots;
            weapon = now;
            lastFire = now ? now->nextFireTime : 0;
            // Remembered once seen, because the label can show something else again by the end of
            // the run.
            if (runner && runner->noTarget && runner->noTarget->text == "FIRE") saidFire = true;
        }
        Input::Reset();
        EXPECT_GT(shots, 0);
        // Only the case without a finger depends on the runner stopping by itself.
        if (c.finger == None) {
            EXPECT_TRUE(saidFire) << "the automatic runner never stopped to fire";
        }
        EXPECT_EQ(log().Count(LogLevel::Error), 0u);
    }
}

TEST_F(RhythmSceneTest, TheBeatKindButtonsSetTheNextButtonsKind) {
    Click("SINE");
    // Up to ten seconds for the engine to move on to a sine button.
    for (int i = 0; i < 300 && !dynamic_cast<RhythmAimSinButton*>(engine->m_currentButton.get()); ++i) {
        // The enemy of an earlier kind's button must go first.
        if (engine->currentEnemy && engine->m_currentButton &&
            !dynamic_cast<RhythmAimSinButton*>(engine->m_currentButton.get()))
            Object::Destroy(engine->currentEnemy->gameObject());
        StepFrames(1);
    }
    EXPECT_NE(dynamic_cast<RhythmAimSinButton*>(engine->m_currentButton.get()), nullptr);
    // The same number that RhythmEngine takes for the sine kind.
    EXPECT_EQ(engine->aimType, 3);
}
