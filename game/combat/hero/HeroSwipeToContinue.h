#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Grimward {

class Hero;

// Vestigial: kept from the design; nothing in the game reaches it.
// An on-screen prompt that waits for one left-half swipe, makes the hero slide and hides itself.
class HeroSwipeToContinue : public Behaviour {
public:
    Ref<Hero> m_hero;
    float m_pixelDragThreshold = 20.0f;
    bool m_trackRun = false;
    int m_RunFingerIdTracker = 0;
    Vector2 m_touchInitPosition;
    TouchPhase m_slidePhase = TouchPhase::Ended;

    void Close();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Grimward
