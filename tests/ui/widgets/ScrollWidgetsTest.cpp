/*
 * Checks five scroll add-ons against a real ScrollRect: a wheel, a page picker, two snapping rows
 * and a whole-unit rounder. A test builds a view with MakeScroll, moves the content or calls the
 * drag handlers by hand, then steps frames until the component rests and compares the position
 * with the expected stop. Loops that wait have a frame limit, so a component that never settles
 * fails a check instead of hanging. The order of drag calls matters, because a release is judged
 * by the speed, the duration or the pointer movement that came before it.
 */
#include "WidgetsFixture.h"

#include "game/ui/DescreetScroll.h"
#include "game/ui/ScrollRectSnap.h"
#include "game/ui/ScrollSnap.h"
#include "game/ui/ScrollWheel.h"
#include "game/ui/ScrollWheelItem.h"
#include "game/ui/ScrollWheelPicker.h"
#include "game/ui/ScrollWheelPickerItem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace Grimward {
namespace {

// A scroll view of `viewSize` centred on the screen with a content rectangle of `contentSize`.
class ScrollTest : public WidgetsTest {
protected:
    // Anchor and pivot of the content lie together on the edge where the row begins, left for a
    // horizontal view and top for a vertical one, so a zero anchored position shows the start.
    // Each call overwrites scroll and content but leaves the earlier view in the scene, which is
    // why looping tests switch the old one off.
    ScrollRect* MakeScroll(Vector2 viewSize, Vector2 contentSize, bool horizontal) {
        RectTransform* view = MakeRect("View", nullptr, viewSize);
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect("Content", view, contentSize);
        if (horizontal) {
            content->SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
            content->SetPivot(Vector2(0, 0.5f));
        } else {
            content->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
            content->SetPivot(Vector2(0.5f, 1));
        }
        scroll->content = content;
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        return scroll;
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

// --- wheel ------------------------------------------------------------------------------------------

class ScrollWheelTest : public ScrollTest {
protected:
    void Build(int count) {
        BuildScope scope;
        // The content is 2500 high in a view of 500, which leaves 2000 units of travel. Five items
        // divide it into four steps of 0.25, or 500 units each. The item rectangles are not laid
        // out, since the positions follow from the item count.
        MakeScroll(Vector2(300, 500), Vector2(300, 2500), false);
        wheel = scroll->gameObject()->AddComponent<ScrollWheel>();
        std::vector<Ref<ScrollWheelItem>> list;
        for (int i = 0; i < count; ++i) {
            RectTransform* rt = MakeRect("Item", content, Vector2(300, 100));
            auto* item = rt->gameObject()->AddComponent<ScrollWheelItem>();
            item->targetGraphic = rt->gameObject()->AddComponent<Image>();
            item->defaultColor = Color(0.5f, 0.5f, 0.5f, 1);
            item->selectedColor = Color(1, 1, 0, 1);
            list.push_back(item);
        }
        wheel->SetItems(list);
        // Collects position indices, not array indices, in the order they are reported.
        wheel->onSelectionChanged().Add([this](int p) { reported.push_back(p); });
    }

    // Takes the array index, which counts from the top, while wheel positions count from the
    // bottom. With 5 items, array index 1 is position 4 - 1 = 3.
    ScrollWheelItem* item(int i) const { return wheel->items()[size_t(i)].get(); }

    void StepUntilStationary(int limit = 600) {
        for (int i = 0; i < limit && wheel->state != ScrollWheelState::Stationary; ++i) StepFrames(1);
    }

    ScrollWheel* wheel = nullptr;
    std::vector<int> reported;
    PointerEventData pointer;
};

TEST_F(ScrollWheelTest, PositionsRunBottomUpAndTheLowerIndexWinsATie) {
    Build(5);
    EXPECT_EQ(wheel->itemPositions(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    struct Case {
        float at;
        int arrayIndex;
    };
    // 0.125 is halfway between the positions 0 and 0.25. The tie goes to position 0, which is
    // array index 4. 0.126 is nearer to 0.25, so it gives position 1 and array index 3.
    const Case cases[] = {{0.125f, 4}, {0.126f, 3}, {1, 0}, {0.9f, 0}, {0.5f, 2}, {0.3f, 3}};
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.at);
        EXPECT_EQ(wheel->GetSelectedItemIndex(), c.arrayIndex) << c.at;
        EXPECT_EQ(wheel->GetSelectedItem(), item(c.arrayIndex)->gameObject());
    }
    // A single item leaves no gap to divide the range by, so its position is plain 0.
    Build(1);
    EXPECT_EQ(wheel->itemPositions(), (std::vector<float>{0}));
}

TEST_F(ScrollWheelTest, ImmediateScrollIsOnTheItemAndRestsNextFrame) {
    Build(5);
    wheel->ScrollToItem(item(1), true); // second from the top: position 3
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    // The content has already jumped, but the wheel needs a frame to notice that it has arrived
    // and come to rest.
    EXPECT_EQ(wheel->state, ScrollWheelState::Lerping);
    StepFrames(1);
    EXPECT_EQ(wheel->state, ScrollWheelState::Stationary);
    ASSERT_FALSE(reported.empty());
    // Only the last report is compared, because start-up may have reported a selection too.
    EXPECT_EQ(reported.back(), 3) << "the event carries the position index";
    // The selected item glides to its colour in a quarter of a second of real time.
    StepSeconds(0.3);
    EXPECT_EQ(item(1)->targetGraphic->color, item(1)->selectedColor);
    EXPECT_EQ(item(0)->targetGraphic->color, Color(1, 1, 1, 1)) << "never selected, never coloured";
}

TEST_F(ScrollWheelTest, TapGlidesToTheItemAndMovesTheSelection) {
    Build(5);
    // The integer form takes a position index, so 4 means 1.0 at the top. The selection then has
    // to travel down to 0.25.
    wheel->ScrollToItem(4, true); // the top item
    StepFrames(2);
    // Array index 3 of 5 is position 4 - 3 = 1, which lies at 0.25.
    item(3)->OnTap();
    EXPECT_EQ(wheel->targetItem(), 1);
    StepUntilStationary();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3f);
    EXPECT_EQ(reported.back(), 1);
    StepSeconds(0.3);
    EXPECT_EQ(item(3)->targetGraphic->color, item(3)->selectedColor);
    EXPECT_EQ(item(0)->targetGraphic->color, item(0)->defaultColor) << "deselected on the way";
}

TEST_F(ScrollWheelTest, FlingCoastsUntilSlowThenGlidesToTheNearestItem) {
    Build(5);
    wheel->ScrollToItem(2, true);
    StepFrames(2);
    wheel->OnDrag(pointer);
    EXPECT_EQ(wheel->state, ScrollWheelState::Dragging);
    // Fast enough for the wheel to coast after the release; the second half of the test releases
    // at zero speed and skips that phase.
    scroll->SetVelocity(Vector2(0, 500));
    wheel->OnEndDrag(pointer);
    EXPECT_EQ(wheel->state, ScrollWheelState::Running);
    int frames = 0;
    while (wheel->state == ScrollWheelState::Running && frames < 300) {
        // The bound is 200 * 0.135 = 27. A speed below it must not be seen while the wheel is
        // still running; the check comes before the step, so it reads what the last frame left.
        EXPECT_GE(std::abs(scroll->velocity().y), 200.0f * 0.135f) << "still coasting";
        StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(wheel->state, ScrollWheelState::Lerping);
    EXPECT_EQ(scroll->velocity().y, 0) << "the scroll view is stopped for the glide";
    StepUntilStationary();
    const float at = scroll->verticalNormalizedPosition();
    // How far the fling carries depends on its slowdown, so the wheel is asked for its target and
    // the content only has to rest on that position.
    EXPECT_NEAR(at, wheel->itemPositions()[size_t(wheel->targetItem())], 1e-3f);
    EXPECT_LT(at, 0.5f) << "content moving up shows lower items";

    // A release without speed glides at once.
    wheel->OnDrag(pointer);
    scroll->StopMovement();
    wheel->OnEndDrag(pointer);
    EXPECT_EQ(wheel->state, ScrollWheelState::Lerping);
}

TEST_F(ScrollWheelTest, EmptyWheelSelectsNothing) {
    Build(0);
    EXPECT_TRUE(wheel->itemPositions().empty());
    EXPECT_EQ(wheel->GetSelectedItemIndex(), -1);
    EXPECT_EQ(wheel->GetSelectedItem(), nullptr);
    // With no positions to aim at, neither the scroll nor the release may pick an item or raise an
    // event.
    wheel->ScrollToItem(0, true);
    wheel->OnEndDrag(pointer);
    StepFrames(5);
    EXPECT_TRUE(reported.empty());
    // A count without items: positions but nothing to colour.
    wheel->SetItemsCount(3);
    // Put back by hand so that the wheel selects afresh with the new count. Nothing had been
    // reported until here, so the report that follows comes from this restart.
    wheel->state = ScrollWheelState::Init;
    StepFrames(2);
    EXPECT_FALSE(reported.empty());
    EXPECT_EQ(wheel->GetSelectedItem(), nullptr);
}

// --- picker -----------------------------------------------------------------------------------------

class PickerTest : public ScrollTest {
protected:
    // Each page is as long as the view along the scroll axis, 600 units, so one page fills it. The
    // items vector is appended to, so it must be cleared before a second Build, or stale items
    // would be tied to the new picker and shift the indices.
    void Build(bool horizontal, int pages = 3) {
        BuildScope scope;
        if (horizontal)
            MakeScroll(Vector2(600, 300), Vector2(600.0f * float(pages), 300), true);
        else
            MakeScroll(Vector2(300, 600), Vector2(300, 600.0f * float(pages)), false);
        // Without inertia the content moves only by the simulated drag and the picker's own glide.
        scroll->inertia = false;
        for (int i = 0; i < pages; ++i) {
            RectTransform* rt = MakeRect("Page", content, Vector2(600, 300));
            rt->gameObject()->AddComponent<Image>();
            rt->gameObject()->AddComponent<Button>();
            auto* item = rt->gameObject()->AddComponent<ScrollWheelPickerItem>();
            item->targetGraphic = rt->gameObject()->GetComponent<Image>();
            item->selectedColor = Color(0, 1, 0, 1);
            item->defaultColor = Color(0.3f, 0.3f, 0.3f, 1);
            items.push_back(item);
        }
        picker = scroll->gameObject()->AddComponent<ScrollWheelPicker>();
        picker->horizontal = horizontal;
        // The link lets a tap on an item reach the picker and change the page.
        for (auto* item : items) item->scrollSnap = picker;
    }

    // Drags the content by `delta` (local units) over `seconds` of game time and releases.
    void Swipe(Vector3 delta, double seconds) {
        picker->OnBeginDrag(pointer);
        picker->OnDrag(pointer);
        // The content is moved directly, in place of a real drag. The time stepped afterwards lies
        // between begin and end, so it counts as the length of the swipe.
        content->SetLocalPosition(content->localPosition() + delta);
        StepSeconds(seconds);
        picker->OnDrag(pointer);
        picker->OnEndDrag(pointer);
    }

    void StepUntilArrived() {
        for (int i = 0; i < 300 && picker->gliding(); ++i) StepFrames(1);
    }

    std::vector<ScrollWheelPickerItem*> items;
    ScrollWheelPicker* picker = nullptr;
    PointerEventData pointer;
};

TEST_F(PickerTest, BuildsPagesAndStartsOnTheSecond) {
    Build(true);
    std::vector<int> reported;
    picker->onSelectionChanged.Add([&](int p) { reported.push_back(p); });
    ASSERT_EQ(picker->pageCount(), 3);
    // The positions are those of the content, not of the pages. A later page is shown by moving
    // the content left, so x falls by 600 from one to the next.
    EXPECT_NEAR(picker->positions()[0].x - picker->positions()[1].x, 600, 1e-3f) << "page 0 is leftmost";
    EXPECT_NEAR(picker->positions()[1].x - picker->positions()[2].x, 600, 1e-3f);
    EXPECT_EQ(picker->GetPage(), 1);
    EXPECT_EQ(picker->GetSelectedObject(), items[1]->gameObject());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items[size_t(i)]->id, i);
    StepSeconds(0.4);
    // The first report comes before the items listen; they colour from the next change on.
    EXPECT_FALSE(items[1]->selected);
    EXPECT_EQ(items[0]->targetGraphic->color, items[0]->defaultColor);
    // Setting the current page again still raises the event, which is what the items need to take
    // their colours.
    picker->SetPage(1, true);
    StepSeconds(0.4);
    EXPECT_TRUE(items[1]->selected);
    EXPECT_EQ(items[1]->targetGraphic->color, items[1]->selectedColor);

    // A tap jumps to the item's page; out-of-range pages are ignored.
    items[2]->OnTap();
    EXPECT_EQ(picker->GetPage(), 2);
    // The 1 comes from the repeated SetPage and the 2 from the tap; the start-up report was sent
    // before this listener was added.
    EXPECT_EQ(reported, (std::vector<int>{1, 2}));
    picker->SetPage(3, false);
    picker->SetPage(-1, true);
    EXPECT_EQ(picker->GetPage(), 2);
    EXPECT_EQ(reported.size(), 2u);
    StepSeconds(0.4);
    EXPECT_FALSE(items[1]->selected);
    EXPECT_EQ(items[1]->targetGraphic->color, items[1]->defaultColor);
}

TEST_F(PickerTest, FastShortSwipeTurnsOnePageSlowDragSettlesOnTheNearest) {
    struct Case {
        bool horizontal;
        int startPage;
        float delta;    // along the axis
        double seconds; // duration of the drag
        int page;       // where it settles
    };
    // Pages are 600 apart. After a move of -150 from page 1 the content is 150 from page 1 and 450
    // from page 2, so only the quick-swipe rule can lead to page 2. After -400 it is 400 from page
    // 1 and 200 from page 2, so the nearest rule alone turns the page. The vertical cases have the
    // opposite sign because content moves up to show later pages.
    const Case cases[] = {
        {true, 1, -150, 0.3, 2},  // quick swipe left: next page although page 1 is nearer
        {true, 1, -150, 1.0, 1},  // too slow: back to the nearest
        {true, 1, 150, 0.3, 0},   // quick swipe right
        {true, 1, -50, 0.3, 1},   // too short
        {true, 1, -400, 1.0, 2},  // slow and far: the nearest is the next page
        {false, 1, -150, 0.3, 0}, // vertical: content moved down goes to the page above
        {false, 1, 150, 0.3, 2},  // vertical: content moved up shows the page below
    };
    for (const auto& c : cases) {
        Build(c.horizontal);
        picker->SetPage(c.startPage, true);
        const Vector3 delta = c.horizontal ? Vector3(c.delta, 0, 0) : Vector3(0, c.delta, 0);
        Swipe(delta, c.seconds);
        StepUntilArrived();
        EXPECT_EQ(picker->GetPage(), c.page) << c.horizontal << " " << c.delta << " in " << c.seconds;
        EXPECT_LT(Vector3::Distance(content->localPosition(), picker->positions()[size_t(c.page)]), 1e-3f);
        // The next case builds a new view, so this one is switched off and its items are dropped.
        scroll->gameObject()->SetActive(false);
        items.clear();
    }
}

TEST_F(PickerTest, FastSwipePastTheLastPageLeavesTheContentWhereItWas) {
    Build(true);
    scroll->movementType = ScrollRect::MovementType::Unrestricted; // no elastic pull of its own
    picker->SetPage(2, true);
    Swipe(Vector3(-150, 0, 0), 0.3);
    // Page 2 is the last of three, so the swipe has no page to turn to. The content then rests 150
    // units past it, and no glide begins.
    const Vector3 left = content->localPosition();
    StepSeconds(0.5);
    EXPECT_FALSE(picker->gliding());
    EXPECT_EQ(content->localPosition(), left);
}

TEST_F(PickerTest, GlideMovesOnGameTime) {
    Build(true);
    picker->SetPage(0, false);
    Time::timeScale = 0;
    // Half a second of frames passes with game time stopped, so the glide must not have finished.
    StepSeconds(0.5);
    EXPECT_TRUE(picker->gliding());
    Time::timeScale = 1;
    StepSeconds(2);
    EXPECT_FALSE(picker->gliding());
    // Compared exactly: the glide ends on the page position itself and not merely close to it.
    EXPECT_EQ(content->localPosition(), picker->positions()[0]);
}

// --- snapping rows ----------------------------------------------------------------------------------

TEST_F(ScrollTest, ScrollRectSnapGoesToTheNearestScreenOrOneFurtherWhenFlicked) {
    struct Case {
        float releasedAt;
        float pointerMove; // pixels since the last drag event
        int screen;
    };
    // Four screens lie at 0, 0.333, 0.667 and 1, so 0.4 is nearest to screen 1. A pointer move of
    // -5 goes one further to 2 and +5 goes back to 0, while -2 is too small to count as a flick.
    // At 0.95 and 0.05 the nearest screen is already the last or the first, so the flick cannot go
    // beyond it.
    const Case cases[] = {
        {0.4f, -5, 2}, {0.4f, 0, 1}, {0.4f, 5, 0}, {0.4f, -2, 1}, {0.95f, -5, 3}, {0.05f, 5, 0},
    };
    for (const auto& c : cases) {
        MakeScroll(Vector2(500, 300), Vector2(2000, 300), true);
        auto* snap = scroll->gameObject()->AddComponent<ScrollRectSnap>();
        snap->screens = 4;
        StepFrames(1);
        EXPECT_FALSE(scroll->inertia);
        EXPECT_EQ(snap->points, (std::vector<float>{0, 1 / 3.0f, 2 / 3.0f, 1}));
        // The snap's drag handlers take no event data, so the pointer position is supplied through
        // the input layer and stepped in before the drag begins.
        Input::InjectMousePosition(Vector2(500, 300));
        StepFrames(1);
        snap->InitialDrag();
        snap->OnDrag();
        scroll->SetHorizontalNormalizedPosition(c.releasedAt);
        // No OnDrag follows this move, so DragEnd sees the whole pointerMove as the distance since
        // the last drag event.
        Input::InjectMousePosition(Vector2(500 + c.pointerMove, 300));
        StepFrames(1);
        snap->DragEnd();
        EXPECT_EQ(snap->currentScreen, c.screen) << c.releasedAt << " " << c.pointerMove;
        for (int i = 0; i < 300 && snap->LerpH; ++i) StepFrames(1);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), snap->points[size_t(c.screen)], 1e-3f);
        scroll->gameObject()->SetActive(false);
    }
}

