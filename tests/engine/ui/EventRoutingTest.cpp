/*
 * Checks which object a touch reaches and which handlers hear of it. The tests build rectangles on
 * the fixture's canvas or on world-space ones, step a frame, and then either ask the event system
 * for its hits or play a tap or swipe and look at what the handlers recorded. Hits come topmost
 * first; an event goes to the first hit and climbs from there through its parents to a handler.
 * The order depends on camera, canvas sorting and hierarchy, and later tests set these against
 * each other.
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

// Writes each event it receives to a log owned by the test, so the order of calls can be compared
// as one list. Both log and tag are set after AddComponent; log must be set before the first
// event, because Add uses it unchecked.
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

// Handles clicks and nothing else, so presses and drags pass it by. The counter belongs to the
// test and must be set before the first tap.
struct ClickOnly : UIBehaviour, IPointerClickHandler {
    int* count = nullptr;
    void OnPointerClick(PointerEventData&) override { ++*count; }
};

TEST_F(UiTest, EventsBubbleToTheNearestHandlerAndReachEveryHandlerThere) {
    RectTransform* panel = Rect("Panel", nullptr, Vector2(400, 400), true);
    // Separate counters show that both components on the panel are called, and each only once.
    int first = 0, second = 0;
    panel->gameObject()->AddComponent<ClickOnly>()->count = &first;
    panel->gameObject()->AddComponent<ClickOnly>()->count = &second;
    RectTransform* icon = Rect("Icon", panel, Vector2(50, 50), true); // no handler of its own
    StepFrames(1);
    // The icon is the topmost hit but has no handler, so the click climbs to its parent, the
    // panel.
    Tap(Centre(icon));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(UiTest, HitTestsHonourOrderTargetsGroupsAndActivity) {
    RectTransform* back = Rect("Back", nullptr, Vector2(300, 300), true);
    // Both rectangles share a centre, so p lies in each and only the order of siblings decides
    // which comes first.
    RectTransform* front = Rect("Front", nullptr, Vector2(100, 100), true);
    StepFrames(1);
    const Vector2 p = Centre(front);
    auto hits = events->RaycastAll(p);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.get(), front->gameObject()) << "the later sibling is on top";

    // Each switch is undone before the next is tried, so every check has a single cause. No frame
    // is stepped in between: the next raycast must already see the change.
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
    // The wide item reaches 300 units to each side and the mask only 50, so a point 200 units out
    // lies on the item but beyond the mask. The scale factor turns canvas units into screen
    // pixels.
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
    // The button takes clicks but no drags, so a press on it stays with the button while a drag
    // climbs to the list behind it.
    button->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    StepFrames(1);
    const Vector2 c = Centre(button);
    const float threshold = float(events->pixelDragThreshold);

    Swipe({c, c + Vector2(threshold * 0.5f, 0)});
    EXPECT_EQ(clicks, 1) << "movement under the threshold still clicks";
    // The recorder handles presses and clicks as well; the empty log shows that the button, as the
    // nearest handler, kept them from the list.
    EXPECT_TRUE(log.empty());

    // The first move stays under the threshold and the second passes it, which starts the drag and
    // gives one drag event.
    Swipe({c, c + Vector2(threshold * 0.5f, 0), c + Vector2(threshold * 3, 0)});
    EXPECT_EQ(clicks, 1) << "the drag went to the list and cancelled the click";
    // The list is both the dragged object and the one under the finger at release, so it gets the
    // drop as well. The drop comes before the end of the drag, so a drop handler can act before
    // the dragged object cleans up.
    EXPECT_EQ(log, (std::vector<std::string>{"list.begin", "list.drag", "list.drop", "list.end"}));
    // The pointer lets go of the dragged object once the gesture is over.
    EXPECT_EQ(events->pointerData(0)->pointerDrag.get(), nullptr);
}

TEST_F(UiTest, DragDeltasArePixelsAndTheDraggedObjectIsKnown) {
    struct Dragger : UIBehaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
        std::vector<Vector2> deltas;
        GameObject* dragged = nullptr;
        // The object is noted at the start, since pointerDrag is empty again once the swipe has
        // ended.
        void OnBeginDrag(PointerEventData& e) override { dragged = e.pointerDrag.get(); }
        void OnDrag(PointerEventData& e) override { deltas.push_back(e.delta); }
        void OnEndDrag(PointerEventData&) override {}
    };
    RectTransform* card = Rect("Card", nullptr, Vector2(300, 300), true);
    auto* d = card->gameObject()->AddComponent<Dragger>();
    StepFrames(1);
    const Vector2 c = Centre(card);
    // Each delta is the step from the previous point, not the distance from the press: the last
    // one is (0, 35), not (20, 35). The first step passes the threshold and is still reported in
    // full.
    Swipe({c, c + Vector2(20, 0), c + Vector2(20, 35)});
    EXPECT_EQ(d->dragged, card->gameObject());
    ASSERT_EQ(d->deltas.size(), 2u);
    EXPECT_EQ(d->deltas[0], Vector2(20, 0));
    EXPECT_EQ(d->deltas[1], Vector2(0, 35));
}

TEST_F(UiTest, PointerOverGameObjectFollowsTheFinger) {
    RectTransform* panel = Rect("Panel", nullptr, Vector2(300, 300), true);
    StepFrames(1);
    // Touches are sent by hand here, since a tap would lift the finger before the question can be
    // asked.
    Input::TouchDown(0, Centre(panel));
    StepFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    Input::TouchMove(0, Vector2(2, 2));
    StepFrames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    // The finger is lifted and a frame is run, so that no touch is left down when the test ends.
    Input::TouchUp(0, Vector2(2, 2));
    StepFrames(1);
}

} // namespace

namespace {

TEST_F(UiTest, NestedCanvasWithSortingOrderIsHitFirst) {
    RectTransform* popupRoot = Rect("Popup", nullptr, Vector2(300, 300));
    auto* nested = popupRoot->gameObject()->AddComponent<Canvas>();
    // With its own sorting, the nested canvas is ordered by its sortingOrder of 10 and no longer
    // by its place among its siblings.
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    popupRoot->gameObject()->AddComponent<GraphicRaycaster>();
    RectTransform* popupImage = Rect("PopupImage", popupRoot, Vector2(300, 300), true);
    // Drawn later in the hierarchy, but below the popup's canvas.
    RectTransform* later = Rect("Later", nullptr, Vector2(300, 300), true);
    StepFrames(1);
    const auto hits = events->RaycastAll(Centre(popupImage));
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.get(), popupImage->gameObject());
    EXPECT_EQ(hits[1].gameObject.get(), later->gameObject());
}

// A popup on the overlay stands over a map drawn on a world-space canvas: however deep the map's
// tile sits in its own hierarchy, the tap belongs to the popup's shade.
TEST_F(UiTest, OverlayShadeHoldsTheTapOverAWorldSpaceMap) {
    GameObject* camGo = GameObject::Create("Map Camera");
    auto* cam = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition(Vector3(0, 0, -10));
    GameObject* mapGo = GameObject::Create("Map");
    auto* mapRt = mapGo->AddComponent<RectTransform>();
    auto* map = mapGo->AddComponent<Canvas>();
    map->renderMode = RenderMode::WorldSpace;
    map->worldCamera = cam;
    mapGo->AddComponent<GraphicRaycaster>();
    // 1000 units at a scale of 0.01 make a map 10 world units wide, centred in front of the camera
    // at z = -10.
    mapRt->SetSizeDelta(Vector2(1000, 1000));
    mapRt->SetPosition(Vector3(0, 0, 0));
    mapRt->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    Transform* parent = mapRt;
    // Every pass puts a group inside the last one, so the tile ends up seven levels below the map.
    // Six groups, the tile and the shade make the eight hits expected below.
    for (int i = 0; i < 6; ++i) parent = Rect("Group", parent, Vector2(1000, 1000), true);
    RectTransform* tile = Rect("Tile", parent, Vector2(200, 200), true);
    int tileTaps = 0;
    tile->gameObject()->AddComponent<ClickOnly>()->count = &tileTaps;

    RectTransform* shade = Rect("Shade", nullptr, Vector2(0, 0), true);
    shade->Stretch();
    StepFrames(1);
    const Vector2 centre(float(Screen::width) / 2, float(Screen::height) / 2);
    const auto hits = events->RaycastAll(centre);
    ASSERT_EQ(hits.size(), 8u) << "the shade and the map's seven graphics";
    EXPECT_EQ(hits[0].gameObject.get(), shade->gameObject());
    EXPECT_EQ(hits[1].gameObject.get(), tile->gameObject()) << "then the map, deepest first";
    // The shade has no click handler, yet the tap ends there: an event climbs through the parents
    // of the topmost hit and does not fall through to the next hit.
    Tap(centre);
    EXPECT_EQ(tileTaps, 0);

    shade->gameObject()->SetActive(false);
    StepFrames(1);
    Tap(centre);
    EXPECT_EQ(tileTaps, 1) << "without the popup the map takes the tap";
}

// Of two world-space canvases seen through two cameras, the later camera draws its canvas on top:
// that canvas takes the tap, whatever the canvases' own sorting orders say.
TEST_F(UiTest, TheLaterCameraDrawsOnTopAndTakesTheTap) {
    // Builds a camera and a world-space canvas seen through it. Both plates lie in the same place
    // at the same size, so only camera depth, sorting order and order of creation tell them apart.
    auto plate = [&](const char* name, float cameraDepth, int sortingOrder, int* taps) {
        GameObject* camGo = GameObject::Create(name);
        auto* cam = camGo->AddComponent<Camera>();
        cam->depth = cameraDepth;
        camGo->transform()->SetPosition(Vector3(0, 0, -10));
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        auto* world = go->AddComponent<Canvas>();
        world->renderMode = RenderMode::WorldSpace;
        world->worldCamera = cam;
        world->sortingOrder = sortingOrder;
        go->AddComponent<GraphicRaycaster>();
        rt->SetSizeDelta(Vector2(1000, 1000));
        rt->SetPosition(Vector3(0, 0, 0)); // added as an overlay, the canvas was moved to the screen's centre
        rt->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
        Rect(name, rt, Vector2(1000, 1000), true)->gameObject()->AddComponent<ClickOnly>()->count = taps;
    };
    int over = 0, under = 0;
    plate("Over", 2, 0, &over);
    // This plate is created later and has the higher sorting order, so it would win on either
    // count; only its lower camera depth puts it underneath.
    plate("Under", 1, 5, &under);
    StepFrames(1);
    Tap(Vector2(float(Screen::width) / 2, float(Screen::height) / 2));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
}

TEST_F(UiTest, CameraCanvasHitsThroughItsCamera) {
    GameObject* camGo = GameObject::Create("UI Camera");
    auto* cam = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition(Vector3(0, 0, -50));
    // The fixture's canvas is switched from overlay to a plane 10 units in front of the camera:
    // -50 + 10 gives the z of -40 checked below.
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    RectTransform* button = Rect("Button", nullptr, Vector2(200, 100), true);
    // Anchors and pivot all sit at the bottom-right, so the button's own corner lies exactly in
    // that corner of the screen.
    button->SetAnchors(Vector2(1, 0), Vector2(1, 0));
    button->SetPivot(Vector2(1, 0));
    StepFrames(1);
    EXPECT_NEAR(root->transform()->position().z, -40, 1e-3f) << "placed in front of the camera";
    // The bottom-right corner of the screen, through the camera.
    const Vector2 screenPoint(float(Screen::width) - 5, 5);
    // Screen y counts up from the bottom, so the point is 5 pixels inside the corner; the check in
    // the opposite corner must find nothing.
    const auto hits = events->RaycastAll(screenPoint);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject.get(), button->gameObject());
    EXPECT_TRUE(events->RaycastAll(Vector2(5, float(Screen::height) - 5)).empty());
    // World corners run clockwise from the bottom-left, so index 3 is the bottom-right one.
    // Projecting it back must give the screen's corner, which tests the reverse of the raycast's
    // conversion.
    const Vector2 back = RectTransformUtility::WorldToScreenPoint(cam, button->GetWorldCorners()[3]);
    EXPECT_NEAR(back.x, float(Screen::width), 0.5f);
    EXPECT_NEAR(back.y, 0, 0.5f);
}

} // namespace
