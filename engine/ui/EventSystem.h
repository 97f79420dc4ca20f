#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include <functional>
#include <map>
#include <vector>

namespace engine {

class Camera;
class Graphic;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    bool isValid() const { return gameObject.get() != nullptr; }
};

class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position, delta, pressPosition, scrollDelta;
    Ref<GameObject> pointerEnter, pointerPress, rawPointerPress, pointerDrag;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false, dragging = false, useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;
    void Use() { used = true; }
};

// Handler interfaces; every enabled component of the receiving object that implements one gets the event.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData&) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Delivery helpers: Execute calls every enabled handler on the object; ExecuteHierarchy bubbles
// to the nearest ancestor (self included) that has one and returns it.
class ExecuteEvents {
public:
    template <class H> static bool Execute(GameObject* go, const std::function<void(H&)>& fn);
    template <class H> static GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(H&)>& fn);
    template <class H> static GameObject* GetEventHandler(GameObject* go);
    template <class H> static bool CanHandle(GameObject* go);
};

// Marks a canvas as hit-testable by the event system.
class GraphicRaycaster : public UIBehaviour {
public:
    bool ignoreReversedGraphics = true;
};

// Routes pointer input to the interface: hit test at the pointer (topmost graphic of the
// highest canvas), then enter/exit, down/up/click, potential drag, begin-drag/drag/end-drag after
// the drag threshold, drop before end-drag; a drag cancels the pending click.
class EventSystem : public UIBehaviour {
public:
    // Interface events are delivered before the game's own Update of the frame.
    static constexpr int DefaultExecutionOrder = -1000;
    static EventSystem* current();
    int pixelDragThreshold = 10;
    // Seconds within which a second click counts as a double click.
    float doubleClickTime = 0.3f;

    // Input for one pointer this frame: position, and whether its button is held.
    void FeedPointer(int pointerId, const Vector2& position, bool down,
                     PointerButton button = PointerButton::Left);
    void FeedScroll(int pointerId, const Vector2& position, const Vector2& delta);
    // Processes the fed input (also called each frame by Update).
    void Process();

    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;
    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    void SetSelectedGameObject(GameObject* go);
    const PointerEventData* pointerData(int pointerId) const;

    static float DPI();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Sample {
        int pointerId;
        Vector2 position;
        bool down;
        PointerButton button;
        bool scroll = false;
        Vector2 scrollDelta;
    };
    void ProcessPress(PointerEventData& p, bool pressed, bool released);
    void ProcessMove(PointerEventData& p);
    void ProcessDrag(PointerEventData& p);
    void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
    std::vector<Sample> m_samples;
    std::map<int, PointerEventData> m_pointers;
    std::map<int, bool> m_down;
    Ref<GameObject> m_selected;
};

// --- templates ------------------------------------------------------------------------------------

template <class H> bool ExecuteEvents::Execute(GameObject* go, const std::function<void(H&)>& fn) {
    if (!go) return false;
    bool any = false;
    for (H* h : go->GetComponents<H>()) {
        auto* b = dynamic_cast<Behaviour*>(h);
        if (b && !b->isActiveAndEnabled()) continue;
        fn(*h);
        any = true;
    }
    return any;
}

template <class H> bool ExecuteEvents::CanHandle(GameObject* go) {
    if (!go) return false;
    for (H* h : go->GetComponents<H>()) {
        auto* b = dynamic_cast<Behaviour*>(h);
        if (!b || b->isActiveAndEnabled()) return true;
    }
    return false;
}

template <class H> GameObject* ExecuteEvents::GetEventHandler(GameObject* go) {
    for (GameObject* o = go; o; o = o->parent())
        if (CanHandle<H>(o)) return o;
    return nullptr;
}

template <class H>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* go, const std::function<void(H&)>& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

} // namespace engine
