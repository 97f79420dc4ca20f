#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "game/Prelude.h"
#include "game/combat/camera/CameraEffect.h"

namespace Grimward {

// Owns the camera's effect stack and, after every frame, rebuilds the camera pose through it:
// the lerp first, then orbit and gyro when on, then shakes in the order they were added.
class CameraController : public Behaviour {
public:
    // Runs after every other LateUpdate so the camera sees this frame's anchors.
    static constexpr int DefaultExecutionOrder = 1000;

    bool GyroscopeEnabled = true;
    float gyroSensitivity = 0.35f;
    CameraLerpMode lerpMode = CameraLerpMode::Lerp;
    bool replayDefaultLerpOnEnable = false;
    Ref<Transform> fromTransform;
    Ref<Transform> defaultTarget;
    float defaultSpeed = 4;
    bool orbitEnabled = false;
    bool resetOnEnable = false;
    float floorHeight = 0.1f;
    Vector3 orbitPivot{0, 0, 0};
    bool limitHorizontalRotation = true;
    Vector2 horizontalAngleRange{0, 0};
    float horizontalSensitivity = 200;
    bool flipHorizontalAxis = false;
    bool limitVerticalRotation = true;
    Vector2 verticalAngleRange{0, 0};
    float verticalSensitivity = 100;
    bool flipVerticalAxis = true;
    // Envelope of timed shakes over normalised time; shared with every shake made from it.
    std::shared_ptr<AnimationCurve> shakeDecayCurve = std::make_shared<AnimationCurve>();

    // Built on first use when the camera is still inactive (a rig may aim it before the battle shows).
    CameraLerp* cameraLerp() {
        BuildStack();
        return m_cameraLerp;
    }
    const std::vector<std::unique_ptr<CameraEffect>>& effects() const { return m_cameraEffects; }

    void AddEffect(std::unique_ptr<CameraEffect> effect);
    void AddShake(Vector2 magnitude, float frequency, float duration);
    void AddShake(float magnitude, float frequency, float duration);
    void StartDefaultLerp();
    // Drops every effect after the lerp (ends running shakes at once).
    void ClearShakes();

    static AnimationCurve DefaultShakeDecayCurve();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void BuildStack();
    // The orbit and gyroscope effects the flags ask for.
    void BuildHandEffects();

    Vector3 m_basePosition;
    Quaternion m_baseRotation = Quaternion::identity;
    CameraLerp* m_cameraLerp = nullptr; // owned by the stack, always its first entry
    std::vector<std::unique_ptr<CameraEffect>> m_cameraEffects;
    bool m_handEffectsBuilt = false;
};

// Adds an endless shake to the controller on its own object when it starts.
class AddCameraShakeEffect : public Behaviour {
public:
    CameraShakeMode mode = CameraShakeMode::Position;
    Vector2 magnitude;
    float frequency = 1;

protected:
    void Start() override;
};

} // namespace Grimward
