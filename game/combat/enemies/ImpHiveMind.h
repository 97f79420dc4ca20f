#pragma once
#include <vector>

#include "game/Prelude.h"

#include "engine/core/Ref.h"

namespace Grimward {

class Imp;
class Map;

// Shared by a battle's imps: rations their fireballs (at most two in a row while two or more are
// alive, each restarting a 2 s window) and lets only the imp nearest to the hero wander closer.
class ImpHiveMind {
public:
    explicit ImpHiveMind(float difficulty);

    float m_difficulty = 0.0f;
    std::vector<Ref<Imp>> imps;
    float m_lastShootTime = 0.0f; // game time of the last permitted shot
    int projectilesCount = 0;
    Ref<Map> battle; // the battle this mind belongs to; a new battle gets a new mind

    void RegisterMind(Imp* imp);
    void UnregisterMind(Imp* imp);
    bool PermissionToShoot(Imp* imp);
    bool PermissionToWalk(Imp* imp) const;
    int registeredCount() const;
};

} // namespace Grimward
