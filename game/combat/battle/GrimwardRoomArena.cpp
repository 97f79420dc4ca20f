/*
 * Splits room entry in two: OnRoomEnter shows the room with its enemies switched off, and Spawn
 * later activates, fits and starts them.
 */
#include "game/combat/battle/GrimwardRoomArena.h"

#include "game/combat/battle/DamageDirector.h"
#include "game/combat/enemies/Enemy.h"

namespace Grimward {

void GrimwardRoomArena::OnRoomEnter() {
    ShowRoom();
    for (Enemy* enemy : LiveEnemies()) enemy->gameObject()->SetActive(false);
}

void GrimwardRoomArena::Spawn() {
    if (m_spawned) return;
    m_spawned = true;
    // Taken afresh, so enemies gone since the room was entered are left out.
    const auto live = LiveEnemies();
    for (Enemy* enemy : live) enemy->gameObject()->SetActive(true);
    if (m_damageDirector) m_damageDirector->InitEnemies(live);
    for (Enemy* enemy : live) StartEnemy(enemy);
}

} // namespace Grimward
