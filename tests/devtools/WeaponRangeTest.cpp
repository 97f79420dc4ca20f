// The range weapon: magazine and reserve, its ammunition text, and the two presentations.
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponProto.h"
#include "game/content/PrototypeArt.h"
#include "game/devtools/WeaponController.h"
#include "game/app/UI.h"

#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/FrameRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Grimward;

// The fixture joins a WeaponController to an AutomaticRifle as its presentation, which is enough
// to test the ammunition without a model. Tests that need an animated model build their own beside
// it.
class WeaponRangeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Scenes outlive a test, so whatever an earlier one left is removed before the new scene
        // is made.
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Range");
        GameObject* go = GameObject::Create("Weapon");
        m_rifle = go->AddComponent<AutomaticRifle>();
        m_weapon = go->AddComponent<WeaponController>();
        m_weapon->weaponVisual = m_rifle;
        m_weapon->aoe = true; // no ray: nothing to hit here
        // Counts how often the ammunition event is raised. A test sets the counter back to zero
        // just before the call it measures.
        m_weapon->onAmmoChange.Add([this] { ++m_changes; });
        StepFrames(1);
    }
    WeaponController* m_weapon = nullptr;
    AutomaticRifle* m_rifle = nullptr;
    int m_changes = 0;
};

TEST_F(WeaponRangeTest, MagazineReserveAndReload) {
    struct Case {
        const char* name;
        bool needAmmo, autoreload;
        int magazine, reserve;
        bool fires;
        int magazineAfter, reserveAfter, changes;
    };
    // With ammunition needed, autoreload goes from 10 to 9 for the shot and then takes one from
    // the reserve, giving 10 and 29 with two events. Without that need the shot is free, and the
    // refill alone moves 3 of 30, giving 10 and 27 with one event. An empty magazine neither fires
    // nor raises the event.
    const Case cases[] = {
        {"empty magazine", true, false, 0, 30, false, 0, 30, 0},
        {"one shot", true, false, 7, 30, true, 6, 30, 1},
        {"no ammo needed", false, false, 7, 30, true, 7, 30, 0},
        {"no ammo needed, autoreload fills", false, true, 7, 30, true, 10, 27, 1},
        {"autoreload", true, true, 10, 30, true, 10, 29, 2},
    };
    for (const auto& c : cases) {
        m_weapon->needAmmo = c.needAmmo;
        m_weapon->autoreload = c.autoreload;
        m_weapon->magazineSize = 10;
        m_weapon->magazineAmmo = c.magazine;
        m_weapon->ammo = c.reserve;
        // Ends the previous case's shot by hand. The rifle must be ready before each Attack, since
        // the first check below takes a rifle that is no longer ready as proof of a shot.
        m_rifle->OnAnimationEnd();
        m_changes = 0;
        m_weapon->Attack();
        EXPECT_EQ(!m_rifle->ready(), c.fires) << c.name;
        EXPECT_EQ(m_weapon->magazineAmmo, c.magazineAfter) << c.name;
        EXPECT_EQ(m_weapon->ammo, c.reserveAfter) << c.name;
        EXPECT_EQ(m_changes, c.changes) << c.name;
    }

    m_weapon->magazineAmmo = 3;
    m_weapon->ammo = 0;
    m_changes = 0;
    // The reserve is empty, so there is nothing to move, yet listeners are still told once.
    m_weapon->Reload();
    EXPECT_EQ(m_weapon->magazineAmmo, 3);
    EXPECT_EQ(m_changes, 1) << "raised with nothing moved";

    m_weapon->magazineAmmo = 5;
    m_weapon->ammo = 20;
    m_weapon->autoreload = true;
    // With autoreload the split does not show: 5 and 20 become one total, 25. Without it both
    // numbers are given, magazine first.
    EXPECT_EQ(m_weapon->GetAmmoString(), "25");
    m_weapon->autoreload = false;
    m_weapon->magazineAmmo = 7;
    m_weapon->ammo = 30;
    EXPECT_EQ(m_weapon->GetAmmoString(), "7/30");
}

