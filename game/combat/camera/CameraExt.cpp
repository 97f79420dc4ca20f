/*
 * Forwards camera requests from game code to the component that handles them: shakes and targets
 * to CameraController, screen effects to Post, field of view to CSRCameraZoom. Nothing is cached,
 * so each call finds the component anew and a camera may carry just some of them.
 */
#include "game/combat/camera/CameraExt.h"

#include "engine/render/Camera.h"
#include "game/combat/camera/CSRCameraZoom.h"
#include "game/combat/camera/CameraController.h"
#include "game/render/Post.h"

namespace Grimward {

namespace {

// A null camera and a missing component both come back as null, so callers have a single check to
// make.
template <class T> T* On(Camera* camera) {
    return camera ? camera->gameObject()->GetComponent<T>() : nullptr;
}

} // namespace

namespace CameraExt {

void Shake(Camera* camera, float magnitude, float frequency, float duration) {
    Shake(camera, Vector2(magnitude, magnitude), frequency, duration);
}

void Shake(Camera* camera, Vector2 magnitude, float frequency, float duration) {
    if (auto* c = On<CameraController>(camera)) c->AddShake(magnitude, frequency, duration);
}

void Flash(Camera* camera, float intensity, float duration) {
    if (auto* post = On<Post>(camera)) post->Flash(intensity, duration);
}

void Blur(Camera* camera, bool state) {
    if (auto* post = On<Post>(camera)) post->blur = state;
}

void FadeIn(Camera* camera, float duration) {
    if (auto* post = On<Post>(camera)) post->FadeIn(duration);
}

void FadeOut(Camera* camera, float duration) {
    if (auto* post = On<Post>(camera)) post->FadeOut(duration);
}

void BrightnessScale(Camera* camera, float value) {
    if (auto* post = On<Post>(camera)) post->ScreenFade = value;
}

void SetTarget(Camera* camera, Transform* anchor, float followSpeed, bool immediate) {
    auto* controller = On<CameraController>(camera);
    // cameraLerp() builds the effect stack if needed, so a camera can be aimed before it has
    // woken.
    if (!controller || !controller->cameraLerp()) return;
    CameraLerp* lerp = controller->cameraLerp();
    if (immediate) {
        lerp->JumpToTarget(anchor);
        // The jump stops the glide, and SetTarget below starts it again from the anchor's pose;
        // the caller's speed is dropped here.
        followSpeed = 4;
    }
    lerp->SetTarget(anchor, followSpeed);
}

void SetFOV(Camera* camera, FovPreset preset) {
    if (auto* zoom = On<CSRCameraZoom>(camera)) zoom->SetFOV(preset);
}

void SetFOV(Camera* camera, float targetFOV, float speed) {
    if (auto* zoom = On<CSRCameraZoom>(camera)) zoom->SetFOV(targetFOV, speed);
}

void ResetFOV(Camera* camera) {
    if (auto* zoom = On<CSRCameraZoom>(camera)) zoom->ResetFOV();
}

void RestoreDefaults(Camera* camera) {
    if (auto* post = On<Post>(camera)) post->Restore();
    // Endless shakes go too, while the orbit, the gyro and the current glide target stay.
    if (auto* controller = On<CameraController>(camera)) controller->ClearShakes();
    if (auto* zoom = On<CSRCameraZoom>(camera)) zoom->Restore();
}

} // namespace CameraExt

} // namespace Grimward
