/*
 * Turns touches, mouse movement and the wheel into pointer events on interface objects. Update
 * queues samples of the input state and Process replays them in order: each is hit-tested, the
 * topmost hit is stored in the pointer's data, and presses, hovering and drags follow from the
 * change since that pointer's last sample. Pointer state stays between frames, so a press lasts
 * until a sample with the pointer up arrives. Hit tests rank canvases the way they are drawn and
 * read cached lists of raycast targets.
 */
#include "engine/ui/EventSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Graphic.h"
#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
EventSystem* g_current = nullptr;
} // namespace

EventSystem* EventSystem::current() {
    return g_current;
}
float EventSystem::DPI() {
    return Screen::dpi;
}

void EventSystem::OnEnable() {
    UIBehaviour::OnEnable();
    // The first system enabled stays current; one enabled later does not replace it.
    if (!g_current) g_current = this;
}

void EventSystem::OnDisable() {
    UIBehaviour::OnDisable();
    if (g_current == this) g_current = nullptr;
}

void EventSystem::Update() {
    // Fingers when there are any (the desktop mouse arrives as finger 0), else the bare mouse
    // for hovering and the wheel.
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches())
            FeedPointer(t.fingerId, t.position,
                        t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled);
    } else if (Input::mousePresent()) {
        const Vector3 m = Input::mousePosition();
        const Vector2 pos(m.x, m.y);
        // With touch simulation on and the button held, the mouse is expected as a finger, so
        // pointer -1 stays quiet and one click does not press twice.
        if (!Input::simulateTouchWithMouse || !Input::GetMouseButton(0))
            FeedPointer(-1, pos, Input::GetMouseButton(0) && !Input::simulateTouchWithMouse);
    }
    // Separate from the branches above, so the wheel also works while a touch is active.
    if (Input::mousePresent()) {
        const Vector2 wheel = Input::mouseScrollDelta();
        if (wheel.sqrMagnitude() > 0) {
            const Vector3 m = Input::mousePosition();
            FeedScroll(-1, Vector2(m.x, m.y), wheel);
        }
    }
    Process();
}

void EventSystem::FeedPointer(int pointerId, const Vector2& position, bool down, PointerButton button) {
    m_samples.push_back({pointerId, position, down, button, false, Vector2(0, 0)});
}

