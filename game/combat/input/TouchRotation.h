#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Turns its object with a finger drag (yaw about the world up, pitch about its own right axis),
// rubber-banded past the limits, springing back and coasting after release. Unscaled time, so it
// works while the game is paused.
class TouchRotation : public Behaviour {
public:
    // Degrees per pixel dragged at speed 1.
    static constexpr float kDragScale = 0.04f;
    // Coasting stops below this many degrees per second on an axis.
    static constexpr float kStopSpeed = 0.5f;

    Ref<Transform> xTransform;
    float xSpeed = 2.0f;
    bool constrainX = false;
    bool invertX = false;
    float xMinLimit = -5.0f;
    float xMaxLimit = 5.0f;
    Ref<Transform> yTransform;
    float ySpeed = 1.0f;
    bool constrainY = false;
    bool invertY = false;
    float yMinLimit = -5.0f;
    float yMaxLimit = 5.0f;
    float m_DecelerationRate = 0.135f;
    Vector2 stretchScale{2.0f, 2.0f};
    float m_Elasticity = 0.2f;
    float x = 0.0f;
    float y = 0.0f;
    bool m_Dragging = false;
    Vector2 m_Velocity;
    Vector2 m_PrevAngles;

    void Step(const std::vector<Touch>& touches, float dt);
    // Whether the first touch belongs to the interface (it landed on it), remembered until it lifts.
    bool UIInteraction(const std::vector<Touch>& touches);

protected:
    void Awake() override;
    void Update() override;

private:
    float m_invertX = 1.0f;
    float m_invertY = 1.0f;
    bool m_firstTouchOverUI = false;
};

} // namespace Grimward
