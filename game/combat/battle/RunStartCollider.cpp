/*
 * Tells the current battle, if there is one, that it is ready to start.
 */
#include "game/combat/battle/RunStartCollider.h"

#include "game/combat/battle/BattleScene.h"

namespace Grimward {

void RunStartCollider::StartRun() {
    if (BattleScene::ME) BattleScene::ME->ReadyToStart();
}

} // namespace Grimward