void EventSystem::FeedScroll(int pointerId, const Vector2& position, const Vector2& delta) {
    // Repeats the pointer's last known down state; a pointer not seen before starts as up.
    Sample s{pointerId, position, m_down[pointerId], PointerButton::Left, true, delta};
    s.scroll = true;
    s.scrollDelta = delta;
    m_samples.push_back(s);
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    // A plain lookup, so asking about an unknown pointer does not create one; it stays null until
    // Process has handled a sample.
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (m_selected.get() == go) return;
    // The old object hears of it while it is still the selected one; the new one hears after the
    // switch.
    if (GameObject* old = m_selected.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    m_selected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

namespace {
// Graphics of one root canvas in draw order with their screen bounds, rebuilt when any interface
// rectangle, graphic or group changed; a hit test then only checks the few whose bounds hold the point.
struct HitCache {
    uint64_t key = 0;
    struct Entry {
        Ref<Graphic> graphic;
        Rect bounds;
        int depth;
    };
    std::vector<Entry> entries;
};

std::unordered_map<const Canvas*, HitCache>& HitCaches() {
    static std::unordered_map<const Canvas*, HitCache> caches;
    return caches;
}

const HitCache& CacheFor(Canvas* canvas) {
    HitCache& cache = HitCaches()[canvas];
    // Changes mark the canvases they are drawn on: a busy canvas does not make the others re-walk.
    const uint64_t key = canvas->contentVersion() * 1000003ull + CanvasBatcher::changeCount() * 31ull;
    // The entries test makes a new cache walk its canvas whatever its key.
    if (cache.key == key && !cache.entries.empty()) return cache;
    cache.key = key;
    cache.entries.clear();
    int depth = 0;
    auto walk = [&](auto&& self, GameObject* go) -> void {
        if (!go->activeInHierarchy()) return;
        // A nested canvas that overrides sorting is ranked as a layer of its own and has its own
        // cache.
        if (go != canvas->gameObject())
            if (auto* nested = go->GetComponent<Canvas>();
                nested && nested->isActiveAndEnabled() && nested->overrideSorting)
                return;
        go->ForEachComponent<Graphic>([&](Graphic* g) {
            // Counts graphics that cannot be hit as well, so the depth is a position in hierarchy
            // order within this one canvas.
            const int d = depth++;
            if (!g->isActiveAndEnabled() || !g->raycastTarget) return;
            Rect r = g->rectTransform() ? g->rectTransform()->worldRect() : Rect();
            const Vector4& pad = g->raycastPadding;
            // Only negative padding is applied, and it grows the box: a pad.x of -5 moves the left
            // edge out by 5. Positive padding leaves the full rectangle, so this rough box errs on
            // the large side and the graphic's own tests decide.
            r = Rect::MinMaxRect(r.x + std::min(0.0f, pad.x), r.y + std::min(0.0f, pad.y),
                                 r.xMax() - std::min(0.0f, pad.z), r.yMax() - std::min(0.0f, pad.w));
            cache.entries.push_back({g, r, d});
        });
        Transform* t = go->transform();
        for (int i = 0; i < t->childCount(); ++i) self(self, t->GetChild(i)->gameObject());
    };
    walk(walk, canvas->gameObject());
    return cache;
}
} // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& sp) const {
    // Hits rank as they are drawn, topmost first: overlay canvases over everything the cameras draw,
    // a later camera over an earlier one, then canvases in draw order and graphics in hierarchy
    // order. Depths of two canvases never compare on their own: a deep tile on a world-space map
    // would otherwise win over the popup drawn on top of it.
    std::vector<Camera*> cameras = Camera::allCameras();
    // Cameras that render to a texture move to the front, which ranks their canvases below those
    // of the other cameras; the order within both parts stays.
    std::stable_partition(cameras.begin(), cameras.end(),
                          [](Camera* c) { return c->targetTexture != nullptr; });
    Camera* mainCamera = Camera::main();
    struct Ranked {
        RaycastResult hit;
        int layer; // the camera pass the canvas is drawn in; overlays after every camera
        int canvasIndex;
    };
    std::vector<Ranked> ranked;
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (int ci = 0; ci < int(canvases.size()); ++ci) {
        Canvas* canvas = canvases[size_t(ci)];
        // A canvas without a raycaster takes no hits, and so does not cover those beneath it.
        if (!canvas->GetComponent<GraphicRaycaster>()) continue;
        const bool overlay = canvas->isOverlay();
        Camera* cam = canvas->eventCamera();
        // One past the last camera: with two cameras the layers are 0 and 1, and overlays get 2.
        int layer = int(cameras.size());
        if (!overlay) {
            Camera* drawnBy = canvas->worldCamera ? canvas->worldCamera.get() : mainCamera;
            const auto at = std::find(cameras.begin(), cameras.end(), drawnBy);
            // A canvas whose camera is not in the list ranks below all others.
            layer = at == cameras.end() ? -1 : int(at - cameras.begin());
        }
        for (const auto& e : CacheFor(canvas).entries) {
            Graphic* g = e.graphic.get();
            // The graphic may be gone since the cache was filled.
            if (!g) continue;
            // Overlay bounds are screen pixels: a cheap first test.
            if (overlay && (sp.x < e.bounds.x - 0.5f || sp.x > e.bounds.xMax() + 0.5f ||
                            sp.y < e.bounds.y - 0.5f || sp.y > e.bounds.yMax() + 0.5f))
                continue;
            // Checked again because the entry records the state at the time of the walk.
            if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
            if (!g->ContainsScreenPoint(sp, cam) || !g->Raycast(sp, cam)) continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.depth = e.depth;
            r.sortingOrder = canvas->renderOrder();
            r.screenPosition = sp;
            ranked.push_back({r, layer, ci});
        }
    }
    // Each comparison is reversed to put the topmost first. The canvas index already reflects the
    // sorting order, and depth is compared just within one canvas.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.hit.depth > b.hit.depth;
    });
    std::vector<RaycastResult> hits;
    hits.reserve(ranked.size());
    for (auto& r : ranked) hits.push_back(std::move(r.hit));
    return hits;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = pointerData(pointerId);
    // The mouse may have been seen only as a finger, so asking for -1 falls back to the first
    // pointer the map yields.
    if (!p && pointerId == -1 && !m_pointers.empty()) p = &m_pointers.begin()->second;
    return p && p->pointerEnter.get() != nullptr;
}

