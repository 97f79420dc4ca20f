/*
 * Exercises small interface widgets with exact numbers: layouts, fades, spinners, bars, toggles
 * and a pin that tracks a world point. A test builds objects on or beside the fixture's canvas,
 * writes the widget's public fields, then drives it by a direct call, a forced canvas update or
 * stepped frames, and compares the resulting positions, colours or alpha. Widgets that act on
 * activation are configured while their object is inactive, so their fields are set before they
 * start. Time::timeScale is shared by the whole program, so a test that pauses it sets it back to
 * 1 before it ends.
 */
#include "WidgetsFixture.h"

#include "game/ui/BlinkingUI.h"
#include "game/ui/DistanceFadeUI.h"
#include "game/ui/FadeUI.h"
#include "game/ui/LoadingIcon.h"
#include "game/ui/PinUI.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/RectTransformFitter.h"
#include "game/ui/TiltedImage.h"
#include "game/ui/TiltedLayout.h"
#include "game/ui/WeaponPagesToggle.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutElement.h"

#include <cmath>

namespace Grimward {
namespace {

// Builds a tilted layout with plain rows and keeps pointers to both, so that a test can set
// fields, call Relayout and read the rows back. Build may be called repeatedly within one test: it
// creates a new object each time and forgets the earlier rows without destroying them.
class TiltedLayoutTest : public WidgetsTest {
protected:
    TiltedLayout* Build(int children, Vector2 size = Vector2(400, 450)) {
        RectTransform* rt = MakeRect("Tilted", nullptr, size);
        layout = rt->gameObject()->AddComponent<TiltedLayout>();
        rows.clear();
        for (int i = 0; i < children; ++i) rows.push_back(MakeRect("Row", rt, Vector2(300, 80)));
        return layout;
    }
    // Tests write the layout's fields directly, so it is marked dirty by hand before the canvas
    // update. Positions can then be read without stepping a frame.
    void Relayout() {
        layout->SetDirty();
        Canvas::ForceUpdateCanvases();
    }
    // Brings an angle from -360 upwards into the range 0 to 360, so -90 and 270 compare as equal:
    // -90 + 360 = 270, and 270 + 360 = 630, which also leaves 270.
    static float ZAngle(const RectTransform* rt) {
        float z = rt->localEulerAngles().z;
        return std::fmod(z + 360.0f, 360.0f);
    }

