#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

#include <optional>
#include <vector>

namespace Grimward {

class Enemy;
class Hero;

// The tap-to-move scheme: a tap on the ground walks the hero there (a marker shows the spot), a tap
// on an enemy fires at it, a swipe slides or dodges; with autofire the hero fires whenever no finger
// is down and a living enemy is targeted.
class VaingloryInput : public Behaviour {
public:
    static constexpr float kDefaultDragThreshold = 20.0f; // points of 1/160 inch
    static constexpr float kDefaultSpeed = 4.0f;
    static constexpr float kMarkHeight = 0.03f;

    float pixelDragThreshold = kDefaultDragThreshold;
    float m_pixelDragThreshold = kDefaultDragThreshold;
    float speed = kDefaultSpeed;
    Ref<ParticleSystem> targetPositionMark;
    bool autofire = false;
    Plane m_GroundPlane{Vector3::up, Vector3::zero};
    Ref<Hero> m_hero;
    Vector2 m_touchInitPosition;
    bool m_trackTouch = false;
    bool m_run = false;
    Ref<Enemy> m_currentEnemy;

    void Stop();
    void StopFire();
    // Walks the hero straight to the target, one step a frame.
    Routine Run(Vector3 target);
    // One frame of touches (what Update reads from the device).
    void HandleTouches(const std::vector<Touch>& touches);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Tap(Vector2 position);
    // Leaves the previous enemy's death event before the next one is taken.
    void SetCurrentEnemy(Enemy* enemy);
    void RestoreBaseSpeed();

    Coroutine m_walk;
    float m_savedBaseSpeed = -1; // the hero's root-motion speed before this scheme took it (-1: none)
};

} // namespace Grimward