void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    // Coming from or going to nothing leaves no shared ancestor to spare, so whatever is still
    // hovered gets its exit.
    if (!newEnter || !p.pointerEnter) {
        for (auto& h : p.hovered)
            if (GameObject* go = h.get())
                ExecuteEvents::Execute<IPointerExitHandler>(
                    go, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        p.hovered.clear();
        if (!newEnter) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.get() == newEnter) return;
    // Common ancestor: objects under it stay hovered.
    GameObject* common = nullptr;
    // Moving from button A to button B in the same panel finds the panel: A exits, B enters, and
    // the panel hears nothing. With no shared ancestor, common stays null and both loops below run
    // to the top.
    for (GameObject* a = p.pointerEnter.get(); a && !common; a = a->parent())
        for (GameObject* b = newEnter; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* o = p.pointerEnter.get(); o && o != common; o = o->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        // Also sweeps out references to objects that no longer exist.
        std::erase_if(p.hovered, [o](const Ref<GameObject>& r) { return r.get() == o || !r; });
    }
    p.pointerEnter = newEnter;
    // Moving from a child to its own ancestor makes that ancestor the common one, so this loop
    // sends nothing.
    for (GameObject* o = newEnter; o && o != common; o = o->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o,
                                                     [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
        p.hovered.emplace_back(o);
    }
}

void EventSystem::ProcessPress(PointerEventData& p, bool pressed, bool released) {
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        p.eligibleForClick = true;
        p.delta = Vector2(0, 0);
        p.dragging = false;
        p.useDragThreshold = true;
        p.pressPosition = p.position;
        p.pointerPressRaycast = p.pointerCurrentRaycast;
        // Pressing anything but the selected object clears the selection. This comes before the
        // down event, so a down handler can still select something new.
        if (m_selected && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != m_selected.get())
            SetSelectedGameObject(nullptr);
        // A finger has no hover before it lands, so its enter event is sent here, ahead of the
        // down event.
        HandleEnterExit(p, over);
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
        // An object that handles clicks but not presses is still remembered, or its click could
        // not be matched on release.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        const float now = Time::unscaledTime;
        if (newPressed && newPressed == p.pointerPress.get() && now - p.clickTime < doubleClickTime)
            ++p.clickCount;
        else
            p.clickCount = 1;
        p.clickTime = now;
        p.pointerPress = newPressed;
        p.rawPointerPress = over;
        // Fixed at the press, so the drag stays with this object even when the pointer leaves it.
        p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        // Runs after useDragThreshold was set above, so a handler can turn the threshold off for
        // this press.
        if (GameObject* d = p.pointerDrag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    }
    if (released) {
        // Goes to the object that was pressed, wherever the pointer is now.
        if (GameObject* press = p.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // A click needs the pressed object to be the click handler under the pointer as well:
        // releasing outside a button gives it an up event but no click.
        if (p.pointerPress.get() && p.pointerPress.get() == upHandler && p.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                upHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
        } else if (p.pointerDrag.get() && p.dragging) {
            // The drop target hears before the dragged object's end event, while the pointer's
            // drag data is still in place.
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(p); });
        }
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
        if (GameObject* d = p.pointerDrag.get(); d && p.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
        p.dragging = false;
        p.pointerDrag = nullptr;
    }
}

void EventSystem::ProcessMove(PointerEventData& p) {
    HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.get();
    // A pointer held still sends no drag events, even in the middle of a drag.
    if (!drag || p.delta.sqrMagnitude() <= 0) return;
    if (!p.dragging) {
        const float threshold = float(pixelDragThreshold);
        // Compares squares to spare a root. With a threshold of 10, a move of 6 by 8 gives 36 + 64
        // = 100 and just starts the drag. It is measured from the press position, so slow movement
        // adds up.
        if (!p.useDragThreshold || (p.pressPosition - p.position).sqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
        }
    }
    if (p.dragging) {
        // When a press on one object turns into a drag of another, such as a button in a scrolling
        // list, the pressed one gets its up event now and loses the click. If both are the same
        // object, it stays eligible for the click.
        if (GameObject* press = p.pointerPress.get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
        // Read again, as the handlers called above may have changed it.
        if (GameObject* d = p.pointerDrag.get())
            ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
    }
}

void EventSystem::Process() {
    // Takes the queue away first, so a sample fed by a handler waits for the next Process instead
    // of changing the list being walked.
    auto samples = std::move(m_samples);
    m_samples.clear();
    for (const Sample& s : samples) {
        PointerEventData& p = m_pointers[s.pointerId];
        p.pointerId = s.pointerId;
        p.button = s.button;
        p.delta = s.position - p.position;
        // A finger can land far from where it last lifted; that jump is not movement.
        if (p.pointerPress.get() == nullptr && !m_down[s.pointerId] && s.down) p.delta = Vector2(0, 0);
        p.position = s.position;
        const auto hits = RaycastAll(s.position);
        // With no hit the result is emptied, so the pointer does not keep its previous target.
        p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        if (s.scroll) {
            p.scrollDelta = s.scrollDelta;
            // Offered to the hit object first and then up its parents, so a list scrolls with the
            // pointer over one of its items.
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.gameObject.get(),
                                                            [&](IScrollHandler& h) { h.OnScroll(p); });
            p.scrollDelta = Vector2(0, 0);
            // A wheel sample ends here and does not touch press, hover or drag state.
            continue;
        }
        const bool wasDown = m_down[s.pointerId];
        // Both are changes of state: down after up is a press, up after down a release, and a held
        // or idle pointer is neither.
        const bool pressed = s.down && !wasDown, released = !s.down && wasDown;
        m_down[s.pointerId] = s.down;
        // Has to run before ProcessDrag, which needs the drag target and press position set here.
        // The press also zeroes the delta, so the same sample cannot start a drag.
        ProcessPress(p, pressed, released);
        // A release has already ended any drag, so neither step follows it. The mouse, as pointer
        // -1, keeps its hover then and updates it with its next sample.
        if (!released) {
            ProcessMove(p);
            ProcessDrag(p);
        } else if (s.pointerId >= 0) {
            // A lifted finger leaves whatever it was over.
            HandleEnterExit(p, nullptr);
        }
    }
}

} // namespace engine