    TiltedLayout* layout = nullptr;
    std::vector<RectTransform*> rows;
};

TEST_F(TiltedLayoutTest, RowsLeanLeftAndStepDown) {
    Build(3)->radius = 100;
    Relayout();
    // Each row drops by the radius and shifts left by the tangent of 10 degrees times its drop:
    // 0.17633 * 100 = 17.633 for the second row, twice that for the third. The test sets no tilt,
    // so the 10 degrees are the layout's default.
    const Vector2 expected[] = {{0, 0}, {-17.632696f, -100}, {-35.265392f, -200}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(rows[size_t(i)]->localPosition().x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(rows[size_t(i)]->localPosition().y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(rows[size_t(i)]->pivot(), Vector2(0.5f, 1));
        EXPECT_EQ(rows[size_t(i)]->anchorMin(), Vector2(0.5f, 1));
        EXPECT_EQ(rows[size_t(i)]->anchorMax(), Vector2(0.5f, 1));
        EXPECT_FLOAT_EQ(rows[size_t(i)]->rect().height, 80) << "heights are left alone";
    }
}

TEST_F(TiltedLayoutTest, ExpandedRowsShareTheHeightUpToTheLimit) {
    struct Case {
        float maxChildHeight, row;
    };
    // Three rows share a height of 450, which gives 150 each. A limit of 200 leaves that alone,
    // while a limit of 120 cuts it to 120, and the rows then stack 120 apart.
    const Case cases[] = {{200, 150}, {120, 120}};
    for (const auto& c : cases) {
        Build(3, Vector2(400, 450));
        layout->expandChildHeight = true;
        layout->maxChildHeight = c.maxChildHeight;
        Relayout();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(rows[size_t(i)]->rect().height, c.row);
            EXPECT_FLOAT_EQ(rows[size_t(i)]->rect().width, 300) << "width stays";
            EXPECT_NEAR(rows[size_t(i)]->localPosition().y, -c.row * float(i), 1e-3f);
        }
        // The next Build adds another layout to the same canvas, so the finished one is switched
        // off first.
        layout->gameObject()->SetActive(false);
    }
}

TEST_F(TiltedLayoutTest, AngleScheduleTurnsRowsEitherWay) {
    struct Case {
        bool clockwise;
        float startElementAngle;
        float angles[4];
    };
    // Four rows divide the full turn into steps of 90 degrees. Clockwise subtracts the step
    // instead of adding it, and the start angle is added to every row, so 10 gives 10, 100, 190
    // and 280.
    const Case cases[] = {
        {false, 0, {0, 90, 180, 270}},
        {true, 0, {0, 270, 180, 90}}, // 0, -90, -180, -270
        {false, 10, {10, 100, 190, 280}},
    };
    for (const auto& c : cases) {
        Build(4);
        layout->rotateElements = true;
        layout->clockwise = c.clockwise;
        layout->startElementAngle = c.startElementAngle;
        Relayout();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(ZAngle(rows[size_t(i)]), c.angles[i], 1e-2f) << i;
        layout->gameObject()->SetActive(false);
    }
    // Without rotateElements only the start angle turns them.
    Build(2);
    layout->startElementAngle = 15;
    Relayout();
    EXPECT_NEAR(ZAngle(rows[1]), 15, 1e-2f);
}

TEST_F(TiltedLayoutTest, InactiveAndIgnoredChildrenTakeNoRow) {
    Build(4)->radius = 100;
    rows[0]->gameObject()->SetActive(false);
    // Row 0 is inactive and row 2 opts out of layout, so row 1 takes the first slot at 0 and row 3
    // the second at -100. Slots are counted over participating children, not by child index.
    rows[2]->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Relayout();
    EXPECT_NEAR(rows[1]->localPosition().y, 0, 1e-3f);
    EXPECT_NEAR(rows[3]->localPosition().y, -100, 1e-3f);
}

TEST_F(TiltedLayoutTest, PropertiesRebuildAtOnceOnlyWithCustomRebuild) {
    Build(2)->radius = 100;
    Relayout();
    // The setter alone moves nothing: the row stays at -100 from the old radius. Turning on custom
    // rebuild then applies the pending 50 at once, and later setter calls take effect immediately.
    layout->SetRadius(50);
    EXPECT_NEAR(rows[1]->localPosition().y, -100, 1e-3f) << "waits for the layout pass";
    layout->SetCustomRebuild(true);
    EXPECT_NEAR(rows[1]->localPosition().y, -50, 1e-3f);
    layout->SetRadius(70);
    EXPECT_NEAR(rows[1]->localPosition().y, -70, 1e-3f);
    EXPECT_EQ(layout->SelfTransform(), layout->rectTransform());
}

TEST_F(WidgetsTest, TiltedImageShearsVertices) {
    // With zero width, any horizontal offset in the image's own mesh comes from the shear. The
    // height of 200 puts the top edge 100 above the centre.
    RectTransform* rt = MakeRect("Tilted", nullptr, Vector2(0, 200));
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto* tilt = rt->gameObject()->AddComponent<TiltedImage>();
    tilt->tiltAngle = 10;
    VertexHelper vh;
    vh.AddVert(Vector3(0, 100, 0), Color(1, 1, 1, 1), Vector2(0, 0));
    vh.AddVert(Vector3(5, 0, 0), Color(1, 1, 1, 1), Vector2(0, 0));
    tilt->ModifyMesh(vh);
    // The shift is the vertex's height times the tangent of the angle: 100 * 0.17633 = 17.633. The
    // second vertex has height 0, so it keeps its x of 5.
    EXPECT_NEAR(vh.vertices()[0].position.x, 17.632696f, 1e-3f);
    EXPECT_FLOAT_EQ(vh.vertices()[0].position.y, 100);
    EXPECT_FLOAT_EQ(vh.vertices()[1].position.x, 5);
    // Through the graphic's own mesh, and again after a change of angle.
    Canvas::ForceUpdateCanvases();
    auto topX = [&] {
        // Starts far below any real coordinate, so a mesh without vertices above the centre fails
        // the comparison instead of passing as 0.
        float x = -1e9f;
        for (const auto& v : image->GetMesh().vertices())
            if (v.position.y > 0) x = std::max(x, v.position.x);
        return x;
    };
    EXPECT_NEAR(topX(), std::tan(10 * 3.1415925f / 180) * 100, 1e-3f);
    tilt->tiltAngle = 0;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(topX(), 0, 1e-3f);
}

TEST_F(WidgetsTest, FadeUIWaitsThenFadesInOnRealTime) {
    GameObject* go = GameObject::Create("Fade");
    go->SetActive(false);
    auto* group = go->AddComponent<CanvasGroup>();
    auto* fade = go->AddComponent<FadeUI>();
    fade->cg = group;
    fade->waitBeforeFade = 0.5f;
    // Begins opaque so that the 0 expected after activation shows that the fade resets the alpha
    // itself.
    group->alpha = 1;
    Time::timeScale = 0;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "still waiting";
    // At 0.65 s the wait of 0.5 s is over and the fade is part way. The next step reaches 0.95 s,
    // past the expected end at about 0.75 s.
    StepSeconds(0.2);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "about 0.25 s of fading, even while paused";
    Time::timeScale = 1;

    // FadeIn keeps the alpha through the wait.
    fade->FadeIn();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // Brings the total to 0.55 s, just past the wait, so the alpha has left 1 but the fade is
    // still running when it is disabled below.
    StepSeconds(0.25);
    EXPECT_LT(group->alpha, 1);
    // Disabling stops the fade where it is.
    fade->SetEnabled(false);
    const float stopped = group->alpha;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, stopped);
}

TEST_F(WidgetsTest, BlinkingUIFollowsGameTimeAndFreezesWhenPaused) {
    GameObject* go = GameObject::Create("Blink");
    auto* blink = go->AddComponent<BlinkingUI>();
    blink->cg = go->AddComponent<CanvasGroup>();
    blink->amplitude = Vector2(0.2f, 1);
    blink->frequency = 1;
    float lowest = 1, highest = 0;
    // At frequency 1 the sine needs 2 * pi seconds of game time for a full period. Rounding the
    // frame count up covers both extremes, which the lowest and highest checks rely on.
    const int cycle = int(std::ceil(2 * 3.14159265 / kFrameDelta));
    for (int i = 0; i < cycle; ++i) {
        StepFrames(1);
        // The sine is mapped from -1..1 to 0..1 and then onto the amplitude's range, so a sine of
        // 0 gives 0.2 + 0.8 * 0.5 = 0.6. Time is read after the step, so it matches the frame that
        // set the alpha.
        const float expected = 0.2f + 0.8f * (std::sin(Time::time) * 0.5f + 0.5f);
        ASSERT_NEAR(blink->cg->alpha, expected, 1e-5f);
        lowest = std::min(lowest, blink->cg->alpha);
        highest = std::max(highest, blink->cg->alpha);
    }
    EXPECT_NEAR(lowest, 0.2f, 0.01f);
    EXPECT_NEAR(highest, 1, 0.01f);
    Time::timeScale = 0;
    StepFrames(1);
    const float frozen = blink->cg->alpha;
    StepFrames(20);
    EXPECT_FLOAT_EQ(blink->cg->alpha, frozen);
    Time::timeScale = 1;
}

TEST_F(WidgetsTest, ProgressBarSegmentsFillUpToTheClampedValue) {
    RectTransform* bar = MakeRect("Bar", nullptr, Vector2(500, 20));
    auto* progress = bar->gameObject()->AddComponent<ProgressBar>();
    auto* segment = MakeRect("Segment", bar, Vector2(90, 20))->gameObject()->AddComponent<Image>();
    progress->segment = segment;
    progress->fillColor = Color(0, 1, 0, 1);
    progress->bgColor = Color(0.2f, 0.2f, 0.2f, 1);
    progress->Init(5);
    // Stops the test on a wrong count, because the code below indexes the segments directly.
    ASSERT_EQ(progress->segments.size(), 5u);
    // The segment handed in serves as a template: it is hidden, and the five in the list carry its
    // size and parent.
    EXPECT_FALSE(segment->gameObject()->activeSelf());
    EXPECT_EQ(progress->segments[3]->rectTransform()->sizeDelta(), Vector2(90, 20));
    EXPECT_EQ(progress->segments[3]->transform()->parent(), bar);
    struct Case {
        int value, filled;
    };
    // Values are clamped to 0..5, so 7 fills all five and -1 fills none. Going from full to empty
    // and back also shows that segments are repainted both ways.
    for (const Case c : {Case{2, 2}, Case{7, 5}, Case{-1, 0}, Case{5, 5}}) {
        progress->SetValue(c.value);
        EXPECT_EQ(progress->value(), c.filled);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(progress->segments[size_t(i)]->color,
                      i < c.filled ? progress->fillColor : progress->bgColor)
                << c.value << " segment " << i;
    }
}

TEST_F(WidgetsTest, RectTransformFitterTakesTheTallestActiveChild) {
    RectTransform* list = MakeRect("List", nullptr, Vector2(300, 999));
    auto* fitter = list->gameObject()->AddComponent<RectTransformFitter>();
    fitter->Fit();
    // The starting height of 999 must collapse to 0 when there is nothing to fit, while the width
    // stays untouched.
    EXPECT_EQ(list->sizeDelta(), Vector2(300, 0)) << "no child";
    MakeRect("A", list, Vector2(10, 120));
    MakeRect("B", list, Vector2(10, 400))->gameObject()->SetActive(false);
    MakeRect("C", list, Vector2(10, 250));
    fitter->Fit();
    // The inactive child of 400 is skipped, so 250 wins over 120.
    EXPECT_EQ(list->sizeDelta(), Vector2(300, 250));
}

TEST_F(WidgetsTest, LoadingIconStepsOnRealTimeWhileEnabled) {
    GameObject* go = GameObject::Create("Spinner");
    go->SetActive(false);
    auto* icon = go->AddComponent<LoadingIcon>();
    icon->stepAngle = 30;
    icon->stepDuration = 0.1f;
    Time::timeScale = 0;
    go->SetActive(true);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 30, 1e-3f) << "the first step is at once";
    // Steps fall at 0, 0.1 and 0.2 s, so 0.21 s lands just after the third: 3 * 30 = 90 degrees.
    // The pause has no effect, as the steps run on real time.
    StepSeconds(0.21);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-2f);
    icon->SetEnabled(false);
    StepSeconds(0.5);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-2f);
    Time::timeScale = 1;
}

