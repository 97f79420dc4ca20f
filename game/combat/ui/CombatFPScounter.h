#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// The battle's average frame rate, reported with the battle's analytics.
class CombatFPScounter : public Behaviour {
public:
    void StartCounter();
    // Rounded average of the per-frame rates; 0 before any frame was counted.
    int GetFPS() const;
    // One frame of `dt` real seconds (the per-frame step).
    void CountFrame(float dt);

protected:
    void Update() override;

private:
    float m_FPStotal = 0;
    int m_framesCount = 0;
    float m_frameTime = 0;
};

} // namespace Grimward
