#pragma once
#include "game/Prelude.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Grimward {

class Enemy;
class ColliderInfo;

// What the hero aims, slides and turns at this frame: a live enemy, a cover or a point. Every
// distance and direction is measured in the horizontal plane from the hero's placement. A value:
// the map hands out copies, and the hero replaces its target rather than changing it.
class Target {
public:
    Target() = default;
    // A point target 20 ahead of the hero.
    explicit Target(Transform* hero);

    static constexpr float kDefaultPointDistance = 20.0f;

    void SetTarget(Enemy* target);
    void SetTarget(ColliderInfo* target);
    void SetTarget(Vector3 position);

    bool isEnemy() const; // set and not dead
    bool isCover() const;
    bool isPoint() const;

    // +infinity for a point or an enemy that died.
    float distance() const;
    Vector3 direction() const;
    Vector3 position() const;
    float angle() const;
    Quaternion rotation() const;

    // Lights the slide marker on the cover's (else the live enemy's) object for this frame.
    void Highlight() const;

    Ref<ColliderInfo> cover;
    Ref<Enemy> enemy;
    Ref<Transform> m_hero;
    Vector3 point;

private:
    Vector3 heroPosition() const;
    Transform* targetTransform() const; // the live enemy's, else the cover's, else null
};

} // namespace Grimward
