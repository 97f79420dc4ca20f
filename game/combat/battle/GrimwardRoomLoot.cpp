/*
 * Passes the room's trigger on to the current battle's hero, and does nothing while either is
 * absent.
 */
#include "game/combat/battle/GrimwardRoomLoot.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/hero/Hero.h"

namespace Grimward {

void GrimwardRoomLoot::TriggerBehaviour() {
    if (BattleScene::ME && BattleScene::ME->hero) BattleScene::ME->hero->Loot();
}

} // namespace Grimward
