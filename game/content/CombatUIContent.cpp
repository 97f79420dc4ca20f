#include "game/combat/camera/AnimatorCameraShake.h"
#include "game/combat/camera/CameraStates.h"
#include "game/content/CombatContent.h"

namespace Grimward {

// The camera behaviours the hero's animator files name.
void RegisterCombatUIContent() {
    CombatCameraController::Register();
    AnimatorCameraShake::Register();
    RegisterPerkIcons();
}

} // namespace Grimward
