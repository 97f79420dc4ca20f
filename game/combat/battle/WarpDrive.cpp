/*
 * On death, plays the explosion, shakes the main camera and completes the mission; a missing
 * effect or battle skips only its own step.
 */
#include "game/combat/battle/WarpDrive.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/camera/CameraExt.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace Grimward {

void WarpDrive::OnDeath() {
    if (bloodExplosion) bloodExplosion->Play();
    CameraExt::Shake(Camera::main(), 10, 5, 2);
    if (BattleScene::ME) BattleScene::ME->MissionCompleted();
}

} // namespace Grimward
