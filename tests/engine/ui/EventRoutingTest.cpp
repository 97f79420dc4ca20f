#include "UiFixture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

struct Recorder : UIBehaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Add(const char* what) { log->push_back(tag + what); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }
};

struct ClickOnly : UIBehaviour, IPointerClickHandler {
    int* count = nullptr;
    void OnPointerClick(PointerEventData&) override { ++*count; }
};

TEST_F(UiTest, EventsBubbleToTheNearestHandlerAndReachEveryHandlerThere) {
    RectTransform* panel = Rect("Panel", nullptr, Vector2(400, 400), true);
    int first = 0, second = 0;
    panel->gameObject()->AddComponent<ClickOnly>()->count = &first;
    panel->gameObject()->AddComponent<ClickOnly>()->count = &second;
    RectTransform* icon = Rect("Icon", panel, Vector2(50, 50), true); // no handler of its own
    StepFrames(1);
    Tap(Centre(icon));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(UiTest, HitTestsHonourOrderTargetsGroupsAndActivity) {
    RectTransform* back = Rect("Back", nullptr, Vector2(300, 300), true);
    RectTransform* front = Rect("Front", nullptr, Vector2(100, 100), true);
    StepFrames(1);
    const Vector2 p = Centre(front);
    auto hits = events->RaycastAll(p);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.get(), front->gameObject()) << "the later sibling is on top";

    front->gameObject()->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events->RaycastAll(p).front().gameObject.get(), back->gameObject());
    front->gameObject()->GetComponent<Image>()->raycastTarget = true;

    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(events->RaycastAll(p).size(), 1u);
    group->blocksRaycasts = true;

    front->gameObject()->SetActive(false);
    EXPECT_EQ(events->RaycastAll(p).size(), 1u);
    EXPECT_TRUE(events->RaycastAll(Vector2(1, 1)).empty());

    // A mask hides hits outside its rectangle.
    RectTransform* viewport = Rect("Viewport", nullptr, Vector2(100, 100));
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* wide = Rect("Wide", viewport, Vector2(600, 50), true);
    const Vector2 outside = Centre(wide) + Vector2(200 * canvas->scaleFactor(), 0);
    for (const auto& h : events->RaycastAll(outside)) EXPECT_NE(h.gameObject.get(), wide->gameObject());
}

TEST_F(UiTest, DragThresholdClickCancelAndDropBeforeEndDrag) {
    std::vector<std::string> log;
    RectTransform* list = Rect("List", nullptr, Vector2(600, 600), true);
    auto* listRec = list->gameObject()->AddComponent<Recorder>();
    listRec->log = &log;
    listRec->tag = "list.";
    RectTransform* button = Rect("Button", list, Vector2(200, 80), true);
    int clicks = 0;
    button->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    StepFrames(1);
    const Vector2 c = Centre(button);
    const float threshold = float(events->pixelDragThreshold);

    Swipe({c, c + Vector2(threshold * 0.5f, 0)});
    EXPECT_EQ(clicks, 1) << "movement under the threshold still clicks";
    EXPECT_TRUE(log.empty());

    Swipe({c, c + Vector2(threshold * 0.5f, 0), c + Vector2(threshold * 3, 0)});
    EXPECT_EQ(clicks, 1) << "the drag went to the list and cancelled the click";
    EXPECT_EQ(log, (std::vector<std::string>{"list.begin", "list.drag", "list.drop", "list.end"}));
    EXPECT_EQ(events->pointerData(0)->pointerDrag.get(), nullptr);
}

TEST_F(UiTest, DragDeltasArePixelsAndTheDraggedObjectIsKnown) {
    struct Dragger : UIBehaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
        std::vector<Vector2> deltas;
        GameObject* dragged = nullptr;
        void OnBeginDrag(PointerEventData& e) override { dragged = e.pointerDrag.get(); }
        void OnDrag(PointerEventData& e) override { deltas.push_back(e.delta); }
        void OnEndDrag(PointerEventData&) override {}
    };
    RectTransform* card = Rect("Card", nullptr, Vector2(300, 300), true);
    auto* d = card->gameObject()->AddComponent<Dragger>();
    StepFrames(1);
    const Vector2 c = Centre(card);
    Swipe({c, c + Vector2(20, 0), c + Vector2(20, 35)});
    EXPECT_EQ(d->dragged, card->gameObject());
    ASSERT_EQ(d->deltas.size(), 2u);
    EXPECT_EQ(d->deltas[0], Vector2(20, 0));
    EXPECT_EQ(d->deltas[1], Vector2(0, 35));
}

TEST_F(UiTest, PointerOverGameObjectFollowsTheFinger) {
    RectTransform* panel = Rect("Panel", nullptr, Vector2(300, 300), true);
    StepFrames(1);
    Input::TouchDown(0, Centre(panel));
    StepFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    Input::TouchMove(0, Vector2(2, 2));
    StepFrames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    Input::TouchUp(0, Vector2(2, 2));
    StepFrames(1);
}

} // namespace
