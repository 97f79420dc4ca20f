/*
 * Deals the scaled damage straight to the hero, with no projectile in between.
 */
#include "game/combat/enemies/EnemyMeleeWeapon.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"

namespace Grimward {

bool EnemyMeleeWeapon::Fire(Callback onFireComplete) {
    (void)onFireComplete;
    Hero* hero = BattleScene::ME ? BattleScene::ME->hero.get() : nullptr;
    // The battle scene's hero comes first; the holder's own hero serves when the scene offers
    // none.
    if (!hero)
        if (Enemy* holder = GetComponentInParent<Enemy>(true)) hero = holder->hero();
    if (Damageable* target = hero ? hero->damageable() : nullptr) target->TakeDamage(damage * m_damageScale);
    return true;
}

} // namespace Grimward
