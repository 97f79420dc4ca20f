#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Grimward {

class Hero;

// The battle's default controls. A finger landing on the lower left half runs while held and, lifted
// after a drag longer than the threshold, swipes (slide or dodge); one landing on the lower right half
// fires while held, or asks for a melee strike when the clip in hand is empty.
class TouchInput : public Behaviour {
public:
    float pixelDragThreshold = 20.0f; // points of 1/160 inch
    TouchPhase slidePhase = TouchPhase::Ended;
    float m_pixelDragThreshold = 20.0f; // pixels, fixed at start
    Ref<Hero> m_hero;
    Vector2 m_runTouchInitPosition;
    Vector2 m_fireTouchInitPosition;
    bool m_trackRun = false;
    bool m_trackFire = false;
    int m_RunFingerIdTracker = 0;
    int m_FireFingerIdTracker = 0;

    // Stops tracking both fingers.
    void Reset();
    // One frame of touches (what Update reads from the device).
    void HandleTouches(const std::vector<Touch>& touches);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void HandleTouch(const Touch& touch);
};

// True when the weapon in the hero's hand has no round in its clip (a press then asks for melee).
bool ClipInHandEmpty(Hero* hero);

} // namespace Grimward
