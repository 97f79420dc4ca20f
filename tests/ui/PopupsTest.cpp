/*
 * Checks the toast, the big message, the dialog and the popup base: their texts and colours, how
 * long they stay, what their buttons do, and that a screen close takes popups with it. The fixture
 * builds the first three with the parts they need and leaves them hidden, so a test begins with
 * Show. The timed popups count real time, which the tests prove by stopping the game clock and
 * stepping as usual.
 */
#include "tests/ui/ShellFixture.h"

#include "game/ui/BigMessagePopup.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/PopupBase.h"
#include "game/ui/ShortMessagePopup.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Grimward {
namespace {

class PopupsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        GameObject* toastGo = MakeRect("Toast")->gameObject();
        toast = toastGo->AddComponent<ShortMessagePopup>();
        toast->group = toastGo->AddComponent<CanvasGroup>();
        toast->plate = MakeRect("Plate", toastGo->transform())->gameObject()->AddComponent<Image>();
        toast->label = MakeText("Label", toastGo->transform());
        toastGo->SetActive(false);

        GameObject* bigGo = MakeRect("Big")->gameObject();
        big = bigGo->AddComponent<BigMessagePopup>();
        big->text1 = MakeText("T1", bigGo->transform());
        big->text2 = MakeText("T2", bigGo->transform());
        bigGo->SetActive(false);

        GameObject* dialogGo = MakeRect("Dialog")->gameObject();
        dialog = dialogGo->AddComponent<DialogBoxPopup>();
        dialog->headerLabel = MakeText("H", dialogGo->transform());
        dialog->messageLabel = MakeText("M", dialogGo->transform());
        dialog->buttonCancelLabel = MakeText("L", dialogGo->transform());
        dialog->buttonOkLabel = MakeText("R", dialogGo->transform());
        dialogGo->SetActive(false);
    }

    bool ToastShown() const { return toast->gameObject()->activeSelf(); }

    ShortMessagePopup* toast = nullptr;
    BigMessagePopup* big = nullptr;
    DialogBoxPopup* dialog = nullptr;
};

TEST_F(PopupsTest, ToastRunsOnRealTime) {
    // Both passes expect the same timeline: opaque at 4.9 s, fading at 5.1 s, gone at 5.3 s. The
    // second pass reuses the faded toast, so it also shows that Show brings alpha back to 1.
    for (float scale : {1.0f, 0.0f}) {
        Time::timeScale = scale;
        toast->Show("Weapon upgraded!", ZVMessageType::Normal);
        EXPECT_EQ(toast->label->text, "Weapon upgraded!");
        EXPECT_EQ(toast->plate->color, toast->NormalPlateColor);
        StepSeconds(4.9);
        EXPECT_TRUE(ToastShown()) << scale;
        EXPECT_FLOAT_EQ(toast->group->alpha, 1.0f);
        StepSeconds(0.2); // fading
        EXPECT_TRUE(ToastShown()) << scale;
        EXPECT_LT(toast->group->alpha, 1.0f);
        StepSeconds(0.2);
        EXPECT_FALSE(ToastShown()) << scale;
    }
}

TEST_F(PopupsTest, ToastReplacedAndClosedByTouch) {
    toast->Show("first", ZVMessageType::Warning);
    StepSeconds(3);
    toast->Show("second", static_cast<ZVMessageType>(2)); // no such type: colours stay
    EXPECT_EQ(toast->plate->color, toast->WarningPlateColor);
    // Now 7 s after the first Show, well past a toast's life, but just 4 s after the second.
    StepSeconds(4);
    EXPECT_TRUE(ToastShown()); // the timer restarted
    // The touch closes the toast within two frames, before its own time is up.
    Input::TouchDown(0, Vector2(10, 10));
    StepFrames(1);
    StepFrames(1);
    EXPECT_FALSE(ToastShown());
    // Lifts the finger again so that the test doesn't end with a touch held down.
    Input::TouchUp(0, Vector2(10, 10));
    StepFrames(1);
}

TEST_F(PopupsTest, SecondBigMessageGoesWithTheFirstWait) {
    Time::timeScale = 0;
    big->Show("weapon upgraded");
    EXPECT_EQ(big->text1->text, "WEAPON UPGRADED");
    EXPECT_EQ(big->text2->text, "WEAPON UPGRADED");
    StepSeconds(3);
    big->Show("merged");
    // Unlike the toast, a second message doesn't restart the wait: shown at 3 s, it is gone at
    // 4.05 s, when the first one's time is over. Time scale is 0 throughout, so this too is real
    // time.
    StepSeconds(1.05);
    EXPECT_FALSE(big->gameObject()->activeSelf());
}

TEST_F(PopupsTest, DialogButtonsAndCloseFlags) {
    int ran = 0;
    // Show returns the dialog so that buttons can be chained on. The last argument of
    // SetRightButton decides whether a tap also closes the dialog; with false the action runs and
    // the dialog stays.
    dialog->Show("Upgrade?", "Sure?")
        ->SetRightButton(
            "UPGRADE", [&] { ++ran; }, false);
    EXPECT_EQ(dialog->headerLabel->text, "UPGRADE?");
    // The left button was not set, so it has its default text.
    EXPECT_EQ(dialog->buttonCancelLabel->text, "CANCEL");
    dialog->OnRightButtonTap();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    // Replaces the earlier action: the next tap takes ran from 1 to 2, not 3.
    dialog->SetRightButton(
        "UPGRADE", [&] { ++ran; }, true);
    dialog->OnRightButtonTap();
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    dialog->Show("a", "b");
    dialog->OnLeftButtonTap(); // no action: closes
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

TEST_F(PopupsTest, PopupsCloseWithTheScreenUnderThem) {
    GameObject* go = MakeRect("Popup")->gameObject();
    // Inactive before the component is added, so the popup is first enabled below, with its sound
    // off and the listener in place.
    go->SetActive(false);
    auto* popup = go->AddComponent<PopupBase>();
    popup->audioBehaviour = false;
    int closed = 0;
    popup->onPopupClose.Add([&] { ++closed; });
    go->SetActive(true);
    dialog->Show("x", "y");
    // Raised directly, without a screen switch, to test just the popups' subscription.
    ScreenBase::onScreenClose().Invoke();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    // Closing a popup that is already closed raises no second event.
    popup->Close(); // the subscription went with the first close
    EXPECT_EQ(closed, 1);
    // Shown twice, a popup still closes once per screen close and subscribes once.
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    // One subscription is left: the popup's own. Reopening it added no duplicate, and the closed
    // dialog holds none.
    EXPECT_EQ(ScreenBase::onScreenClose().Count(), 1u);
}

} // namespace
} // namespace Grimward
