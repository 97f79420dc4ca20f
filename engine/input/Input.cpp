/*
 * Collects injected input events and turns them into the per-frame state that the queries read.
 * The Inject calls only append to a queue under its mutex. BeginFrame first clears what lasts one
 * frame, then applies queued events in arrival order until one would hide a press, release, Began
 * or Ended already shown in this frame. That event and those behind it wait for the next
 * BeginFrame. The mutex covers the queue alone, so BeginFrame, the queries and the direct setters
 * belong on one thread.
 */
#include "engine/input/Input.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <mutex>

namespace engine {

namespace {

// Matches the codes Mouse0 to Mouse6, which MouseButtonOf maps to the indices 0 to 6.
constexpr int kMouseButtons = 7;
constexpr int kMouseFinger = 0; // finger id of the touch the mouse acts as

// One record serves all kinds, and each Inject call fills only the fields its kind needs.
struct InputEvent {
    enum class Kind { Touch, MousePosition, MouseButton, Scroll, Key, Text };
    Kind kind = Kind::Touch;
    // Finger id for Touch, button index for MouseButton.
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    // Carries the wheel delta when the kind is Scroll.
    Vector2 position;
    bool down = false;
    KeyCode key = KeyCode::None;
    std::string text;
};

struct InputState {
    // Guards only the queue, since events may be injected while a frame is being read.
    std::mutex queueMutex;
    std::deque<InputEvent> queue;

