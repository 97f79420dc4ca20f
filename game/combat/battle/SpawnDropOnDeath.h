#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class Damageable;

// On an enemy template: asks the battle map's drop spawner for drops when its body dies.
class SpawnDropOnDeath : public Behaviour {
public:
    int itemsCountMin = 1;
    int itemsCountMax = 1; // included

    static constexpr float kDropHeight = 1;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath();
    Ref<Damageable> m_damageable;
    bool m_subscribed = false;
};

} // namespace Grimward
