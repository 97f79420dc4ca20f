/*
 * Turns pointer events into a direction vector that the header's read-outs test and measure. A
 * press moves the background under the finger, each drag recomputes the vector and moves the knob,
 * and a release recentres both images. Listeners hear pressed, then released, then clicked if no
 * drag came between.
 */
#include "game/combat/ui/VirtualJoystick.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Grimward {

// The comparison is strict, so an exact diagonal such as x 0.5, z 0.5 is neither up nor right, and
// a zero vector has no direction.
bool VirtualJoystick::IsUp(Vector3 v) {
    return v.z > 0 && v.z > std::fabs(v.x);
}

bool VirtualJoystick::IsDown(Vector3 v) {
    return v.z < 0 && v.z < -std::fabs(v.x);
}

bool VirtualJoystick::IsLeft(Vector3 v) {
    return v.x < 0 && v.x < -std::fabs(v.z);
}

bool VirtualJoystick::IsRight(Vector3 v) {
    return v.x > 0 && v.x > std::fabs(v.z);
}

// Each axis falls back separately: a stick pushed straight up still takes its horizontal value
// from the engine's axis.
float VirtualJoystick::horizontal() const {
    return m_inputVector.x != 0 ? m_inputVector.x : Input::GetAxis("Horizontal");
}

float VirtualJoystick::vertical() const {
    return m_inputVector.z != 0 ? m_inputVector.z : Input::GetAxis("Vertical");
}

void VirtualJoystick::Awake() {
    if (ImgBg) m_defaultPosition = ImgBg->rectTransform()->anchoredPosition();
}

void VirtualJoystick::OnDisable() {
    // A stick hidden mid-drag gets no pointer up; it must not stay pushed.
    if (m_pressed) Release(false);
}

void VirtualJoystick::OnPointerDown(PointerEventData& eventData) {
    if (ImgBg) {
        RectTransform* bg = ImgBg->rectTransform();
        auto* area = dynamic_cast<RectTransform*>(bg->parent());
        Vector3 world;
        if (area && RectTransformUtility::ScreenPointToWorldPointInRectangle(area, eventData.position,
                                                                             nullptr, world))
            bg->SetPosition(world);
    }
    m_pressed = true;
    m_wasDragged = false;
    onJoysticPressed.Invoke();
}

void VirtualJoystick::OnDrag(PointerEventData& eventData) {
    m_wasDragged = true;
    // Kept so that movingDirection gives the change made by the latest drag event.
    m_prevInputVector = m_inputVector;
    if (!ImgBg) return;
    RectTransform* bg = ImgBg->rectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(bg, eventData.position, nullptr, local))
        return;
    const Rect r = bg->rect();
    if (r.width <= 0 || r.height <= 0) return;
    // On a background 200 wide, a local x of 50 gives 0.5, which puts the knob at 0.5 * 200 * 0.4
    // = 40.
    Vector3 input(2 * local.x / r.width, 0, 2 * local.y / r.height);
    if (input.magnitude() > 1) input = input.normalized();
    m_inputVector = input;
    if (ImgJoystick)
        ImgJoystick->rectTransform()->SetAnchoredPosition(
            Vector2(input.x * r.width * kKnobTravel, input.z * r.height * kKnobTravel));
}

void VirtualJoystick::OnPointerUp(PointerEventData&) {
    Release(true);
}

void VirtualJoystick::Release(bool byPointer) {
    // Cleared before the events fire, so listeners already read a centred, motionless stick.
    m_inputVector = m_prevInputVector = Vector3::zero;
    if (ImgBg) ImgBg->rectTransform()->SetAnchoredPosition(m_defaultPosition);
    if (ImgJoystick) ImgJoystick->rectTransform()->SetAnchoredPosition(Vector2(0, 0));
    m_pressed = false;
    onJoysticReleased.Invoke();
    if (byPointer && !m_wasDragged) onJoysticClicked.Invoke();
}

} // namespace Grimward
