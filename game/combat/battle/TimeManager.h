#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// The battle's control of the global time scale: near-freezes the battle while a popup asks the
// player to choose. Waits are in real time so they end although the scale is low.
class TimeManager : public Behaviour {
public:
    static inline TimeManager* ME = nullptr;

    static constexpr float kPausedTimeScale = 0.05f;
    static constexpr float kBulletTimeStep = 0.17f;

    static void Pause(); // 0.05, not 0: the battle keeps moving at a twentieth of its speed
    static void Play();
    void Pause(float timeScale, float duration);
    void BulletTime();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine DoPause(float timeScale, float duration);
    Routine DoBulletTime();
};

} // namespace Grimward
