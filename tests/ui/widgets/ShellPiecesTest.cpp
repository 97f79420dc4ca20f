/*
 * Checks parts of the application shell: a canvas scaler rule that depends on the screen's shape,
 * screens that share one navigation stack, and a splash that hands over while a fader covers the
 * view. The navigation stack, the current fader and the screen size are static state, so they are
 * reset around the tests that change them. Leaving a screen or the splash takes several frames,
 * which is why the checks follow stepped time.
 */
#include "WidgetsFixture.h"

#include "game/ui/ActivitySwitcher.h"
#include "game/ui/CharacterScreen.h"
#include "game/ui/LobbyScreen.h"
#include "game/ui/SideMissionsScreen.h"
#include "game/ui/SplashScreen.h"
#include "game/ui/ZVCanvasScaler.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Selectable.h"

namespace Grimward {
namespace {

TEST_F(WidgetsTest, ZVCanvasScalerMatchesHeightOnlyOnScreensWiderThan16By9) {
    struct Case {
        int width, height;
        float match;
    };
    const Case cases[] = {
        {2340, 1080, 1},    // 2.17
        {1920, 1080, 0.3f}, // 1.777...
        {1780, 1000, 0.3f}, // exactly 1.78
        {1024, 768, 0.3f},
    };
    for (const auto& c : cases) {
        // Set before the scaler is built, because the rule is applied once the scope closes and
        // the first check follows without a frame.
        Screen::SetResolution(c.width, c.height);
        GameObject* go;
        CanvasScaler* scaler;
        {
            BuildScope scope;
            go = GameObject::Create("Scaled");
            go->AddComponent<RectTransform>();
            go->AddComponent<Canvas>();
            scaler = go->AddComponent<CanvasScaler>();
            scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
            scaler->referenceResolution = Vector2(1920, 1080);
            // Differs from the 1 of the wide rule, so an untouched value can be told from an
            // overwritten one.
            scaler->SetMatchWidthOrHeight(0.3f); // the scene's value
            go->AddComponent<ZVCanvasScaler>();
        }
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
        // ForceUpdate re-applies the rule, e.g. after the screen changed shape.
        Screen::SetResolution(2400, 1080);
        // 2400 / 1080 is about 2.22, so the result is 1 whatever the case began with.
        go->GetComponent<ZVCanvasScaler>()->ForceUpdate();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);
        Object::DestroyImmediate(go);
    }
    // The resolution is global and would otherwise carry over into later tests.
    Screen::ResetToHeadless();
}

class ShellPiecesTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        ScreenBase::ResetNavigation();
        RectTransform* rt = MakeRect("Fader", nullptr, Vector2(1920, 1080));
        rt->Stretch();
        rt->gameObject()->AddComponent<CanvasGroup>();
        rt->gameObject()->AddComponent<Image>();
        fader = rt->gameObject()->AddComponent<ActivitySwitcher>();
        // Called by hand so that the fader is ready before a test asks for a transition.
        fader->Init();
    }
    void TearDown() override {
        ScreenBase::ResetNavigation();
        // The static pointer would outlive the fader it points to once the test's objects are
        // gone.
        ActivitySwitcher::ME = nullptr;
        WidgetsTest::TearDown();
    }

    // Builds a full-size screen and leaves it inactive, so that Show is what first brings it up.
    // Within this fixture the name hides the engine's Screen class.
    template <class T> T* Screen(const char* name) {
        BuildScope scope;
        GameObject* go = MakeRect(name, nullptr, Vector2(1920, 1080))->gameObject();
        auto* s = go->AddComponent<T>();
        go->SetActive(false);
        return s;
    }

    ActivitySwitcher* fader = nullptr;
};

TEST_F(ShellPiecesTest, PlaceholderScreensOpenAndCloseLikeEveryScreen) {
    auto* character = Screen<CharacterScreen>("Character");
    auto* side = Screen<SideMissionsScreen>("SideMissions");
    auto* lobby = Screen<LobbyScreen>("Lobby");
    // With no screen to leave, the first Show takes effect without a frame; the later ones replace
    // an open screen and are given half a second.
    character->Show();
    EXPECT_EQ(ScreenBase::currentScreen(), character);
    EXPECT_TRUE(character->gameObject()->activeSelf());
    side->Show();
    StepSeconds(0.5);
    EXPECT_EQ(ScreenBase::currentScreen(), side);
    EXPECT_FALSE(character->gameObject()->activeSelf());
    lobby->Show();
    StepSeconds(0.5);
    EXPECT_EQ(ScreenBase::currentScreen(), lobby);
    // The stack holds the way back and not the open screen: three screens were shown, and the
    // entries are for character and then side, to which Back returns.
    ASSERT_EQ(ScreenBase::stack().size(), 2u);
    EXPECT_EQ(ScreenBase::stack()[0]->targetScreen.get(), character);
    lobby->Back();
    StepSeconds(0.5);
    EXPECT_EQ(ScreenBase::currentScreen(), side);
}

TEST_F(ShellPiecesTest, SplashHandsOverOnceAtFullCover) {
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->SetActive(false);
    SplashScreen* splash;
    Button* start;
    {
        BuildScope scope;
        RectTransform* rt = MakeRect("Splash", nullptr, Vector2(1920, 1080));
        // Kept inactive until the button and the scene are assigned, because enabling the splash
        // uses both.
        rt->gameObject()->SetActive(false);
        splash = rt->gameObject()->AddComponent<SplashScreen>();
        RectTransform* b = MakeRect("Start", rt, Vector2(300, 100));
        b->gameObject()->AddComponent<Image>();
        start = b->gameObject()->AddComponent<Button>();
        splash->startButton = start;
        splash->scene = backdrop;
    }
    // These references turn false when their objects are destroyed, which the raw pointers cannot
    // show.
    Ref<GameObject> splashObject = splash->gameObject();
    Ref<GameObject> backdropRef = backdrop;
    splash->gameObject()->SetActive(true);
    EXPECT_EQ(Activity::current(), splash);
    EXPECT_TRUE(backdrop->activeSelf());
    // Enabling adds the click listener, so doing it twice must not leave two, or a single tap
    // would ask for the handover twice.
    splash->gameObject()->SetActive(false);
    splash->gameObject()->SetActive(true); // enabled again: still one listener
    EXPECT_EQ(start->onClick.Count(), 1u);

    start->onClick.Invoke();
    StepFrames(1);
    // One frame into the fade the view is not yet covered, so the splash must still be there.
    EXPECT_TRUE(splashObject);
    start->onClick.Invoke(); // a second tap during the fade replaces the first request
    for (int i = 0; i < 30 && fader->alpha() < 1; ++i) StepFrames(1);
    // The handover happens at full cover, and one more frame lets the removal finish before the
    // references are checked.
    StepFrames(1);
    EXPECT_FALSE(splashObject) << "the splash removed itself";
    EXPECT_FALSE(backdropRef);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(fader->alpha(), 0) << "the fader clears over the hub";
    EXPECT_FALSE(fader->blocking());
}

} // namespace
} // namespace Grimward