TEST_F(ScrollTest, ScrollRectSnapStartsOnItsStartScreenAndIgnoresBadTargets) {
    MakeScroll(Vector2(500, 300), Vector2(2000, 300), true);
    auto* snap = scroll->gameObject()->AddComponent<ScrollRectSnap>();
    snap->screens = 3;
    snap->StartScreen = 2;
    StepFrames(1);
    for (int i = 0; i < 900 && snap->LerpH; ++i) StepFrames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3f);
    // Valid screens are 0 to 2, so this request is dropped and the row stays on its last screen.
    snap->GoToScreen(3);
    EXPECT_EQ(snap->currentScreen, 2);
    snap->GoToScreen(0);
    for (int i = 0; i < 900 && snap->LerpH; ++i) StepFrames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3f);
}

class ScrollSnapTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        BuildScope scope;
        // The view sits right of the screen centre; the centre marker is its child, the buttons
        // the row's children: three different parents.
        MakeScroll(Vector2(600, 200), Vector2(1500, 200), true);
        // The offset makes view coordinates differ from screen coordinates by 200, so a distance
        // that mixed the two would choose the wrong button or stop in the wrong place.
        scroll->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(200, 0));
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        // With the content anchored at the view's centre, button i is centred when the content's x
        // is -300 * i.
        content->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        content->SetPivot(Vector2(0.5f, 0.5f));
        RectTransform* centre = MakeRect("Centre", scroll->transform(), Vector2(10, 10));
        snap = scroll->gameObject()->AddComponent<ScrollSnap>();
        snap->ScrollPanel = content;
        snap->_center = centre;
        snap->_RectPanel = scroll;
        for (int i = 0; i < 5; ++i) {
            RectTransform* b = MakeRect("Button", content, Vector2(200, 200));
            b->SetAnchoredPosition(Vector2(300.0f * float(i), 0));
            snap->_Bttn.push_back(b);
        }
        // The snap learns of scrolling through this event, so it has to be wired up by hand here.
        scroll->onValueChanged.Add(snap, &ScrollSnap::Onvaluechange);
    }

    ScrollSnap* snap = nullptr;
};

