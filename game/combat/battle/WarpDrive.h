#pragma once
#include "game/Prelude.h"

#include "game/combat/enemies/Enemy.h"

namespace Grimward {

// The hive's final target: a machine that does not fight; destroying it wins the battle.
class WarpDrive : public Enemy {
public:
    bool BasicAttack() override { return true; }
    void CancelAttack() override {}

protected:
    ActionMap GetActions() override { return {}; }
    void OnDeath() override;
};

} // namespace Grimward
