/*
 * Looks up the battle's hero on each call and does nothing when there is no battle or hero. The
 * lock is a plain flag, so one unlock ends any number of locks.
 */
#include "game/combat/hero/HeoForceStop.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/hero/Hero.h"

namespace Grimward {

namespace {

Hero* BattleHero() {
    return BattleScene::ME ? BattleScene::ME->hero.get() : nullptr;
}

void SetLocked(bool locked) {
    if (Hero* hero = BattleHero()) hero->controlsLocked = locked;
}

} // namespace

void HeoForceStop::ForceStop() {
    if (Hero* hero = BattleHero()) hero->ForceStop();
}

void HeoForceStop::LockControls() {
    SetLocked(true);
}

void HeoForceStop::UnlockControls() {
    SetLocked(false);
}

} // namespace Grimward