    std::vector<Touch> touches;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scroll;
    // Held bits last until the release; down and up bits live until the next BeginFrame.
    std::bitset<kMouseButtons> mouseHeld, mouseDown, mouseUp;
    // Indexed by the KeyCode value. InjectKey sends mouse codes to the mouse bits above, so their
    // positions here stay clear.
    std::bitset<std::size_t(KeyCode::Count)> keysHeld, keysDown, keysUp;
    std::string text;
    Gyroscope gyro;
    bool gyroSupported = false;
    Vector3 acceleration{0.0f, -1.0f, 0.0f};
    DeviceOrientation orientation = DeviceOrientation::LandscapeLeft;
    int mouseFinger = -1; // the touch that drives the simulated mouse
};

InputState& S() {
    static InputState state;
    return state;
}

// The pointer goes into the vector, so it is valid only until a touch is added or removed.
Touch* FindTouch(InputState& s, int fingerId) {
    for (auto& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Ending(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Deferred keeps the event at the front of the queue and ends this frame's processing.
enum class Applied { Done, Deferred };

// A button may not go down and up in one frame. For press, release, press queued together, the
// first frame shows down, the second up and the third down again, because each step waits for the
// opposite flag to be cleared.
Applied ApplyButton(std::bitset<kMouseButtons>& held, std::bitset<kMouseButtons>& down,
                    std::bitset<kMouseButtons>& up, int b, bool press) {
    if (press) {
        if (up[std::size_t(b)]) return Applied::Deferred;
        // A repeated press, such as key repeat, raises no second down flag.
        if (held[std::size_t(b)]) return Applied::Done;
        held[std::size_t(b)] = down[std::size_t(b)] = true;
    } else {
        if (down[std::size_t(b)]) return Applied::Deferred;
        if (!held[std::size_t(b)]) return Applied::Done;
        held[std::size_t(b)] = false;
        up[std::size_t(b)] = true;
    }
    return Applied::Done;
}

// Would this touch event lose a phase if applied in the current frame?
bool TouchMustWait(InputState& s, int fingerId, TouchPhase phase) {
    // A new Began waits while the finger's ended touch is still listed, and an end waits while its
    // Began is still showing. A finger that is not listed has nothing to wait for.
    Touch* t = FindTouch(s, fingerId);
    if (phase == TouchPhase::Began) return t && Ending(t->phase);
    if (Ending(phase)) return t && t->phase == TouchPhase::Began;
    return false;
}

void SimulateMouseFromTouch(InputState& s, int fingerId, TouchPhase phase, Vector2 position) {
    // The first finger takes over the mouse, unless button 0 is already held. Later fingers leave
    // the mouse alone until this one ends.
    if (phase == TouchPhase::Began && s.mouseFinger < 0 && !s.mouseHeld[0]) s.mouseFinger = fingerId;
    if (fingerId != s.mouseFinger) return;
    // Deltas add up over the events of a frame. On Began this includes the jump from the old
    // pointer position.
    s.mouseDelta += position - s.mousePosition;
    s.mousePosition = position;
    if (phase == TouchPhase::Began) {
        s.mouseHeld[0] = s.mouseDown[0] = true;
    } else if (Ending(phase)) {
        s.mouseHeld[0] = false;
        s.mouseUp[0] = true;
        s.mouseFinger = -1;
    }
}

// fromMouse marks a touch made out of mouse input; it must not drive the mouse in turn, or the
// same movement would be counted twice.
void ApplyTouch(InputState& s, int fingerId, TouchPhase phase, Vector2 position, bool fromMouse) {
    Touch* t = FindTouch(s, fingerId);
    switch (phase) {
    case TouchPhase::Began:
        if (t) return; // already down
        s.touches.push_back(
            {fingerId, position, position, Vector2(), Time::unscaledDeltaTime, 1, TouchPhase::Began, 1.0f});
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        // An ended touch stays listed until the next BeginFrame, but no longer moves.
        if (!t || Ending(t->phase)) return;
        // Several moves in one frame add up: from x 10 to 13 to 15 gives a delta of 5.
        t->deltaPosition += position - t->position;
        t->position = position;
        // A touch that began this frame keeps Began even when it moves. TouchMustWait relies on
        // that to hold back the release.
        if (t->phase != TouchPhase::Began && t->deltaPosition.sqrMagnitude() > 0.0f)
            t->phase = TouchPhase::Moved;
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!t || Ending(t->phase)) return;
        if (phase == TouchPhase::Ended) {
            t->deltaPosition += position - t->position;
            t->position = position;
        } else {
            // TouchCancel sends a zero position, so the last known one is used, also for the
            // simulated mouse.
            position = t->position;
        }
        t->phase = phase;
        break;
    }
    // Ignored events returned earlier, so the mouse follows only touches that really changed.
    if (!fromMouse && Input::simulateMouseWithTouches) SimulateMouseFromTouch(s, fingerId, phase, position);
}

// A deferred event is applied again next frame, so nothing may be changed before Deferred is
// returned.
Applied Apply(InputState& s, const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Touch:
        if (TouchMustWait(s, e.id, e.phase)) return Applied::Deferred;
        ApplyTouch(s, e.id, e.phase, e.position, false);
        break;
    case InputEvent::Kind::MousePosition:
        s.mouseDelta += e.position - s.mousePosition;
        s.mousePosition = e.position;
        if (Input::simulateTouchWithMouse && s.mouseHeld[0])
            ApplyTouch(s, kMouseFinger, TouchPhase::Moved, e.position, true);
        break;
    case InputEvent::Kind::MouseButton: {
        // A bad index counts as done; deferring it would block the queue for good.
        if (e.id < 0 || e.id >= kMouseButtons) break;
        const bool touch = Input::simulateTouchWithMouse && e.id == 0;
        // Button and touch must change together, so the touch is checked before ApplyButton sets
        // any bit.
        if (touch && TouchMustWait(s, kMouseFinger, e.down ? TouchPhase::Began : TouchPhase::Ended))
            return Applied::Deferred;
        // Read before ApplyButton changes it. Comparing it with the new state keeps a repeated
        // press or release from reaching the touch.
        const bool wasHeld = s.mouseHeld[std::size_t(e.id)];
        if (ApplyButton(s.mouseHeld, s.mouseDown, s.mouseUp, e.id, e.down) == Applied::Deferred)
            return Applied::Deferred;
        if (touch && wasHeld != e.down)
            ApplyTouch(s, kMouseFinger, e.down ? TouchPhase::Began : TouchPhase::Ended, s.mousePosition,
                       true);
        break;
    }
    case InputEvent::Kind::Scroll:
        s.scroll += e.position;
        break;
    case InputEvent::Kind::Key: {
        const std::size_t k = std::size_t(e.key);
        if (e.key == KeyCode::None || k >= s.keysHeld.size()) break;
        if (e.down) {
            // The same one-change-per-frame rule as in ApplyButton.
            if (s.keysUp[k]) return Applied::Deferred;
            if (!s.keysHeld[k]) s.keysHeld[k] = s.keysDown[k] = true;
        } else {
            if (s.keysDown[k]) return Applied::Deferred;
            if (s.keysHeld[k]) {
                s.keysHeld[k] = false;
                s.keysUp[k] = true;
            }
        }
        break;
    }
    case InputEvent::Kind::Text:
        s.text += e.text;
        break;
    }
    return Applied::Done;
}

void Enqueue(InputEvent e) {
    auto& s = S();
    std::lock_guard lock(s.queueMutex);
    s.queue.push_back(std::move(e));
}

// Relies on the mouse codes being consecutive: Mouse2 gives 2, while other keys and Count give -1.
int MouseButtonOf(KeyCode key) {
    const int i = int(key) - int(KeyCode::Mouse0);
    return i >= 0 && i < kMouseButtons ? i : -1;
}

} // namespace

// --- frame ---------------------------------------------------------------------------------------

void Input::BeginFrame() {
    auto& s = S();
    // Ended touches have been visible for one frame. They go before the queue is read, so that the
    // same finger can begin again.
    std::erase_if(s.touches, [](const Touch& t) { return Ending(t.phase); });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2();
        t.deltaTime = Time::unscaledDeltaTime;
    }
    // Clearing these flags is what lets an event deferred last frame go through now.
    s.mouseDown.reset();
    s.mouseUp.reset();
    s.keysDown.reset();
    s.keysUp.reset();
    s.mouseDelta = Vector2();
    s.scroll = Vector2();
    s.text.clear();