TEST_F(ScrollSnapTest, SettlesWithTheNearestButtonCentredAndEnlarged) {
    // Button 2 is centred at -600, 50 away, and button 3 at -900, 250 away, so the row should
    // settle on button 2.
    content->SetAnchoredPosition(Vector2(-650, 0));
    StepSeconds(4);
    EXPECT_EQ(snap->bttnDistance, 300);
    EXPECT_EQ(snap->minButtonNum, 2);
    EXPECT_NEAR(content->anchoredPosition().x, -600, 0.5f);
    // Ranges instead of exact values: the centred button must be somewhat larger than its normal
    // size and the others shrunk to a little over four fifths.
    for (int i = 0; i < 5; ++i) {
        const float s = snap->_Bttn[size_t(i)]->localScale().x;
        if (i == 2) {
            EXPECT_GT(s, 1);
            EXPECT_LT(s, 1.1f);
        } else {
            EXPECT_LT(s, 0.85f);
            EXPECT_GT(s, 0.8f);
        }
    }
}

TEST_F(ScrollSnapTest, FastCoastingRowIsNotPulled) {
    content->SetAnchoredPosition(Vector2(-650, 0));
    StepFrames(1);
    scroll->SetVelocity(Vector2(400, 0));
    // Called by hand, because setting a velocity does not raise the scroll event. A speed of 400
    // marks the row as running, and 100 further down clears the mark.
    snap->Onvaluechange(Vector2(0, 0));
    EXPECT_TRUE(snap->isRunning);
    EXPECT_TRUE(snap->isEnable);
    const float coasting = content->anchoredPosition().x;
    // The row is off its stop for this whole second, so a pull would show as a change from the
    // stored x.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, coasting);
    scroll->SetVelocity(Vector2(100, 0));
    snap->Onvaluechange(Vector2(0, 0));
    EXPECT_FALSE(snap->isRunning);
    StepSeconds(3);
    EXPECT_NEAR(content->anchoredPosition().x, -600, 0.5f);
}

TEST_F(ScrollTest, DescreetScrollKeepsTheContentOnWholeUnits) {
    MakeScroll(Vector2(500, 500), Vector2(2000, 2000), true);
    scroll->vertical = true;
    // Unrestricted, so that the view does not pull the content back and disturb the rounded
    // position.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    auto* discrete = scroll->gameObject()->AddComponent<DescreetScroll>();
    StepFrames(1);
    // The test never sets rt; the component takes the content from its scroll view when it starts.
    EXPECT_EQ(discrete->rt.get(), content);
    content->SetAnchoredPosition(Vector2(12.7f, -3.2f));
    StepFrames(1);
    // Rounding goes down and not towards zero: 12.7 becomes 12, and -3.2 becomes -4 where
    // truncation would give -3.
    EXPECT_EQ(content->anchoredPosition(), Vector2(12, -4));
}

} // namespace
} // namespace Grimward
