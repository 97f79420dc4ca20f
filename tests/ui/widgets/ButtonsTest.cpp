/*
 * Drives two button components on real widget objects and checks what a player would notice:
 * sounds played, overlay visibility and alpha, picture scale, rendered colours and callback
 * counts. Each fixture builds its widgets in SetUp and steps one frame, so a test body begins with
 * components that have already started. Input comes either from direct calls to the pointer
 * handlers or from Tap at the screen centre, which also covers the raycast and the event system.
 * Durations are measured by stepping frames and multiplying by kFrameDelta. Tests that set the
 * global Time::timeScale to 0 put it back to 1 before they end.
 */
#include "WidgetsFixture.h"

#include "game/ui/ButtonReaction.h"
#include "game/ui/ZVButton.h"

#include "engine/core/Time.h"

namespace Grimward {
namespace {

class ButtonReactionTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        RectTransform* rt = MakeRect("Button", nullptr, Vector2(200, 80));
        picture = rt->gameObject()->AddComponent<Image>();
        button = rt->gameObject()->AddComponent<Button>();
        RectTransform* overlayRt = MakeRect("Overlay", rt, Vector2(200, 80));
        // The overlay covers the whole button, so its image is kept out of raycasts and touches
        // meet the button's own picture.
        overlayRt->gameObject()->AddComponent<Image>()->raycastTarget = false;
        overlay = overlayRt->gameObject()->AddComponent<CanvasGroup>();
        // Hidden before the reaction exists, so a later true from overlayShown comes from a flash.
        overlayRt->gameObject()->SetActive(false);
        reaction = rt->gameObject()->AddComponent<ButtonReaction>();
        reaction->image = picture;
        reaction->cg = overlay;
        reaction->releaseSound = ButtonSoundType::Back;
        StepFrames(1); // Start finds the control
    }

    bool overlayShown() const { return overlay->gameObject()->activeSelf(); }

    // Frames until the overlay hides again (at most `limit`).
    int FramesUntilHidden(int limit = 200) {
        // The limit turns a flash that never ends into a wrong duration instead of a hang.
        int frames = 0;
        while (overlayShown() && frames < limit) {
            StepFrames(1);
            ++frames;
        }
        return frames;
    }

    PointerEventData pointer;
    Image* picture = nullptr;
    Button* button = nullptr;
    CanvasGroup* overlay = nullptr;
    ButtonReaction* reaction = nullptr;
};

TEST_F(ButtonReactionTest, FlashLengthAndGrowthFollowTheDecay) {
    struct Case {
        float decay;
        float seconds; // how long the overlay stays
        float scale;   // the picture's last scale
    };
    // The expected scales fit a growth of 1.2 per second from 1: 1 + 1.2 / 6 = 1.2 for the short
    // flash and 1 + 1.2 = 2.2 for the long one. The cases share one reaction, so growth carried
    // over from the first flash would bring the second to about 1.4 and fail.
    const Case cases[] = {
        {0, 1 / 6.0f, 1.2f},     // decayRate
        {0.05f, 1 / 6.0f, 1.2f}, // below 0.1: decayRate as well
        {1, 1, 2.2f},
    };
    for (const auto& c : cases) {
        reaction->Play(c.decay);
        EXPECT_TRUE(overlayShown());
        EXPECT_FLOAT_EQ(overlay->alpha, 1);
        const float seconds = FramesUntilHidden() * float(kFrameDelta);
        // The overlay can hide only on a frame boundary, hence two frames of slack.
        EXPECT_NEAR(seconds, c.seconds, 2 * kFrameDelta) << c.decay;
        EXPECT_NEAR(picture->transform()->localScale().x, c.scale, 0.1f) << c.decay;
        EXPECT_FLOAT_EQ(overlay->alpha, 0);
    }
}

TEST_F(ButtonReactionTest, FlashRunsOnRealTimeWhileTheGameIsPaused) {
    // A flash on game time would stand still here and run into the limit of 200 frames.
    Time::timeScale = 0;
    reaction->Play(0);
    EXPECT_LT(FramesUntilHidden(), 10);
    Time::timeScale = 1;
}

