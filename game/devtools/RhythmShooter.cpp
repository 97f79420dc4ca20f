/*
 * Turns touches into hero input each frame: the hero runs with or without a finger down, and a
 * touch becomes a strike only for a standing enemy nearer than 1.8, otherwise a shot.
 */
#include "game/devtools/RhythmShooter.h"

#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/input/InputHelper.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void RhythmShooter::Start() {
    hero = GetComponent<Hero>();
}

void RhythmShooter::Update() {
    if (!hero) return;
    hero->RunPressed(true);
    if (InputHelper::GetTouches().empty()) {
        hero->ShootPressed(false);
        return;
    }
    const Target& target = hero->currentTarget;
    if (target.isEnemy() && target.distance() < kMeleeDistance && !target.enemy->knockedDown)
        hero->MeleePressed();
    else
        hero->ShootPressed(true);
}

} // namespace Grimward