TEST_F(WeaponRangeTest, TheRifleFiresAtMostFiveTimesASecond) {
    // Keeps the magazine from running dry, so that only the rate of fire limits the shots.
    m_weapon->needAmmo = false;
    int shots = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // Counted before the call, because Attack makes a ready rifle busy.
        if (m_rifle->ready()) ++shots;
        m_weapon->Attack();
        StepFrames(1);
    }
    // The bounds rest on the 30 frames lasting about a second. The lower one catches a rifle that
    // fires too slowly.
    EXPECT_LE(shots, 5);
    EXPECT_GE(shots, 4);
}

TEST_F(WeaponRangeTest, APresentationWithoutAFireClipFiresOnceThenNever) {
    // No animator is assigned, so no Fire clip can be found; that is reported as an error in the
    // first frame.
    auto* visual = GameObject::Create("Model")->AddComponent<WeaponVisualBehaviour>();
    StepFrames(1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Cant find Fire animation clip!"));
    EXPECT_TRUE(visual->ready());
    visual->Attack();
    // Readiness returns through the clip's end event. Without a clip there is no such event, so
    // even two seconds do not bring it back.
    StepSeconds(2);
    EXPECT_FALSE(visual->ready());
}

TEST_F(WeaponRangeTest, TheFireClipsEndMakesTheModelReadyAgain) {
    auto model = PrototypeArt::BuildRangeWeaponModel("Model", nullptr);
    auto* visual = model.root->AddComponent<WeaponVisualBehaviour>();
    visual->animator = model.animator;
    visual->fx = model.flash;
    StepFrames(1);
    // Looked up after the first frame, when the component has put its end event into the clip.
    const auto& clips = model.animator->runtimeAnimatorController()->clips;
    ASSERT_EQ(clips.count("Fire"), 1u);
    const AnimationClip& fire = *clips.at("Fire");
    ASSERT_EQ(fire.events().size(), 1u);
    // The event sits slightly before the clip's end, by kEndBeforeClip.
    EXPECT_NEAR(fire.events()[0].time, fire.length - WeaponVisualBehaviour::kEndBeforeClip, 1e-5f);

    // Each shot waits for the clip's end event; the flash shows until then.
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(visual->ready()) << shot;
        visual->Attack();
        EXPECT_FALSE(visual->ready());
        EXPECT_TRUE(model.flash->activeSelf());
        StepSeconds(0.1);
        EXPECT_FALSE(visual->ready()) << "the clip is still playing";
        // Together with the step above this makes 0.3 seconds, by which time the end event has
        // readied the weapon and hidden the flash.
        StepSeconds(0.2);
        EXPECT_TRUE(visual->ready()) << shot;
        EXPECT_FALSE(model.flash->activeSelf());
    }

    // Another model of the same graph gets its own clip: the events do not pile up.
    auto second = PrototypeArt::BuildRangeWeaponModel("Second", nullptr);
    second.root->AddComponent<WeaponVisualBehaviour>()->animator = second.animator;
    StepFrames(1);
    EXPECT_EQ(second.animator->runtimeAnimatorController()->clips.at("Fire")->events().size(), 1u);
    // The first model's clip is counted again, because starting the second must not have added an
    // event to it.
    EXPECT_EQ(fire.events().size(), 1u);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

// The "Fire" clip is found wherever the graph keeps it, and a graph shared by two models gets the
// end event once.
TEST_F(WeaponRangeTest, TheFireClipIsFoundInTheGraphAndEndsOnce) {
    struct Case {
        const char* name;
        const char* graph;
        bool found;
    };
    // The first graph keeps the clip in its table under the name Fire, while the state using it is
    // called Shot. The second has no table, and the clip is written inside a state named Fire. The
    // third has neither, so the error is expected.
    const Case cases[] = {
        {"named clip", R"({"parameters":[{"name":"Fire","type":"Trigger"}],
            "clips":{"Fire":{"length":0.3}},
            "layers":[{"states":[{"name":"Idle"},{"name":"Shot","clip":"Fire"}]}]})",
         true},
        {"inline clip of the Fire state", R"({"parameters":[{"name":"Fire","type":"Trigger"}],
            "layers":[{"states":[{"name":"Idle"},{"name":"Fire","clip":{"length":0.3}}]}]})",
         true},
        {"no Fire clip", R"({"clips":{"Shoot":{"length":0.3}},
            "layers":[{"states":[{"name":"Idle","clip":"Shoot"}]}]})",
         false},
    };
    for (const auto& c : cases) {
        // The error is looked for in each case, so one logged by an earlier case must not count.
        log().Clear();
        auto graph = AnimatorController::Parse(c.graph, "graph.json");
        ASSERT_FALSE(graph->layers.empty()) << c.name;
        // Two models share one parsed graph and start in the same frame, which would give two end
        // events if each added its own.
        for (int i = 0; i < 2; ++i) {
            GameObject* go = GameObject::Create("Model");
            go->AddComponent<Animator>()->SetRuntimeAnimatorController(graph);
            go->AddComponent<WeaponVisualBehaviour>()->animator = go->GetComponent<Animator>();
        }
        StepFrames(1);
        EXPECT_EQ(log().Contains(LogLevel::Error, "Cant find Fire animation clip!"), !c.found) << c.name;
        // Sums the events over the states' clips; a state without a motion, such as Idle in the
        // first two graphs, is skipped.
        size_t events = 0;
        for (const auto& layer : graph->layers)
            for (const auto& state : layer.states)
                if (state.motion) events += state.motion->events().size();
        EXPECT_EQ(events, c.found ? 1u : 0u) << c.name;
    }
}

