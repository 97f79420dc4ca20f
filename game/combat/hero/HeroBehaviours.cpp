/*
 * Fills two lookup tables that let data files reach code by name: one makes state behaviours for
 * the animator graph, the other maps clip event names to member functions. It runs its body once
 * and ignores later calls. The strings are the keys, so renaming a class or method here does not
 * rename what the data asks for.
 */
#include "game/combat/hero/HeroBehaviours.h"

#include "game/combat/hero/AnimatorStateIndicator.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroAudioManager.h"
#include "game/combat/camera/CameraStates.h"
#include "game/combat/hero/HeroChangeWeaponState.h"
#include "game/combat/hero/HeroCoverShootState.h"
#include "game/combat/hero/HeroCoverState.h"
#include "game/combat/hero/HeroDodgeState.h"
#include "game/combat/hero/HeroDownToGloryKillState.h"
#include "game/combat/hero/HeroGloryKillEndState.h"
#include "game/combat/hero/HeroGloryKillState.h"
#include "game/combat/hero/HeroHighlightSlideTargetState.h"
#include "game/combat/hero/HeroLookAtTargetState.h"
#include "game/combat/hero/HeroMeleeState.h"
#include "game/combat/hero/HeroMoveToTargetState.h"
#include "game/combat/hero/HeroPushedState.h"
#include "game/combat/hero/HeroRunState.h"
#include "game/combat/hero/HeroShootState.h"
#include "game/combat/hero/HeroShootToCoverState.h"
#include "game/combat/hero/HeroSlideState.h"
#include "game/combat/hero/HeroWaitState.h"

#include "engine/anim/AnimationEvents.h"

namespace Grimward {

void RegisterHeroBehaviours() {
    // The flag is raised before the work starts, so a repeated or nested call returns at once and
    // no name is registered twice from here.
    static bool done = false;
    if (done) return;
    done = true;
    // Each key repeats its class name exactly. A new state needs its own line here as well as its
    // class, or its name stays unknown to the graph. The list mixes states linked to a hero with
    // ones such as HeroCoverState that work on the animator alone.
    StateMachineBehaviour::Register<AnimatorStateIndicator>("AnimatorStateIndicator");
    StateMachineBehaviour::Register<HeroChangeWeaponState>("HeroChangeWeaponState");
    StateMachineBehaviour::Register<HeroCoverShootState>("HeroCoverShootState");
    StateMachineBehaviour::Register<HeroCoverState>("HeroCoverState");
    StateMachineBehaviour::Register<HeroDodgeState>("HeroDodgeState");
    StateMachineBehaviour::Register<HeroDownToGloryKillState>("HeroDownToGloryKillState");
    StateMachineBehaviour::Register<HeroGloryKillEndState>("HeroGloryKillEndState");
    StateMachineBehaviour::Register<HeroGloryKillState>("HeroGloryKillState");
    StateMachineBehaviour::Register<HeroHighlightSlideTargetState>("HeroHighlightSlideTargetState");
    StateMachineBehaviour::Register<HeroLookAtTargetState>("HeroLookAtTargetState");
    StateMachineBehaviour::Register<HeroMeleeState>("HeroMeleeState");
    StateMachineBehaviour::Register<HeroMoveToTargetState>("HeroMoveToTargetState");
    StateMachineBehaviour::Register<HeroPushedState>("HeroPushedState");
    StateMachineBehaviour::Register<HeroRunState>("HeroRunState");
    StateMachineBehaviour::Register<HeroShootState>("HeroShootState");
    StateMachineBehaviour::Register<HeroShootToCoverState>("HeroShootToCoverState");
    StateMachineBehaviour::Register<HeroSlideState>("HeroSlideState");
    StateMachineBehaviour::Register<HeroWaitState>("HeroWaitState");
    CombatCameraController::Register(); // the graph's states steer the camera rig

    // Events are bound to methods of two components, Hero and HeroAudioManager. MeleeAttackFX can
    // also start without a clip event, because HeroMeleeState calls it directly on entry.
    AnimationEvents::Register("DoMeleeDamage", &Hero::DoMeleeDamage);
    AnimationEvents::Register("MeleeAttackFX", &Hero::MeleeAttackFX);
    // The one handler in this list that takes an argument, so its event has to carry the on/off
    // value.
    AnimationEvents::Register("SetSlideFxActive", &Hero::SetSlideFxActive);
    AnimationEvents::Register("ResetPosition", &Hero::ResetPosition);
    // This is the audio manager's Slide, which only plays a sound. Hero has a Slide of its own
    // that takes a direction and is not reachable through this event.
    AnimationEvents::Register("Slide", &HeroAudioManager::Slide);
    AnimationEvents::Register("Footstep", &HeroAudioManager::Footstep);
}

} // namespace Grimward
