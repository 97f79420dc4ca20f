/*
 * Locks and unlocks the hero's controls through one plain flag, so calls do not nest: one unlock
 * undoes several locks.
 */
#include "game/combat/HeroLockControls.h"

#include "game/combat/BattleScene.h"
#include "game/combat/Hero.h"

namespace Grimward {

void HeroLockControls::LockControls() {
    if (BattleScene::ME && BattleScene::ME->hero) BattleScene::ME->hero->controlsLocked = true;
}

void HeroLockControls::UnlockControls() {
    if (BattleScene::ME && BattleScene::ME->hero) BattleScene::ME->hero->controlsLocked = false;
}

} // namespace Grimward