TEST_F(ButtonReactionTest, PressPlaysSoundRaisesTheBusEventAndFlashes) {
    int raised = 0;
    EventManager::StartListening(ZVEvent::LoadOutOpened, [&] { ++raised; });
    reaction->fireEvent = true;
    reaction->eventHandle = ZVEvent::LoadOutOpened;
    // Calling the handler directly leaves out the event system, so the one sound and the one event
    // belong to this handler alone.
    reaction->OnPointerDown(pointer);
    EXPECT_EQ(soundsPlayed(), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(overlayShown());
    // Click and up react only when asked to.
    reaction->OnPointerClick(pointer);
    reaction->OnPointerUp(pointer);
    EXPECT_EQ(soundsPlayed(), 1);
    // With the flag set a click gives the same feedback as a press, which takes both counters from
    // 1 to 2.
    reaction->pointerClick = true;
    reaction->OnPointerClick(pointer);
    EXPECT_EQ(soundsPlayed(), 2);
    EXPECT_EQ(raised, 2);
}

TEST_F(ButtonReactionTest, NonInteractableControlGivesNoFeedbackButAHeldOverlayStillFades) {
    button->SetInteractable(false);
    reaction->pointerClick = true;
    reaction->OnPointerDown(pointer);
    reaction->OnPointerClick(pointer);
    EXPECT_EQ(soundsPlayed(), 0);
    EXPECT_FALSE(overlayShown());

    // In this mode the overlay stays at full alpha from the press until the release starts the
    // fade.
    reaction->endFlashOnPointerUp = true;
    button->SetInteractable(true);
    reaction->OnPointerDown(pointer);
    EXPECT_EQ(soundsPlayed(), 1);
    // Ten frames outlast a plain flash, which the paused test bounds at fewer than ten.
    StepFrames(10);
    EXPECT_TRUE(overlayShown()) << "held while the finger is down";
    EXPECT_FLOAT_EQ(overlay->alpha, 1);
    // The control is disabled between press and release. The release must still be handled, or the
    // overlay would stay lit on a control that takes no more input.
    button->SetInteractable(false);
    reaction->OnPointerUp(pointer);
    EXPECT_EQ(soundsPlayed(), 2) << "the release sound";
    const float seconds = FramesUntilHidden() * float(kFrameDelta);
    EXPECT_NEAR(seconds, 1 / 6.0f, 2 * kFrameDelta);
    EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1) << "a fade-out does not scale";
}

TEST_F(ButtonReactionTest, HoldModeWithPointerUpPlaysPressThenReleaseAndFadesOut) {
    // Both flags act on the same lift: pointerUp plays the press sound again and
    // endFlashOnPointerUp adds the release sound, so the total is 1 + 1 + 1 = 3. With
    // endFlashOnPointerUp alone, as in the test above, a lift adds one.
    reaction->endFlashOnPointerUp = true;
    reaction->pointerUp = true;
    reaction->OnPointerDown(pointer);
    reaction->OnPointerUp(pointer);
    EXPECT_EQ(soundsPlayed(), 3) << "down, then the press and the release sounds of the lift";
    EXPECT_TRUE(overlayShown());
    // The loop can also stop at its limit, so the check after it is what proves the overlay hid.
    FramesUntilHidden();
    EXPECT_FALSE(overlayShown());
}

TEST_F(ButtonReactionTest, DisablingStopsTheFlashAndClearsTheOverlay) {
    // A decay of 1 lasts a second, so three frames later the flash is still running when it is
    // disabled.
    reaction->Play(1);
    StepFrames(3);
    reaction->SetEnabled(false);
    EXPECT_FLOAT_EQ(overlay->alpha, 0);
    // Compared with itself and not with 1: growth has to stop, but the scale need not go back.
    const float scale = picture->transform()->localScale().x;
    StepFrames(5);
    EXPECT_FLOAT_EQ(picture->transform()->localScale().x, scale);
}

