/*
 * Hides a battle room at Init and brings it to life in OnRoomEnter. Entering shows the room, lets
 * the director set up the living enemies and then starts them. Completion is passed on to the map,
 * which gets this room as the argument.
 */
#include "game/combat/battle/GrimwardRoom.h"

#include "game/combat/battle/DamageDirector.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/battle/Map.h"
#include "game/combat/battle/SpawnPointsGenerator.h"

namespace Grimward {

void GrimwardRoom::Init(Map* map, std::shared_ptr<DamageDirector> director) {
    gameObject()->SetActive(false);
    m_map = map;
    m_damageDirector = std::move(director);
}

void GrimwardRoom::ShowRoom() {
    gameObject()->SetActive(true);
}

std::vector<Enemy*> GrimwardRoom::LiveEnemies() const {
    std::vector<Enemy*> live;
    live.reserve(enemies.size());
    for (const auto& enemy : enemies)
        if (enemy) live.push_back(enemy.get());
    return live;
}

void GrimwardRoom::StartEnemy(Enemy* enemy) {
    if (enemy) enemy->StartCombat();
}

void GrimwardRoom::OnRoomEnter() {
    ShowRoom();
    // One list serves both steps, so the enemies that start are the ones the director was given,
    // and they are set up before combat begins.
    const auto live = LiveEnemies();
    if (m_damageDirector) m_damageDirector->InitEnemies(live);
    for (Enemy* enemy : live) StartEnemy(enemy);
}

void GrimwardRoom::OnRoomComplete() {
    if (m_map) m_map->OnRoomComplete(this);
}

void GrimwardRoom::AlignRoom(Transform* anchor) {
    if (!anchor) return;
    transform()->SetPositionAndRotation(anchor->position(), anchor->rotation());
}

std::vector<Vector3> GrimwardRoom::GetSpawnPoints(int count) {
    if (!spawnPoints) spawnPoints = GetComponentInChildren<SpawnPointsGenerator>(true);
    // A room without a generator gives an empty list, so callers cannot count on getting count
    // points.
    if (!spawnPoints) return {};
    return spawnPoints->GetSpawnPoints(count);
}

} // namespace Grimward
