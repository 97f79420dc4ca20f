/*
 * Makes the current battle's hero loot when triggered; without a battle or hero nothing happens.
 */
#include "game/combat/GrimwardRoomLoot.h"

#include "game/combat/BattleScene.h"
#include "game/combat/Hero.h"

namespace Grimward {

void GrimwardRoomLoot::TriggerBehaviour() {
    if (BattleScene::ME && BattleScene::ME->hero) BattleScene::ME->hero->Loot();
}

} // namespace Grimward