TEST_F(WeaponRangeTest, TheRangeOpensThroughItsScreenWithAWeaponAndFires) {
    SceneManager::UnloadAll();
    Scene* scene = SceneManager::CreateScene("Proto.WeaponRange");
    BuildWeaponRangeScene(*scene);
    const char* shots = std::getenv("GRIMWARD_DEV_SHOTS");
    // A view is opened only if the variable is set and the view can be created. Since view implies
    // a non-null shots, the path below can be built from it.
    const bool view = shots && Testing::OpenHeadlessView(1280, 720);
    StepFrames(2);
    WeaponPolygonScreen* screen = UI::WeaponPolygon.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isCurrent());
    ASSERT_NE(screen->weapon, nullptr);
    EXPECT_EQ(screen->weapon->name, "Range Rifle");
    ASSERT_NE(screen->scene, nullptr);
    EXPECT_TRUE(screen->scene->gameObject()->activeInHierarchy());
    WeaponVisualBehaviour* weapon = screen->scene->weapon.get();
    ASSERT_NE(weapon, nullptr);
    ASSERT_TRUE(weapon->ready());

    // FIRE shoots the animated rifle and pushes the crate under the sight away from the camera.
    GameObject* middle = GameObject::Find("Range/MiddleCrate");
    ASSERT_NE(middle, nullptr);
    // Taken before the shot, as the push is measured from here.
    const float z = middle->transform()->position().z;
    screen->Fire();
    EXPECT_FALSE(weapon->ready());
    if (view) {
        FrameRenderer::RequestScreenshot(std::string(shots) + "/WeaponRange-fire.png");
        // The request is served by a rendered frame, so one has to pass before the view is closed.
        StepFrames(1);
        Testing::CloseHeadlessView();
    }
    // Half a second gives the clip time to end and the crate time to move.
    StepSeconds(0.5);
    EXPECT_TRUE(weapon->ready()) << "the clip's end readied it";
    EXPECT_GT(middle->transform()->position().z, z + 0.05f);

    // Another screen over it hides the range; opened again, it shows the range with the new weapon.
    struct OtherScreen : ScreenBase {
        void Open() { ShowThisScreen(); }
        void Init() override {}
    };
    GameObject* otherGo = GameObject::Create("Other");
    // Made inactive before the component is added, so the screen does not come up until Open is
    // called.
    otherGo->SetActive(false);
    auto* other = otherGo->AddComponent<OtherScreen>();
    other->Open();
    StepFrames(1);
    EXPECT_TRUE(other->isCurrent());
    EXPECT_FALSE(screen->scene->gameObject()->activeInHierarchy());
    WeaponProto row;
    row.name = "Second";
    const auto second = row.CreateWeapon();
    // Show both makes the screen current again and replaces its weapon, and the range it had
    // hidden must come back with it.
    screen->Show(second);
    StepFrames(1);
    EXPECT_TRUE(screen->isCurrent());
    EXPECT_TRUE(screen->scene->gameObject()->activeInHierarchy());
    EXPECT_EQ(screen->weapon, second);
    // Prints the first error on failure; the empty check keeps it from indexing an empty list.
    EXPECT_EQ(log().Count(LogLevel::Error), 0u)
        << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);
}
