/*
 * Exercises rich text parsing, anchors and a horizontal group, pointer clicks and drags, and
 * toggle groups. Apart from the parser test, each test runs on a fresh application with a canvas,
 * a raycaster and an event system. Layout tests force a canvas update before reading positions.
 * Pointer tests feed press, move and release states and then call Process once, after which the
 * handlers' effects can be checked.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

class Ui : public ::testing::Test {
protected:
    void SetUp() override {
        // The application must be running before the first object is created. No scaler is added
        // to the canvas, so one canvas unit is one screen pixel and expected offsets need no scale
        // factor.
        Application::Init();
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override { Application::Shutdown(); }

    // The parent is always given by the caller, which lets the drag test nest a button inside a
    // list.
    RectTransform* Child(const char* name, Transform* parent, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }

    // Plain pointers that the fixture does not delete. They are set anew for each test and must
    // not be used after Shutdown.
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

TEST(RichTextParse, TagsNestingAndLiterals) {
    // A new run starts wherever the style changes: plain a, red b, red and bold c, then d at size
    // 20 after the colour has closed.
    auto runs = RichText::Parse("a<color=red>b<b>c</b></color><size=20>d</size>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, U"a");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, U"b");
    EXPECT_EQ(runs[1].color->r, 1.0f);
    EXPECT_TRUE(runs[2].bold);
    // The bold run sits inside the colour tag and must keep its red, so its colour is set and has
    // no green.
    EXPECT_EQ(runs[2].color->g, 0.0f);
    EXPECT_EQ(runs[3].size, 20.0f);
    // An unclosed tag and an unknown one stay as text.
    EXPECT_EQ(RichText::Strip("<color=lime>x"), U"<color=lime>x");
    EXPECT_EQ(RichText::Strip("<u>x</u>"), U"<u>x</u>");
    EXPECT_EQ(RichText::Strip("Привет <b>мир</b>"), U"Привет мир");
    const auto c = RichText::ParseColor("#FF000080");
    ASSERT_TRUE(c);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(c->a, 128 / 255.0f, 1e-4f);
}

TEST_F(Ui, AnchorsFollowScreenAndHorizontalGroupLaysOutActiveChildren) {
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(root->GetComponent<RectTransform>()->rect().width, float(Canvas::screenWidth()));
    RectTransform* row = Child("Row", root->transform(), Vector2(300, 50));
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding = {5, 5, 0, 0};
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    RectTransform* a = Child("A", row, Vector2(0, 0));
    a->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    RectTransform* hidden = Child("Hidden", row, Vector2(0, 0));
    hidden->gameObject()->SetActive(false);
    RectTransform* b = Child("B", row, Vector2(0, 0));
    b->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(50);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(a->rect().width, 100);
    EXPECT_FLOAT_EQ(b->rect().width, 50);
    // Left edges relative to the row's left edge: padding, then A's width and the spacing.
    const float rowLeft = row->GetWorldCorners()[0].x;
    EXPECT_FLOAT_EQ(a->GetWorldCorners()[0].x - rowLeft, 5);
    EXPECT_FLOAT_EQ(b->GetWorldCorners()[0].x - rowLeft, 115);
    // Stretched child follows a parent resize.
    RectTransform* fill = Child("Fill", root->transform(), Vector2(0, 0));
    fill->Stretch();
    // No canvas update comes between Stretch and this read, so the width has to follow from the
    // parent straight away.
    EXPECT_FLOAT_EQ(fill->rect().width, root->GetComponent<RectTransform>()->rect().width);
}

TEST_F(Ui, ClickDragThresholdAndDropBeforeEndDrag) {
    // Writes to a log owned by the test body, so the pointer must be set before an event arrives.
    // Recorder and DropTarget share one log, which is what makes their relative order visible.
    struct Recorder : UIBehaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
        std::vector<std::string>* log;
        void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
        void OnDrag(PointerEventData&) override { log->push_back("drag"); }
        void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
    };
    struct DropTarget : UIBehaviour, IDropHandler {
        std::vector<std::string>* log;
        void OnDrop(PointerEventData&) override { log->push_back("drop"); }
    };
    std::vector<std::string> log;
    RectTransform* list = Child("List", root->transform(), Vector2(400, 400));
    list->gameObject()->AddComponent<Image>();
    list->gameObject()->AddComponent<Recorder>()->log = &log;
    list->gameObject()->AddComponent<DropTarget>()->log = &log;
    // The button sits inside the list and covers its centre. A press there lands on the button,
    // while a drag that starts there is reported to the handlers on the list.
    RectTransform* btnRt = Child("Button", list, Vector2(100, 40));
    btnRt->gameObject()->AddComponent<Image>();
    auto* button = btnRt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Canvas::ForceUpdateCanvases();
    const Vector2 centre(Canvas::screenWidth() / 2.0f, Canvas::screenHeight() / 2.0f);

    events->FeedPointer(0, centre, true);
    events->FeedPointer(0, centre + Vector2(3, 0), true); // under the threshold
    events->FeedPointer(0, centre + Vector2(3, 0), false);
    // One call works through the whole press, move and release. The 3-pixel move stays a click and
    // leaves the drag log empty.
    events->Process();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());

    events->FeedPointer(0, centre, true);
    // The button is 100 wide, so 30 pixels from its centre is still over it. The release would
    // count as a click if the drag had not cancelled it.
    events->FeedPointer(0, centre + Vector2(30, 0), true);
    events->FeedPointer(0, centre + Vector2(30, 0), false);
    events->Process();
    EXPECT_EQ(clicks, 1) << "a drag that started on the button cancels its click";
    // The list is both drag source and drop target. The drop has to come before the end, so a
    // target can act while the drag is still in progress.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag", "drop", "end"}));
}

TEST_F(Ui, ToggleGroupKeepsOneOn) {
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* t = Child("T", root->transform(), Vector2(10, 10))->gameObject()->AddComponent<Toggle>();
        // The toggle joins its group before being switched on, so the rule of one on at a time
        // applies from the first change.
        t->SetGroup(group);
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn()) << "switching off the last one is refused";
    // Lifts the refusal just checked: the same call now leaves the group with none on.
    group->allowSwitchOff = true;
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    // One toggle is switched on again so that SetAllTogglesOff has something to clear.
    toggles[2]->SetIsOn(true);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace
