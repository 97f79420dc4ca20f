#include "game/story/CinematicScene.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraExt.h"
#include "game/story/CinematicCameraPath.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace Grimward {

void CinematicScene::Init() {
    if (gameObject()->activeSelf()) return;
    gameObject()->SetActive(true);
    if (cameraController) cameraController->StartDefaultLerp();
}

void CinematicScene::OnEnable() {
    // Fog and ambient light are global: the set that shows sets them (a battle leaves its own).
    RenderSettings::fog = true;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientSkyColor = ambientColor;
}

void CinematicScene::DoAction() {
    onAction.Invoke();
    CameraExt::Shake(Camera::main(), magnitude, frequency, decay);
}

void CinematicScene::Dispose() {
    gameObject()->SetActive(false);
}

} // namespace Grimward
