#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Grimward {

// A floating on-screen stick: the background jumps to where the finger lands, the knob follows the
// drag. The input is x to the right and z upwards (y stays 0), in half-sizes of the background,
// never longer than 1.
class VirtualJoystick : public Behaviour,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
public:
    // The knob travels at most this share of the background's size from its centre.
    static constexpr float kKnobTravel = 0.4f;

    Ref<Image> ImgBg;
    Ref<Image> ImgJoystick;
    float safeArea = 0.4f; // dead zone of the direction tests
    Event<> onJoysticPressed;
    Event<> onJoysticReleased;
    Event<> onJoysticClicked;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    Vector3 inputVector() const { return m_inputVector; }
    bool pressed() const { return m_pressed; }
    // Falls back to the engine's axes (arrows, WASD) while the stick is centred on that axis.
    float horizontal() const;
    float vertical() const;
    float offset() const { return m_inputVector.magnitude(); }
    bool outOfSafeArea() const { return offset() > safeArea; }
    bool rawUp() const { return IsUp(m_inputVector); }
    bool rawDown() const { return IsDown(m_inputVector); }
    bool rawLeft() const { return IsLeft(m_inputVector); }
    bool rawRight() const { return IsRight(m_inputVector); }
    bool up() const { return rawUp() && outOfSafeArea(); }
    bool down() const { return rawDown() && outOfSafeArea(); }
    bool left() const { return rawLeft() && outOfSafeArea(); }
    bool right() const { return rawRight() && outOfSafeArea(); }
    Vector3 movingDirection() const { return m_inputVector - m_prevInputVector; }
    float positionDelta() const { return movingDirection().magnitude(); }
    bool movingUp() const { return positionDelta() > 0 && IsUp(movingDirection()); }
    bool movingDown() const { return positionDelta() > 0 && IsDown(movingDirection()); }
    bool movingLeft() const { return positionDelta() > 0 && IsLeft(movingDirection()); }
    bool movingRight() const { return positionDelta() > 0 && IsRight(movingDirection()); }

    // The dominant-axis tests the read-outs share.
    static bool IsUp(Vector3 v);
    static bool IsDown(Vector3 v);
    static bool IsLeft(Vector3 v);
    static bool IsRight(Vector3 v);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // Hiding the stick releases it too, but is no click.
    void Release(bool byPointer);

    Vector2 m_defaultPosition;
    Vector3 m_inputVector;
    Vector3 m_prevInputVector;
    bool m_pressed = false;
    bool m_wasDragged = false;
};

} // namespace Grimward
