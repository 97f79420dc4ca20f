// The headless player's finger on a bare canvas: a tap goes through the input and the event system to
// whatever lies on top at the control's place, and what cannot be reached is told, not passed over.
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/app/PlayerFinger.h"

using namespace engine;
using Grimward::PlayerFinger;

namespace {

class PlayerFingerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        finger.onFailure = [this](const std::string& what) { failures.push_back(what); };
        RectTransform* rt = Rect("Go", nullptr, Vector2(300, 120), true);
        button = rt->gameObject()->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        StepFrames(1);
    }
    // The frames of one gesture, with the finger looking after it once a frame as the player does.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            finger.Update();
        }
    }

    PlayerFinger finger;
    std::vector<std::string> failures;
    Button* button = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(PlayerFingerTest, ATapGoesDownOnOneFrameAndClicksOnTheNext) {
    ASSERT_EQ(finger.Tap(*button), PlayerFinger::Outcome::Pressed);
    EXPECT_TRUE(finger.busy());
    EXPECT_EQ(finger.Tap(*button), PlayerFinger::Outcome::Busy) << "one finger, one tap at a time";
    Play(1);
    EXPECT_EQ(clicks, 0) << "still down";
    Play(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(finger.busy());
    EXPECT_TRUE(failures.empty());
}

TEST_F(PlayerFingerTest, WhatCannotBeReachedIsToldAfterThePlayersPatience) {
    struct Case {
        const char* what;
        PlayerFinger::Outcome outcome;
        const char* told; // part of the failure
    };
    const Case cases[] = {
        {"a popup over it", PlayerFinger::Outcome::Covered, "lands on Canvas/Popup"},
        {"off the screen", PlayerFinger::Outcome::OffScreen, "is not on screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        failures.clear();
        RectTransform* popup = nullptr;
        if (c.outcome == PlayerFinger::Outcome::Covered) {
            popup = Rect("Popup", nullptr, Vector2(600, 400), true);
        } else {
            dynamic_cast<RectTransform*>(button->transform())->SetAnchoredPosition(Vector2(5000, 0));
        }
        StepFrames(1);
        std::string blocker;
        EXPECT_EQ(finger.Tap(*button, &blocker), c.outcome);
        if (popup) EXPECT_EQ(blocker, "Canvas/Popup");
        // A player tries again for a while (a fade may be passing) before it counts.
        for (double waited = 0; waited < PlayerFinger::kPatience + 0.5; waited += 0.25) {
            EXPECT_FALSE(finger.Press(button, "GO"));
            if (waited < PlayerFinger::kPatience - 0.25) EXPECT_TRUE(failures.empty()) << waited;
            StepSeconds(0.25);
        }
        ASSERT_FALSE(failures.empty());
        EXPECT_NE(failures[0].find("GO (Canvas/Go)"), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find(c.told), std::string::npos) << failures[0];
        Play(2);
        EXPECT_EQ(clicks, 0) << "nothing under the finger was pressed";
        if (popup) Object::Destroy(popup->gameObject());
        dynamic_cast<RectTransform*>(button->transform())->SetAnchoredPosition(Vector2(0, 0));
        // Long enough for the finger to forget the control it gave up on.
        StepSeconds(PlayerFinger::kPatience + 0.5);
    }
}

TEST_F(PlayerFingerTest, APressThatLandsOnSomethingElseIsTold) {
    // The interface moves between the look and the touch: a panel comes in over the button.
    ASSERT_EQ(finger.Tap(*button), PlayerFinger::Outcome::Pressed);
    Rect("Panel", nullptr, Vector2(600, 400), true);
    Play(2);
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("reached Canvas/Panel"), std::string::npos) << failures[0];
}

TEST_F(PlayerFingerTest, ARowBelowTheViewIsSwipedIntoItThenTapped) {
    // A list of twenty rows in a view four rows tall; the last row starts far below the view.
    RectTransform* view = Rect("View", nullptr, Vector2(400, 400), true);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = Rect("Content", view, Vector2(400, 2000));
    content->SetPivot(Vector2(0.5f, 1));
    content->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
    content->SetAnchoredPosition(Vector2(0, 0));
    scroll->content = content;
    Button* last = nullptr;
    int lastClicks = 0;
    for (int i = 0; i < 20; ++i) {
        RectTransform* row = Rect("Row", content, Vector2(380, 90), true);
        row->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
        row->SetAnchoredPosition(Vector2(0, -50 - 100 * float(i)));
        last = row->gameObject()->AddComponent<Button>();
    }
    last->onClick.Add([&lastClicks] { ++lastClicks; });
    StepFrames(2);
    int swipes = 0;
    while (finger.Reveal(*last) && swipes < 20) {
        ++swipes;
        Play(PlayerFinger::kSwipeFrames + 4);
        StepSeconds(0.5); // the view comes to rest
    }
    EXPECT_GT(swipes, 0);
    EXPECT_LT(swipes, 20) << "the row never came into view";
    ASSERT_EQ(finger.Tap(*last), PlayerFinger::Outcome::Pressed);
    Play(2);
    EXPECT_EQ(lastClicks, 1);
    EXPECT_TRUE(failures.empty());
}
