#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Grimward {

class Hero;

// One finger anywhere: a short tap fires, a still hold past the tap time runs until lifted, and a
// drag past the threshold slides (up) or dodges.
class TouchInputVertical : public Behaviour {
public:
    float pixelDragThreshold = 20.0f; // points of 1/160 inch
    TouchPhase slidePhase = TouchPhase::Ended;
    float m_pixelDragThreshold = 20.0f; // pixels, fixed at start
    Ref<Hero> m_hero;
    Vector2 m_touchInitPosition;
    bool m_trackTouch = false;
    int m_fingerIdTracker = 0;
    float m_touchStartTime = 0.0f; // game time
    float maxTouchToFireDuration = 0.0f;

    void Reset() { m_trackTouch = false; }
    void HandleTouches(const std::vector<Touch>& touches);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

} // namespace Grimward
