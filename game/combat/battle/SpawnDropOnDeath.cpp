/*
 * Waits for the Damageable on its own object to die, then spawns drops above that spot. Start
 * subscribes, and whichever of OnDeath and OnDestroy runs first unsubscribes and clears the flag.
 */
#include "game/combat/battle/SpawnDropOnDeath.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/DropSpawner.h"
#include "game/combat/battle/Map.h"

#include "engine/core/Random.h"

namespace Grimward {

void SpawnDropOnDeath::Start() {
    m_damageable = GetComponent<Damageable>();
    if (!m_damageable) return;
    m_damageable->onDeath.Add(this, &SpawnDropOnDeath::OnDeath);
    m_subscribed = true;
}

void SpawnDropOnDeath::OnDestroy() {
    if (m_subscribed && m_damageable) m_damageable->onDeath.Remove(this, &SpawnDropOnDeath::OnDeath);
    m_subscribed = false;
}

void SpawnDropOnDeath::OnDeath() {
    if (m_damageable) m_damageable->onDeath.Remove(this, &SpawnDropOnDeath::OnDeath);
    m_subscribed = false;
    BattleScene* battle = BattleScene::ME;
    if (!battle) return;
    // The map's spawner has priority; the battle's own serves when there is no map or the map has
    // none.
    std::shared_ptr<DropSpawner> spawner = battle->map ? battle->map->dropSpawnner : nullptr;
    if (!spawner) spawner = battle->dropSpawner();
    if (!spawner) return;
    // The upper bound is exclusive, hence the +1: limits 1 and 3 draw from 1, 2 and 3.
    const int count = Random::Range(itemsCountMin, itemsCountMax + 1);
    spawner->SpawnDrop(transform()->position() + Vector3::up * kDropHeight, count);
}

} // namespace Grimward
