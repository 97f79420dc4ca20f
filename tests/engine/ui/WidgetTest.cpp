/*
 * Drives buttons, toggles, sliders, scroll views and one-frame labels as a user would and checks
 * the resulting state. A test builds rectangles through the fixture, adds a widget, feeds it
 * touches or setter calls, and steps frames so that input and layout get processed. Where a setter
 * must take effect at once, the check follows it with no frame in between. The scroll tests share
 * a fixture of their own, whose 1500-high content in a 300-high view explains their position
 * numbers.
 */
#include "UiFixture.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The counters are cumulative, so a tap that must do nothing shows as an unchanged total. Removing
// by token drops the first listener alone: after the second tap a is still 1 while b has reached
// 2. The widget's own flag is switched back on before the group is added, so the last tap can be
// blocked by the group alone.
TEST_F(UiTest, ButtonListenersAndInteractability) {
    RectTransform* rt = Rect("Button", nullptr, Vector2(200, 80), true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    int a = 0, b = 0;
    const auto token = button->onClick.Add([&] { ++a; });
    button->onClick.Add([&] { ++b; });
    StepFrames(1);
    Tap(Centre(rt));
    EXPECT_EQ(a + b, 2);
    button->onClick.Remove(token);
    Tap(Centre(rt));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    button->SetInteractable(false);
    Tap(Centre(rt));
    EXPECT_EQ(b, 2);
    button->SetInteractable(true);
    rt->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(Centre(rt));
    EXPECT_EQ(b, 2) << "a non-interactable group disables the button";
    button->onClick.RemoveAll();
}

TEST_F(UiTest, SelectableTintsItsGraphicByState) {
    RectTransform* rt = Rect("Button", nullptr, Vector2(200, 80), true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    // With no fade the tint reaches its target colour at once; otherwise the checks would read a
    // colour partway through the transition.
    button->colors.fadeDuration = 0;
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->colors.disabledColor = Color(1, 1, 1, 0.25f);
    Image* image = rt->gameObject()->GetComponent<Image>();
    StepFrames(1);
    Input::TouchDown(0, Centre(rt));
    StepFrames(1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_FLOAT_EQ(image->canvasRendererColor().r, 0.5f);
    Input::TouchUp(0, Centre(rt));
    StepFrames(1);
    // No frame is stepped before the next check, so disabling has to update the tint inside the
    // setter itself.
    button->SetInteractable(false);
    EXPECT_FLOAT_EQ(image->canvasRendererColor().a, 0.25f);
}

TEST_F(UiTest, ToggleGroupRules) {
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // Sized before the listeners are added, because they capture this vector by reference and
    // write to it by index.
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* t = Rect("T", nullptr, Vector2(10, 10))->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        t->onValueChanged.Add([&changes, i](bool) { ++changes[size_t(i)]; });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // Toggle 0 reports twice: once when it is switched on, and once when the group switches it off
    // in favour of toggle 1.
    EXPECT_EQ(changes[0], 2);
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
    // The silent setter skips the toggle's own callback but still obeys the group, so toggle 1
    // goes off.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes[2], 0);
    EXPECT_FALSE(toggles[1]->isOn());
    // From here on the group may be left with no toggle on, which the refused switch-off of toggle
    // 1 above did not allow.
    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[0]->SetIsOn(true);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, SliderClampsAndFills) {
    RectTransform* rt = Rect("Slider", nullptr, Vector2(300, 20));
    RectTransform* area = Rect("Fill Area", rt, Vector2(0, 0));
    // The fill area stretches over the 300-wide slider, so fill widths can be computed from the
    // slider's own width.
    area->Stretch();
    RectTransform* fill = Rect("Fill", area, Vector2(0, 0), true);
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    // Raising the maximum leaves the value at 0, so no change is reported; the recorded list
    // starts with the 10 that 25 is clamped to.
    slider->SetMaxValue(10);
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetValue(2.5f);
    // 2.5 of 10 is a quarter of the range, and a quarter of 300 is 75.
    EXPECT_FLOAT_EQ(fill->rect().width, 75);
    slider->SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 2); // round half to even
    slider->SetValueWithoutNotify(7);
    // Switching to whole numbers reported the rounded 2, while the silent 7 is missing from the
    // list.
    EXPECT_EQ(values, (std::vector<float>{10, 0, 2.5f, 2}));
    slider->direction = Slider::Direction::RightToLeft;
    // Filling from the right puts the left edge of the fill at 1 - 5/10 = 0.5.
    slider->SetValue(5);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.5f);
}

// Provides a vertical scroll view with its content pinned to the top edge. With anchors and pivot
// at the top, the content's anchored y is the length scrolled past: 0 at the top and 1500 - 300 =
// 1200 at the bottom. Normalized position runs the other way, from 1 at the top to 0 at the
// bottom.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = Rect("Scroll", nullptr, Vector2(400, 300), true);
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Rect("Content", view, Vector2(400, 1500));
        content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        // The anchors span the parent's width, so an x of 0 means exactly as wide as the view; the
        // y anchors coincide, so 1500 is the real height.
        content->SetSizeDelta(Vector2(0, 1500));
        content->SetPivot(Vector2(0.5f, 1));
        scroll->content = content;
        scroll->horizontal = false;
        StepFrames(1);
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, NormalizedPositionRoundTripsAtOnce) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    // Set and read back without a frame between them; 0.25, for example, stands for an anchored y
    // of 900.
    for (float v : {0.0f, 0.25f, 0.5f, 1.0f}) {
        scroll->SetVerticalNormalizedPosition(v);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), v, 1e-4f);
    }
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 1200, 0.01f)
        << "bottom: content moved up by its hidden length";
}

