#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Grimward {

class Enemy;

// Spatial questions about a fixed set of enemies; empty or destroyed entries are skipped.
class Enemies : public Behaviour {
public:
    static constexpr float kAimHeight = 1;
    static constexpr float kNearestEnemyRange = 999;

    std::vector<Ref<Enemy>> enemies;
    int layerMask = 0; // the layers that block the camera's view

    std::vector<Enemy*> GetNearestEnemies(const Vector3& origin, float maxDistance) const;
    Enemy* GetNearestEnemy(const Vector3& origin) const;
    // Of the given enemies the nearest closer than maxDistance; the earlier of equally near ones.
    static Enemy* GetNearest(const Vector3& origin, const std::vector<Enemy*>& enemies, float maxDistance);
    std::vector<Enemy*> GetVisibleEnemies() const;
    Enemy* GetNearestVisibleEnemy(float maxDistance) const;

private:
    std::vector<Enemy*> Live() const;
};

} // namespace Grimward
