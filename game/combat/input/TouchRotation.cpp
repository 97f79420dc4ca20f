/*
 * Turns a drag of the first touch into changes of the angles x and y and rotates the object by the
 * same amounts. While a touch is down, Step blends the drag speed into m_Velocity; with no touch,
 * that velocity feeds either the spring back from beyond the limits or the coast. UIInteraction
 * keeps its own flag, which Step does not read.
 */
#include "game/combat/input/TouchRotation.h"

#include "game/combat/input/InputHelper.h"
#include "game/combat/camera/ValueFilters.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>

namespace Grimward {

void TouchRotation::Awake() {
    // The signs are worked out once here, so changing invertX or invertY later has no effect on
    // the drag.
    m_invertX = invertX ? -1.0f : 1.0f;
    m_invertY = invertY ? -1.0f : 1.0f;
}

void TouchRotation::Update() {
    Step(InputHelper::GetTouches(), Time::unscaledDeltaTime);
}

void TouchRotation::Step(const std::vector<Touch>& touches, float dt) {
    // A zero step would also divide by zero where the drag speed is taken from delta / dt.
    if (dt <= 0) return;
    const float overX = FilterMath::OverStretch(x, xMinLimit, xMaxLimit);
    const float overY = FilterMath::OverStretch(y, yMinLimit, yMaxLimit);
    Vector2 delta;
    if (!touches.empty()) {
        const Touch& first = touches.front();
        if (first.phase == TouchPhase::Moved) {
            delta = Vector2(m_invertX * first.deltaPosition.x * xSpeed * kDragScale,
                            m_invertY * first.deltaPosition.y * ySpeed * kDragScale);
            if (overX != 0) delta.x *= FilterMath::RubberFactor(overX, stretchScale.x);
            if (overY != 0) delta.y *= FilterMath::RubberFactor(overY, stretchScale.y);
        }
        // At dt = 0.02 the velocity moves a fifth of the way to the drag speed; from 0.1 s up it
        // takes that speed outright. A finger held still has a zero delta, so the stored speed
        // drains before release.
        const float t = Mathf::Clamp01(dt * 10);
        m_Velocity =
            Vector2(Mathf::Lerp(m_Velocity.x, delta.x / dt, t), Mathf::Lerp(m_Velocity.y, delta.y / dt, t));
    } else {
        if (overX != 0 || overY != 0) {
            const float nx = overX != 0 ? Mathf::SmoothDamp(x, x - overX, m_Velocity.x, m_Elasticity,
                                                            std::numeric_limits<float>::infinity(), dt)
                                        : x;
            const float ny = overY != 0 ? Mathf::SmoothDamp(y, y - overY, m_Velocity.y, m_Elasticity,
                                                            std::numeric_limits<float>::infinity(), dt)
                                        : y;
            delta = Vector2(nx - x, ny - y);
        } else if (m_Velocity.x != 0 || m_Velocity.y != 0) {
            // Raising the rate to the power dt makes the coast independent of frame rate: at
            // 0.135, 100 degrees per second falls to 13.5 after one second.
            m_Velocity = m_Velocity * std::pow(m_DecelerationRate, dt);
            delta = m_Velocity * dt;
        }
        if (std::fabs(m_Velocity.x) < kStopSpeed) m_Velocity.x = 0;
        if (std::fabs(m_Velocity.y) < kStopSpeed) m_Velocity.y = 0;
    }
    if (delta.x == 0 && delta.y == 0) return;
    x += delta.x;
    y += delta.y;
    Transform* t = transform();
    // Yaw in world space and pitch in the object's own space keep repeated drags from building up
    // roll.
    t->Rotate(Vector3::up, delta.x, Space::World);
    t->Rotate(Vector3::right, delta.y, Space::Self);
}

bool TouchRotation::UIInteraction(const std::vector<Touch>& touches) {
    if (touches.empty()) return m_firstTouchOverUI;
    const Touch& first = touches.front();
    // The flag is set on landing only, so a finger that slides onto the interface later does not
    // count.
    if (first.phase == TouchPhase::Began && InputHelper::IsPointerOverUIObject(first.position)) {
        m_firstTouchOverUI = true;
        return true;
    }
    if (IsTouchLifted(first.phase)) {
        m_firstTouchOverUI = false;
        return true;
    }
    return m_firstTouchOverUI;
}

} // namespace Grimward