    // Held while the queue drains. Apply must therefore never inject events, since this mutex
    // cannot be locked twice by one thread.
    std::lock_guard lock(s.queueMutex);
    while (!s.queue.empty()) {
        // Stops instead of skipping, so later events cannot overtake the one that waits.
        if (Apply(s, s.queue.front()) == Applied::Deferred) break;
        s.queue.pop_front();
    }
}

void Input::Reset() {
    auto& s = S();
    {
        std::lock_guard lock(s.queueMutex);
        s.queue.clear();
    }
    s.touches.clear();
    s.mousePosition = s.mouseDelta = s.scroll = Vector2();
    s.mouseHeld.reset();
    s.mouseDown.reset();
    s.mouseUp.reset();
    s.keysHeld.reset();
    s.keysDown.reset();
    s.keysUp.reset();
    s.text.clear();
    s.gyro = Gyroscope();
    s.gyroSupported = false;
    s.acceleration = Vector3(0.0f, -1.0f, 0.0f);
    s.orientation = DeviceOrientation::LandscapeLeft;
    s.mouseFinger = -1;
    // The public switches go back to their defaults too, so a window that wants
    // simulateTouchWithMouse must set it again after a Reset.
    multiTouchEnabled = true;
    simulateMouseWithTouches = true;
    simulateTouchWithMouse = false;
}

// --- injection -----------------------------------------------------------------------------------

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.id = fingerId;
    e.phase = phase;
    e.position = position;
    Enqueue(std::move(e));
}

void Input::InjectMousePosition(Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MousePosition;
    e.position = position;
    Enqueue(std::move(e));
}

void Input::InjectMouseButton(int button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.id = button;
    e.down = down;
    Enqueue(std::move(e));
}