TEST_F(WidgetsTest, DistanceFadeBlendsByScreenHeightAboveTheAnchor) {
    RectTransform* anchor = MakeRect("Anchor", nullptr, Vector2(10, 10));
    RectTransform* element = MakeRect("Element", nullptr, Vector2(10, 10));
    auto* image = element->gameObject()->AddComponent<Image>();
    auto* fade = element->gameObject()->AddComponent<DistanceFadeUI>();
    fade->anchorPoint = anchor;
    fade->image = image;
    fade->Color1 = Color(1, 0, 0, 1);
    fade->Color2 = Color(0, 0, 1, 1);
    fade->color1distance = 200;
    struct Case {
        float above;
        Color color;
    };
    // The blend is the height above the anchor divided by color1distance, held within 0..1: 100 /
    // 200 gives an even mix, 300 stays at Color1, and anything at or below the anchor is Color2.
    const Case cases[] = {{0, Color(0, 0, 1, 1)},
                          {100, Color(0.5f, 0, 0.5f, 1)},
                          {300, Color(1, 0, 0, 1)},
                          {-50, Color(0, 0, 1, 1)}};
    for (const auto& c : cases) {
        element->SetAnchoredPosition(Vector2(0, c.above));
        fade->UpdateFade(Vector2(0, 0));
        EXPECT_EQ(image->color, c.color) << c.above;
    }
}

