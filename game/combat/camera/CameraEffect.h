#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Prelude.h"

namespace Grimward {

// One step of the camera's after-frame pose pipeline; effects run in stack order.
class CameraEffect {
public:
    virtual ~CameraEffect() = default;
    // The controller drops an effect once this turns true.
    virtual bool isFinished() const { return false; }
    virtual void Apply(Vector3& position, Quaternion& rotation) = 0;
};

enum class CameraLerpMode { Lerp = 0, SmoothStep = 1, Linear = 2 };
enum class CameraShakeMode { Position = 0, Rotation = 1, PositionAndRotation = 2 };

// Glides the camera toward an anchor (or a fixed pose) on scaled time; it replaces the pose it gets.
class CameraLerp : public CameraEffect {
public:
    CameraLerp(Vector3 position, Quaternion rotation);

    Vector3 initPosition;
    Quaternion initRotation;
    Vector3 currentPosition;
    Quaternion currentRotation;
    CameraLerpMode mode = CameraLerpMode::Lerp;

    void Apply(Vector3& position, Quaternion& rotation) override;
    void JumpToTarget(Transform* anchor);
    void SetTarget(Transform* anchor, float speed);
    void SetTarget(Vector3 position, Quaternion rotation, float speed);
    void SetMode(CameraLerpMode value) { mode = value; }

    Transform* target() const { return m_target.get(); }
    bool isLerping() const { return m_doLerp; }
    float speed() const { return m_speed; }

private:
    void Begin(float speed);

    Ref<Transform> m_target;
    Vector3 m_targetPosition;
    Quaternion m_targetRotation = Quaternion::identity;
    bool m_doLerp = false;
    float m_speed = 4;
    float m_mix = 0;
};

// A timed noise turn (pitch and yaw) on the unscaled clock, shaped by an envelope.
class CameraShake : public CameraEffect {
public:
    CameraShake(Vector2 magnitude, float frequency, float duration,
                std::shared_ptr<const AnimationCurve> decayCurve);

    Vector2 magnitude;
    float frequency;
    float duration;
    float elapsedTime = 0;

    bool isFinished() const override { return duration < elapsedTime; }
    void Apply(Vector3& position, Quaternion& rotation) override;

private:
    std::shared_ptr<const AnimationCurve> m_decayCurve;
};

// An endless noise offset or turn on the scaled clock (engine hum, a rocking ship).
class CameraInfiniteShake : public CameraEffect {
public:
    CameraInfiniteShake(Vector2 magnitude, float frequency, CameraShakeMode mode);
    void Apply(Vector3& position, Quaternion& rotation) override;

private:
    Vector2 m_magnitude;
    float m_frequency;
    CameraShakeMode m_mode;
};

} // namespace Grimward