void Input::InjectScroll(Vector2 delta) {
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.position = delta;
    Enqueue(std::move(e));
}

void Input::InjectKey(KeyCode key, bool down) {
    // Mouse codes become button events, so both ways of asking see the same state.
    if (const int b = MouseButtonOf(key); b >= 0) return InjectMouseButton(b, down);
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    Enqueue(std::move(e));
}

void Input::InjectText(std::string_view utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    // Copied, because the caller's text may be gone by the next BeginFrame.
    e.text = std::string(utf8);
    Enqueue(std::move(e));
}

// Bypasses the queue: the value counts at once and stays until it is set again or Reset runs.
void Input::SetAcceleration(Vector3 value) {
    S().acceleration = value;
}
void Input::SetDeviceOrientation(DeviceOrientation value) {
    S().orientation = value;
}

// --- queries -------------------------------------------------------------------------------------

int Input::touchCount() {
    return int(S().touches.size());
}

// A bad index gives a default Touch, which looks like finger 0 in phase Began, so check touchCount
// first.
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && std::size_t(index) < t.size() ? t[std::size_t(index)] : Touch{};
}

// Refers to the live list, which the next BeginFrame changes.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
bool Input::touchSupported() {
    return true;
}
bool Input::mousePresent() {
    return true;
}

Vector3 Input::mousePosition() {
    const Vector2 p = S().mousePosition;
    return {p.x, p.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseHeld[std::size_t(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseDown[std::size_t(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseUp[std::size_t(b)];
}

bool Input::GetKey(KeyCode key) {
    if (const int b = MouseButtonOf(key); b >= 0) return GetMouseButton(b);
    const std::size_t k = std::size_t(key);
    return k < S().keysHeld.size() && S().keysHeld[k];
}

bool Input::GetKeyDown(KeyCode key) {
    if (const int b = MouseButtonOf(key); b >= 0) return GetMouseButtonDown(b);
    const std::size_t k = std::size_t(key);
    return k < S().keysDown.size() && S().keysDown[k];
}

bool Input::GetKeyUp(KeyCode key) {
    if (const int b = MouseButtonOf(key); b >= 0) return GetMouseButtonUp(b);
    const std::size_t k = std::size_t(key);
    return k < S().keysUp.size() && S().keysUp[k];
}

bool Input::anyKey() {
    return S().keysHeld.any() || S().mouseHeld.any();
}
bool Input::anyKeyDown() {
    return S().keysDown.any() || S().mouseDown.any();
}
const std::string& Input::inputString() {
    return S().text;
}

float Input::GetAxis(std::string_view name) {
    auto& s = S();
    // Taking the larger of two keys keeps D plus RightArrow at 1 rather than 2; opposite
    // directions cancel to 0.
    auto held = [&](KeyCode k) { return s.keysHeld[std::size_t(k)] ? 1.0f : 0.0f; };
    if (name == "Horizontal")
        return Mathf::Clamp(std::max(held(KeyCode::RightArrow), held(KeyCode::D)) -
                                std::max(held(KeyCode::LeftArrow), held(KeyCode::A)),
                            -1.0f, 1.0f);
    if (name == "Vertical")
        return Mathf::Clamp(std::max(held(KeyCode::UpArrow), held(KeyCode::W)) -
                                std::max(held(KeyCode::DownArrow), held(KeyCode::S)),
                            -1.0f, 1.0f);
    if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return s.mouseDelta.y * 0.1f;
    if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
    return 0.0f;
}

// Callers can write through this reference, and BeginFrame leaves the values alone.
Gyroscope& Input::gyro() {
    return S().gyro;
}
bool Input::supportsGyroscope() {
    return S().gyroSupported;
}
void Input::SetGyroscopeSupported(bool value) {
    S().gyroSupported = value;
}
Vector3 Input::acceleration() {
    return S().acceleration;
}
DeviceOrientation Input::deviceOrientation() {
    return S().orientation;
}

} // namespace engine