TEST_F(ButtonReactionTest, TapThroughTheEventSystemReachesTheReaction) {
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Tap(ScreenCentre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(soundsPlayed(), 1);
    EXPECT_TRUE(overlayShown());
    // The first flash has to end here, or its overlay would be mistaken for feedback from the
    // disabled tap.
    FramesUntilHidden();
    button->SetInteractable(false);
    Tap(ScreenCentre());
    EXPECT_EQ(soundsPlayed(), 1) << "no feedback on a disabled control";
    EXPECT_FALSE(overlayShown());
}

class ZVButtonTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        RectTransform* rt = MakeRect("ZVButton", nullptr, Vector2(300, 100));
        picture = rt->gameObject()->AddComponent<Image>();
        button = rt->gameObject()->AddComponent<ZVButton>();
        label = MakeRect("Label", rt)->gameObject()->AddComponent<Text>();
        icon = MakeRect("Icon", rt)->gameObject()->AddComponent<Image>();
        label->raycastTarget = icon->raycastTarget = false;
        button->targetA = label;
        button->normalColorA = Color(1, 1, 0, 1);
        button->disabledColorA = Color(0.5f, 0.5f, 0.5f, 1);
        button->targetB = icon;
        button->normalColorB = Color(0, 1, 0, 1);
        // Of the four target colours this one alone has an alpha below 1, which shows whether
        // alpha is faded too.
        button->disabledColorB = Color(0.2f, 0.2f, 0.2f, 0.5f);
        // Two counters tell which of the two events a press reached.
        button->onClick.Add([this] { ++clicks; });
        button->onNonInteractibleClick.Add([this] { ++lockedClicks; });
        StepFrames(1);
    }

    ZVButton* button = nullptr;
    Image* picture = nullptr;
    Text* label = nullptr;
    Image* icon = nullptr;
    int clicks = 0, lockedClicks = 0;
};

TEST_F(ZVButtonTest, ClicksGoToTheEventOfTheButtonsState) {
    struct Case {
        bool interactable;
        PointerButton pointerButton;
        int clicks, lockedClicks;
    };
    // A right tap raises neither event, in either state; only the left one is routed by
    // interactable.
    const Case cases[] = {
        {true, PointerButton::Left, 1, 0},
        {false, PointerButton::Left, 0, 1},
        {true, PointerButton::Right, 0, 0},
        {false, PointerButton::Right, 0, 0},
    };
    for (const auto& c : cases) {
        clicks = lockedClicks = 0;
        button->SetInteractable(c.interactable);
        Tap(ScreenCentre(), c.pointerButton);
        EXPECT_EQ(clicks, c.clicks) << c.interactable << int(c.pointerButton);
        EXPECT_EQ(lockedClicks, c.lockedClicks) << c.interactable << int(c.pointerButton);
    }
}

TEST_F(ZVButtonTest, InactiveButtonIgnoresPress) {
    button->gameObject()->SetActive(false);
    // ZVPress is called directly because a tap would not reach an inactive object. Both states are
    // tried, as each leads to a different event.
    button->ZVPress();
    button->SetInteractable(false);
    button->ZVPress();
    EXPECT_EQ(clicks + lockedClicks, 0);
}

TEST_F(ZVButtonTest, StateColoursReachThePictureAndBothTargetsWithACrossFade) {
    button->colors.fadeDuration = 0.1f;
    // Switching off and on runs the enable path again, which has to set the colours without the
    // 0.1 s fade.
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(label->canvasRendererColor(), button->normalColorA) << "applied at once when enabled";
    EXPECT_EQ(icon->canvasRendererColor(), button->normalColorB);

    button->SetInteractable(false);
    StepFrames(1);
    const Color midway = icon->canvasRendererColor();
    EXPECT_NE(midway, button->disabledColorB) << "cross-faded, not at once";
    // Together with the frame above this makes six, enough to complete the 0.1 s fade.
    StepFrames(5);
    EXPECT_EQ(picture->canvasRendererColor(), button->colors.disabledColor);
    EXPECT_EQ(label->canvasRendererColor(), button->disabledColorA);
    EXPECT_EQ(icon->canvasRendererColor(), button->disabledColorB) << "alpha included";

    // The fade is on real time.
    Time::timeScale = 0;
    button->SetInteractable(true);
    StepFrames(6);
    EXPECT_EQ(label->canvasRendererColor(), button->normalColorA);
    EXPECT_EQ(picture->canvasRendererColor(), button->colors.normalColor);
    Time::timeScale = 1;

    button->targetA = nullptr; // a missing target is skipped
    button->SetInteractable(false);
    // The label is no longer a target, so it keeps the colour of the previous fade.
    StepFrames(6);
    EXPECT_EQ(label->canvasRendererColor(), button->normalColorA);
}

} // namespace
} // namespace Grimward