TEST_F(WidgetsTest, WeaponPagesToggleColoursItsGraphics) {
    auto* tab = GameObject::Create("Tab")->AddComponent<WeaponPagesToggle>();
    auto* a = MakeRect("A", nullptr)->gameObject()->AddComponent<Image>();
    auto* b = MakeRect("B", nullptr)->gameObject()->AddComponent<Image>();
    tab->graphic = {a, b};
    tab->normalColor = Color(0.5f, 0.5f, 0.5f, 1);
    tab->selectedColor = Color(1, 0.8f, 0, 1);
    tab->OnTap(true);
    EXPECT_EQ(a->color, tab->selectedColor);
    EXPECT_EQ(b->color, tab->selectedColor);
    tab->OnTap(false);
    EXPECT_EQ(b->color, tab->normalColor);
}

} // namespace
} // namespace Grimward

namespace Grimward {
namespace {

TEST_F(WidgetsTest, PinUIFollowsTheScreenPointOfItsAnchorAfterEveryFrame) {
    GameObject* camObject = GameObject::Create("Main Camera");
    // The pin is handed an anchor and an offset but no camera, so this tag marks the one it is
    // expected to use.
    camObject->tag = "MainCamera";
    Camera* cam = camObject->AddComponent<Camera>();
    camObject->transform()->SetPosition(Vector3(0, 0, -10));
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform()->SetPosition(Vector3(1, 2, 0));
    RectTransform* pin = MakeRect("Pin", nullptr, Vector2(20, 20));
    auto* pinUI = pin->gameObject()->AddComponent<PinUI>();
    pinUI->anchor = anchor->transform();
    pinUI->offset = Vector3(0, 1, 0);
    StepFrames(1);
    // The offset is added in world space before projection: (1, 2, 0) + (0, 1, 0) = (1, 3, 0).
    // After the anchor moves, one frame is enough for the pin to follow to the projection of (-1,
    // 1, 0).
    const Vector3 expected = cam->WorldToScreenPoint(Vector3(1, 3, 0));
    EXPECT_NEAR(pin->position().x, expected.x, 1e-2f);
    EXPECT_NEAR(pin->position().y, expected.y, 1e-2f);
    anchor->transform()->SetPosition(Vector3(-1, 0, 0));
    StepFrames(1);
    EXPECT_NEAR(pin->position().x, cam->WorldToScreenPoint(Vector3(-1, 1, 0)).x, 1e-2f);
}

} // namespace
} // namespace Grimward
