/*
 * Ties the text names found in animator graphs and animation clips to the C++ types and member
 * functions behind them. It fills two separate tables: state behaviours, listed by type, and clip
 * events, listed by a pointer to a method of one enemy class. A name has to match the text in the
 * graph or clip exactly, so renaming a class here without the data breaks the link.
 */
#include "game/combat/enemies/EnemyStateBehaviours.h"

#include "game/combat/enemies/EnemyBasicAttack.h"
#include "game/combat/enemies/EnemyGoToHero.h"
#include "game/combat/enemies/EnemyMakeDecision.h"
#include "game/combat/enemies/EnemyPrewarmAttack.h"
#include "game/combat/enemies/EnemyRangedAttack.h"
#include "game/combat/enemies/EnemyTeleport.h"
#include "game/combat/enemies/EnemyTurnToHero.h"
#include "game/combat/enemies/Imp.h"
#include "game/combat/enemies/Legionnaire.h"
#include "game/combat/enemies/LegionnaireAnimatorStates.h"
#include "game/combat/enemies/Zombie.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace Grimward {

void RegisterEnemyStateBehaviours() {
    StateMachineBehaviour::Register<EnemyMakeDecision>("EnemyMakeDecision");
    StateMachineBehaviour::Register<EnemyGoToHero>("EnemyGoToHero");
    StateMachineBehaviour::Register<EnemyTurnToHero>("EnemyTurnToHero");
    StateMachineBehaviour::Register<EnemyBasicAttack>("EnemyBasicAttack");
    StateMachineBehaviour::Register<EnemyPrewarmAttack>("EnemyPrewarmAttack");
    StateMachineBehaviour::Register<EnemyRangedAttack>("EnemyRangedAttack");
    StateMachineBehaviour::Register<EnemyTeleport>("EnemyTeleport");
    // LegionnaireActionState has no entry because it is abstract; the three action states derived
    // from it are listed instead.
    StateMachineBehaviour::Register<LegionnaireIdleState>("LegionnaireIdleState");
    StateMachineBehaviour::Register<LegionnaireChargeState>("LegionnaireChargeState");
    StateMachineBehaviour::Register<LegionnaireShootState>("LegionnaireShootState");
    StateMachineBehaviour::Register<LegionnaireThrowGrenadeState>("LegionnaireThrowGrenadeState");
    AnimationEvents::Register("ZombieAttack", &Zombie::ZombieAttack);
    AnimationEvents::Register("ImpAttack", &Imp::ImpAttack);
    AnimationEvents::Register("RangedAttack", &Imp::RangedAttack);
    // The Legionnaire's code states call these two methods directly as well, so a change to either
    // reaches both paths.
    AnimationEvents::Register("FireShotgun", &Legionnaire::FireShotgun);
    AnimationEvents::Register("ThrowGrenade", &Legionnaire::ThrowGrenade);
}

} // namespace Grimward
