#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"

namespace Grimward {

// Turns the 3D weapon preview under the finger: yaw about the world up, pitch softly held near
// plus or minus 25 degrees, a coast after release and a slow return to level.
class WeaponTouchControl : public Behaviour,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    static constexpr float kTiltLimit = 25;

    Ref<Transform> content;
    float m_DecelerationRate = 0.135f;
    float xSensitivity = 0.2f;
    float ySensitivity = 0.1f;
    bool invertX = false, invertY = false, returnToDefault = false;

    bool m_Dragging = false;
    Quaternion m_DefaultRotation = Quaternion::identity;
    Quaternion m_PrevRotation = Quaternion::identity;
    float angleVel = 0;
    Vector3 axis{0, 1, 0};

    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData& pointer) override;
    // One drag step by a pointer delta in pixels.
    void Turn(float dx, float dy);
    // The pitch step after the soft limit.
    static float DampedPitchStep(float pitch, float angle);

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace Grimward
