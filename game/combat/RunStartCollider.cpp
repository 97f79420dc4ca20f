/*
 * Tells the current battle, if there is one, to start its run.
 */
#include "game/combat/RunStartCollider.h"

#include "game/combat/BattleScene.h"

namespace Grimward {

void RunStartCollider::StartRun() {
    if (BattleScene::ME) BattleScene::ME->ReadyToStart();
}

} // namespace Grimward
