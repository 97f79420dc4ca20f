#pragma once
#include "engine/math/Vector2.h"
#include "game/Prelude.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Grimward {

enum class FovPreset { DEFAULT = 0, FIRE = 1, RUN = 2 };

// The one door through which the game touches a camera. Each call looks up the component it needs on
// the camera's object and does nothing when it is missing (or when the camera is null).
namespace CameraExt {
void Shake(Camera* camera, float magnitude, float frequency, float duration);
void Shake(Camera* camera, Vector2 magnitude, float frequency, float duration);
void Flash(Camera* camera, float intensity, float duration);
void Blur(Camera* camera, bool state);
void FadeIn(Camera* camera, float duration);
void FadeOut(Camera* camera, float duration);
void BrightnessScale(Camera* camera, float value);
// With immediate the camera snaps to the anchor and then follows it at speed 4.
void SetTarget(Camera* camera, Transform* anchor, float followSpeed, bool immediate);
void SetFOV(Camera* camera, FovPreset preset);
void SetFOV(Camera* camera, float targetFOV, float speed);
void ResetFOV(Camera* camera);
// Ends every running effect and puts exposure, blur, brightness and the field of view back
// (a battle that ends must not leave the next screen faded or blurred).
void RestoreDefaults(Camera* camera);
} // namespace CameraExt

} // namespace Grimward
