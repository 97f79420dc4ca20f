#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/Damage.h"
#include "game/combat/battle/Faction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Prefab;
}

namespace Grimward {

// The Legionnaire's grenade thrower.
class GrenadeLauncher : public Behaviour {
public:
    std::shared_ptr<Prefab> grenade; // a ProjectileGrenade template
    Ref<Transform> spawnAnchor;
    Damage damage;
    Grimward::Faction faction = Grimward::Faction::Enemy;
    float damageScale = 1;
    // What each thrown grenade is given: blast radius (its range) and throw speed.
    float blastRadius = 6;
    float throwSpeed = 12;

    void Init(Grimward::Faction owner, float scale);
    void ThrowGrenade();
};

} // namespace Grimward
