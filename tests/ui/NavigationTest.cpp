/*
 * Checks the screen history, the fader's timing and the events around a switch, mostly by running
 * short scripts and comparing the current screen and the stack afterwards. A switch asked for by
 * Show, Back or Home takes effect once the fader fully covers, except for the first screen, which
 * appears at once. Tests therefore step half a second to let a switch finish, or a few frames to
 * catch it midway. Current screen, stack and events are static state on ScreenBase, shared by all
 * screens and reset between tests. The last tests cover activities, which also switch at full
 * cover, and a toggle that shows a panel.
 */
#include "tests/ui/ShellFixture.h"

#include "game/ui/Activity.h"
#include "game/ui/ScreenToggle.h"

#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"

#include <map>
#include <sstream>
#include <vector>

namespace Grimward {
namespace {

// A screen that counts its lifecycle calls and can be opened plainly.
class TestScreen : public ScreenBase {
public:
    std::string name;
    // Counted per screen object, not per visit: returning to a screen with Back runs Init again,
    // so its inits goes to 2.
    int inits = 0, disposes = 0, saves = 0;

    void Show() {
        m_settings = std::make_shared<ScreenSettings>();
        m_settings->title = name;
        ShowThisScreen();
    }

protected:
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
    // Writes a recognisable 0.5 into the settings, which a later test looks for after coming back
    // to the screen.
    void SaveState() override {
        ++saves;
        m_settings->scrollRectNormalizedPosition = 0.5f;
    }
};

class NavigationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* n : {"A", "B", "C"}) {
            GameObject* go = MakeRect(n)->gameObject();
            auto* s = go->AddComponent<TestScreen>();
            s->name = n;
            go->SetActive(false);
            screens[n] = s;
        }
    }

    // Runs a script of operations: a screen name shows it, "back", "home", "skip" marks the current
    // screen's settings to be passed over by Back, "norestore:X" sets X's doNotRestore.
    void Run(const std::string& script) {
        std::istringstream in(script);
        std::string op;
        while (in >> op) {
            // Operations act on whichever screen is current when they are reached, so "skip" in "A
            // B skip C" marks B. The prefix "norestore:" is 10 characters long, hence substr(10).
            // Any other word must be a screen name made in SetUp.
            if (op == "back")
                ScreenBase::currentScreen()->Back();
            else if (op == "home")
                ScreenBase::currentScreen()->Home();
            else if (op == "skip")
                ScreenBase::currentScreen()->settings()->doNotRestoreOnBack = true;
            else if (op.starts_with("norestore:"))
                screens[op.substr(10)]->doNotRestore = true;
            else
                screens[op]->Show();
            // Covering takes 0.1 s and clearing is over within another 0.25 s, so half a second
            // leaves some to spare.
            StepSeconds(0.5); // every fade completes
        }
    }

    // Gives "-" when there is no current screen or it is not a TestScreen.
    static std::string Current() {
        auto* s = dynamic_cast<TestScreen*>(ScreenBase::currentScreen());
        return s ? s->name : "-";
    }

    // Lists the oldest entry first and leaves out the current screen: after "A B C" it reads "AB".
    static std::string Stack() {
        std::string out;
        for (const auto& e : ScreenBase::stack())
            out += dynamic_cast<TestScreen*>(e->targetScreen.get())->name;
        return out;
    }

    std::map<std::string, TestScreen*> screens;
};

