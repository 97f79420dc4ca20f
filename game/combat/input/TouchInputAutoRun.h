#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Grimward {

class Hero;

// The two-zone finger tracking the auto-run and dodge-only schemes share: one finger per screen half,
// a lifted left finger sets the hero running, and a swipe on lifting slides (upward) or dodges.
class TouchInputTwoZones : public Behaviour {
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

    void Reset();
    void HandleTouches(const std::vector<Touch>& touches);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Whether a landing finger holds the hero (left) or fires (right), and a lifted fire finger
    // stops the fire. The dodge-only scheme does neither.
    virtual bool actsOnLanding() const = 0;

private:
    void HandleTouch(Hero& hero, const Touch& touch);
};

// The hero runs by default: a finger on the left half holds the hero still and lifting it sets the
// hero running again; a finger on the right half fires while held.
class TouchInputAutoRun : public TouchInputTwoZones {
protected:
    bool actsOnLanding() const override { return true; }
};

} // namespace Grimward
