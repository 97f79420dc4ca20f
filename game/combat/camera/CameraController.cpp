/*
 * Drives a camera by passing one position and rotation through an ordered list of effects.
 * BuildStack creates the lerp, from Awake or earlier if someone asks for it; Start then inserts
 * the orbit and gyro, and shakes are appended as they come. LateUpdate runs the list, writes the
 * result to the transform and only then removes what has finished.
 */
#include "game/combat/camera/CameraController.h"

#include <algorithm>

#include "game/combat/camera/CameraGyro.h"
#include "game/combat/camera/CameraOrbit.h"

namespace Grimward {

AnimationCurve CameraController::DefaultShakeDecayCurve() {
    // An ease from 1 to 0 with a middle key, flat at both ends.
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 1, 1, 0);
    // A plain ease would be at 0.5 halfway; this key pulls it down to 0.25, so a shake loses most
    // of its strength in its first half.
    curve.AddKey(0.5f, 0.25f);
    std::vector<Keyframe> keys = curve.keys();
    keys.front().outTangent = 0;
    keys.back().inTangent = 0;
    curve.SetKeys(std::move(keys));
    return curve;
}

void CameraController::Awake() {
    BuildStack();
}

void CameraController::BuildStack() {
    // The lerp pointer doubles as the built flag, since Awake, cameraLerp() and BuildHandEffects
    // can each get here first. A second pass would add another lerp and record an already moved
    // pose as the base.
    if (m_cameraLerp) return;
    if (!shakeDecayCurve) shakeDecayCurve = std::make_shared<AnimationCurve>();
    if (shakeDecayCurve->length() == 0) *shakeDecayCurve = DefaultShakeDecayCurve();
    m_basePosition = transform()->position();
    m_baseRotation = transform()->rotation();
    auto lerp = std::make_unique<CameraLerp>(m_basePosition, m_baseRotation);
    lerp->SetMode(lerpMode);
    m_cameraLerp = lerp.get();
    m_cameraEffects.push_back(std::move(lerp));
    StartDefaultLerp();
}

void CameraController::Start() {
    BuildHandEffects();
}

void CameraController::BuildHandEffects() {
    // At start, not creation: the scene builders set the flags after adding the component. They go
    // right after the lerp, ahead of any shake added in between.
    if (m_handEffectsBuilt) return;
    m_handEffectsBuilt = true;
    // The inserts below start at index 1, which needs at least one entry in the list.
    BuildStack();
    std::size_t at = 0;
    if (orbitEnabled) {
        auto orbit =
            std::make_unique<CameraOrbit>(orbitPivot, Vector2(horizontalSensitivity, verticalSensitivity),
                                          flipHorizontalAxis, flipVerticalAxis);
        orbit->SetFloorHeight(floorHeight);
        if (limitHorizontalRotation)
            orbit->SetHorizontalLimits(horizontalAngleRange.x, horizontalAngleRange.y);
        if (limitVerticalRotation) orbit->SetVerticalLimits(verticalAngleRange.x, verticalAngleRange.y);
        m_cameraEffects.insert(m_cameraEffects.begin() + long(++at), std::move(orbit));
    }
    if (GyroscopeEnabled) {
        auto gyro = std::make_unique<CameraGyro>();
        gyro->m_sensitivity = gyroSensitivity;
        // The gyro lands at index 2 behind an orbit, or at index 1 when there is none.
        m_cameraEffects.insert(m_cameraEffects.begin() + long(++at), std::move(gyro));
    }
}

void CameraController::OnEnable() {
    if (replayDefaultLerpOnEnable) StartDefaultLerp();
    // An enable that comes before Start finds no orbit in the list, so the reset has an effect
    // only on later ones.
    if (orbitEnabled && resetOnEnable)
        for (const auto& effect : m_cameraEffects)
            if (auto* orbit = dynamic_cast<CameraOrbit*>(effect.get())) orbit->Reset();
}

void CameraController::StartDefaultLerp() {
    if (!m_cameraLerp) return;
    // With a start anchor the camera jumps there and glides to the default target, or back to the
    // base pose if none is set. With only a default target it glides from where it is, and with
    // neither the lerp is left alone.
    if (fromTransform) {
        m_cameraLerp->JumpToTarget(fromTransform.get());
        if (defaultTarget)
            m_cameraLerp->SetTarget(defaultTarget.get(), defaultSpeed);
        else
            m_cameraLerp->SetTarget(m_basePosition, m_baseRotation, defaultSpeed);
    } else if (defaultTarget) {
        m_cameraLerp->SetTarget(defaultTarget.get(), defaultSpeed);
    }
}

void CameraController::AddEffect(std::unique_ptr<CameraEffect> effect) {
    if (effect) m_cameraEffects.push_back(std::move(effect));
}

void CameraController::AddShake(Vector2 magnitude, float frequency, float duration) {
    AddEffect(std::make_unique<CameraShake>(magnitude, frequency, duration, shakeDecayCurve));
}

void CameraController::AddShake(float magnitude, float frequency, float duration) {
    AddShake(Vector2(magnitude, magnitude), frequency, duration);
}

void CameraController::ClearShakes() {
    // The orbit and gyro effects are the camera's own, not shakes.
    std::erase_if(m_cameraEffects, [&](const auto& e) {
        return e.get() != m_cameraLerp && !dynamic_cast<CameraOrbit*>(e.get()) &&
               !dynamic_cast<CameraGyro*>(e.get());
    });
}

void CameraController::LateUpdate() {
    // Every frame starts again from the base pose and not from the transform, so the shake offsets
    // of earlier frames can't pile up.
    Vector3 position = m_basePosition;
    Quaternion rotation = m_baseRotation;
    // Effects added while applying (none today) wait for the next frame.
    const std::size_t count = m_cameraEffects.size();
    for (std::size_t i = 0; i < count; ++i) m_cameraEffects[i]->Apply(position, rotation);
    transform()->SetPositionAndRotation(position, rotation);
    // Removal waits until the loop is over because erasing shifts the indices. The lerp is exempt,
    // as m_cameraLerp would be left dangling.
    std::erase_if(m_cameraEffects, [&](const auto& e) { return e.get() != m_cameraLerp && e->isFinished(); });
}

void AddCameraShakeEffect::Start() {
    if (auto* controller = gameObject()->GetComponent<CameraController>())
        controller->AddEffect(std::make_unique<CameraInfiniteShake>(magnitude, frequency, mode));
}

} // namespace Grimward