TEST_F(NavigationTest, StackFollowsShowBackAndHome) {
    struct Case {
        const char* script;
        const char* current;
        const char* stack;
    };
    // In "A B C back" the stack is AB, Back takes B off and A remains. With "norestore:B", or
    // "skip" while on B, Back passes over B and lands on A. Home goes to A even when A is marked
    // with "skip". Showing the current screen again stacks it, so "A B B" gives "AB" and one Back
    // returns to B. With an empty stack, Back and Home stay on A.
    const Case cases[] = {
        {"A", "A", ""},
        {"A B", "B", "A"},
        {"A B back", "A", ""},
        {"A B C back", "B", "A"},
        {"norestore:B A B C back", "A", ""},
        {"A B skip C back", "A", ""},
        {"A B C home", "A", ""},
        {"A skip B C home", "A", ""},
        {"A B B", "B", "AB"},
        {"A B B back", "B", "A"},
        {"A back", "A", ""},
        {"A home", "A", ""},
    };
    for (const auto& c : cases) {
        // Every case needs an empty history. ResetShell also clears the switcher's static
        // instance, so the fader is initialised again, and it leaves the screens alone, so their
        // flag and active state are reset by hand.
        ResetShell();
        fader->Init();
        for (auto& [n, s] : screens) {
            s->doNotRestore = false;
            s->gameObject()->SetActive(false);
        }
        Run(c.script);
        EXPECT_EQ(Current(), c.current) << c.script;
        EXPECT_EQ(Stack(), c.stack) << c.script;
    }
}

TEST_F(NavigationTest, FirstShowIsImmediateAndBackRestoresTheSameSettings) {
    int announced = 0, changed = 0;
    ScreenBase::onInitializeScreenChange().Add([&] { ++announced; });
    ScreenBase::onScreenChanged().Add([&] { ++changed; });
    screens["A"]->Show();
    EXPECT_EQ(Current(), "A"); // no fade for the first screen
    EXPECT_EQ(screens["A"]->inits, 1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(changed, 1);
    // Held so that the object itself can be compared after Back, which must restore these settings
    // and not a copy.
    const auto settingsOfA = screens["A"]->settings();

    screens["B"]->Show();
    EXPECT_EQ(Current(), "A"); // waits for full cover
    StepSeconds(0.5);
    EXPECT_EQ(Current(), "B");
    // Leaving A saves and disposes it once each, and its object is switched off.
    EXPECT_EQ(screens["A"]->saves, 1);
    EXPECT_EQ(screens["A"]->disposes, 1);
    EXPECT_EQ(ScreenBase::previousScreen(), screens["A"]);
    EXPECT_FALSE(screens["A"]->gameObject()->activeSelf());

    screens["B"]->Back();
    StepSeconds(0.5);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(screens["A"]->settings(), settingsOfA);
    EXPECT_FLOAT_EQ(settingsOfA->scrollRectNormalizedPosition, 0.5f);
    EXPECT_EQ(screens["A"]->inits, 2);
}

TEST_F(NavigationTest, BackAnnouncesTheScreenItWillRestore) {
    Run("A B skip C");
    ScreenBase* announced = nullptr;
    // Back raises this event before any frame runs, and nextScreen must already be A: B lies on
    // top of the stack but is marked to be skipped.
    ScreenBase::onInitializeScreenChange().Add([&] { announced = ScreenBase::nextScreen(); });
    ScreenBase::currentScreen()->Back();
    EXPECT_EQ(announced, screens["A"]);
}

TEST_F(NavigationTest, SwitchInterruptedBeforeCoverOnlyDoesTheLatest) {
    Run("A");
    screens["B"]->Show();
    // One frame is too short for full cover, so B is replaced before it opens: it is never
    // initialised and leaves no stack entry.
    StepFrames(1);
    screens["C"]->Show();
    StepSeconds(0.5);
    EXPECT_EQ(Current(), "C");
    EXPECT_EQ(screens["B"]->inits, 0);
    EXPECT_EQ(Stack(), "A");
}

TEST_F(NavigationTest, SwitchRequestedWhileClearingHappensToo) {
    Run("A");
    screens["B"]->Show();
    StepFrames(4); // covered after 0.1 s: B is current and the fader clears
    // These two checks make sure the test is in the clearing phase: B is already current, yet the
    // fader is still partly visible. B therefore counts as visited, and the stack ends as "AB".
    ASSERT_EQ(Current(), "B");
    ASSERT_GT(fader->alpha(), 0.0f);
    screens["C"]->Show();
    StepSeconds(0.5);
    EXPECT_EQ(Current(), "C");
    EXPECT_EQ(Stack(), "AB");
    EXPECT_EQ(fader->alpha(), 0.0f);
    EXPECT_FALSE(fader->blocking());
}

TEST_F(NavigationTest, FaderTimingsAndPausedGame) {
    Run("A");
    screens["B"]->Show();
    EXPECT_TRUE(fader->blocking());
    // 0.1 s to cover in steps of 1/30 s, the first one taken within Show.
    StepFrames(1);
    // By now 2/30 s, about 0.067 s, has passed, so A is still current. Two more frames bring it to
    // about 0.133 s, past the 0.1 s cover.
    EXPECT_EQ(Current(), "A");
    StepFrames(2);
    EXPECT_EQ(Current(), "B");
    StepSeconds(0.25);
    EXPECT_FALSE(fader->blocking());

    // A paused or slowed game (a battle's slow motion) still completes its switches in real time,
    // so the input is not blocked for long.
    const char* next[] = {"C", "A", "B"};
    // The test is on B here, and the order C, A, B makes each pass a switch to a different screen.
    int i = 0;
    for (float scale : {0.0f, 0.05f, 0.5f}) {
        SCOPED_TRACE(scale);
        Time::timeScale = scale;
        screens[next[i++]]->Show();
        StepSeconds(0.35);
        EXPECT_EQ(Current(), next[i - 1]);
        EXPECT_FALSE(fader->blocking());
    }
}

TEST_F(NavigationTest, ScreenCloseSubscribersHearOneClose) {
    Run("A");
    int first = 0, late = 0;
    // Subscriptions last for one close: nothing removes this one, yet first stays at 1 when later
    // screens close.
    ScreenBase::onScreenClose().Add([&] {
        ++first;
        // Subscribing during the invocation waits for the next close.
        ScreenBase::onScreenClose().Add([&] { ++late; });
    });
    Run("B");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 0);
    // This close reaches the subscriber added during the previous one, and uses it up.
    Run("C");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
    Run("A");
    EXPECT_EQ(late, 1);
}

} // namespace
} // namespace Grimward