TEST_F(ScrollTest, NormalizedPositionSeesLayoutPendingInTheSameFrame) {
    // The content grows and is scrolled in the same frame, so the setter must use the new height:
    // 2300 - 300 = 2000, not the 1200 of the old layout.
    content->SetSizeDelta(Vector2(0, 2300));
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 2000, 0.01f);
}

TEST_F(ScrollTest, InertiaDecaysAndElasticEdgesReturn) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Starting from the middle leaves 600 units of travel in either direction before an edge is
    // reached.
    scroll->SetVelocity(Vector2(0, 800));
    StepFrames(1);
    const float v1 = scroll->velocity().y;
    EXPECT_GT(v1, 0);
    EXPECT_LT(v1, 800);
    StepSeconds(5);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0) << "inertia dies out";

    // Pulled past the top, it springs back.
    content->SetAnchoredPosition(Vector2(0, -200));
    StepSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    // A negative y velocity pulls the content down past its top edge, where anchored y is 0;
    // clamping must hold it there.
    scroll->SetVelocity(Vector2(0, -5000));
    StepSeconds(1);
    EXPECT_GE(content->anchoredPosition().y, -0.01f) << "clamped never overshoots";
    scroll->StopMovement();
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollTest, DraggingMovesContentAndReportsChanges) {
    int changes = 0;
    scroll->onValueChanged.Add([&](Vector2) { ++changes; });
    scroll->SetVerticalNormalizedPosition(0.5f);
    StepFrames(1);
    const float before = content->anchoredPosition().y;
    const Vector2 c = Centre(view);
    const float s = canvas->scaleFactor();
    Input::TouchDown(0, c);
    StepFrames(1);
    // This move only begins the drag. The content then follows the remaining 100 - 40 = 60 pixels,
    // divided by the canvas scale to give canvas units.
    Input::TouchMove(0, c + Vector2(0, 40)); // the drag starts here, past the threshold
    StepFrames(1);
    Input::TouchMove(0, c + Vector2(0, 100));
    StepFrames(1);
    EXPECT_NEAR(content->anchoredPosition().y - before, 60 / s, 0.01f) << "content follows the finger";
    Input::TouchUp(0, c + Vector2(0, 100));
    StepFrames(1);
    EXPECT_GT(changes, 0);
    EXPECT_GT(scroll->velocity().y, 0) << "released with speed";

    // Leftover inertia from the release would move the content during the wheel's frame and spoil
    // the exact comparison.
    scroll->StopMovement();
    const float y = content->anchoredPosition().y;
    Input::InjectMousePosition(c);
    Input::InjectScroll(Vector2(0, 1));
    StepFrames(1);
    EXPECT_NEAR(content->anchoredPosition().y, y - scroll->scrollSensitivity, 0.01f)
        << "wheel up shows what is above";
}

TEST_F(UiTest, GuiLabelsShowForOneFrame) {
    // The type is qualified because the bare name Rect is the fixture's building helper here.
    GUI::Label(engine::Rect(10, 10, 200, 30), "FPS 30",
               {18, true, TextAnchor::MiddleLeft, Color(1, 1, 0, 1)});
    EXPECT_EQ(GUI::labelsThisFrame(), 1);
    StepFrames(1);
    // The request becomes a real Text object once a frame has run, and the following frame drops
    // it because nobody asked again.
    auto texts = Object::FindObjectsOfType<Text>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "FPS 30");
    StepFrames(1);
    EXPECT_TRUE(Object::FindObjectsOfType<Text>().empty()) << "not asked for again: hidden";
}

} // namespace
