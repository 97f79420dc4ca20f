/*
 * Switches the lock on the current battle's hero, doing nothing without a battle or hero. It is a
 * flag, not a count, so one unlock undoes several locks.
 */
#include "game/combat/hero/HeroLockControls.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/hero/Hero.h"

namespace Grimward {

void HeroLockControls::LockControls() {
    if (BattleScene::ME && BattleScene::ME->hero) BattleScene::ME->hero->controlsLocked = true;
}

void HeroLockControls::UnlockControls() {
    if (BattleScene::ME && BattleScene::ME->hero) BattleScene::ME->hero->controlsLocked = false;
}

} // namespace Grimward