namespace Grimward {
namespace {

class CountingActivity : public Activity {
public:
    int inits = 0;
    void InitActivity() override { ++inits; }
};

using ActivitiesTest = ShellTest;

TEST_F(ActivitiesTest, SwitchHappensAtFullCover) {
    GameObject* splashGo = MakeRect("Splash")->gameObject();
    auto* splash = splashGo->AddComponent<CountingActivity>();
    GameObject* devGo = MakeRect("Developer")->gameObject();
    devGo->SetActive(false);
    auto* developer = devGo->AddComponent<CountingActivity>();
    // An activity on an active object becomes current by itself; the one added to an inactive
    // object doesn't take its place.
    EXPECT_EQ(Activity::current(), splash);

    Activity::Show(developer);
    EXPECT_TRUE(splashGo->activeSelf()); // still fading up
    StepSeconds(0.5);
    EXPECT_FALSE(splashGo->activeSelf());
    EXPECT_TRUE(devGo->activeSelf());
    EXPECT_EQ(Activity::current(), developer);
    EXPECT_EQ(developer->inits, 1);
}

TEST_F(ActivitiesTest, ScreenToggleShowsItsPanelWhileOn) {
    GameObject* go = MakeRect("Tab")->gameObject();
    auto* toggle = go->AddComponent<Toggle>();
    // The toggle isn't passed to it; sitting on the same object is what links them.
    auto* screenToggle = go->AddComponent<ScreenToggle>();
    screenToggle->Screen = MakeRect("Panel")->gameObject();
    StepFrames(1);
    toggle->SetIsOn(true);
    EXPECT_TRUE(screenToggle->Screen->activeSelf());
    toggle->SetIsOn(false);
    EXPECT_FALSE(screenToggle->Screen->activeSelf());
}

} // namespace
} // namespace Grimward
