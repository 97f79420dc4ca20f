/*
 * Implements the pose steps a camera runs each frame: a glide and two noise shakes. CameraLerp
 * overwrites the pose it is given, so it has to come before the effects that add to it. Its
 * setters store a goal and restart the glide through Begin, and Apply advances it. The timed shake
 * follows the unscaled clock and so keeps going when game time is slowed, while the glide and the
 * endless shake follow scaled time.
 */
#include "game/combat/camera/CameraEffect.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"

namespace Grimward {

CameraLerp::CameraLerp(Vector3 position, Quaternion rotation)
    : initPosition(position), initRotation(rotation), currentPosition(position), currentRotation(rotation) {}

void CameraLerp::Apply(Vector3& position, Quaternion& rotation) {
    // Arrival doesn't clear the flag, so the camera goes on following an anchor that moves.
    if (m_doLerp) {
        const float step = m_speed * Time::deltaTime;
        Vector3 fromPosition = currentPosition;
        Quaternion fromRotation = currentRotation;
        float t = step;
        // Lerp mode takes a share of the gap that is left, while the other modes measure from the
        // fixed start pose. At speed 4 and a 0.05 s frame the step is 0.2: Lerp closes 20% of the
        // gap each frame, Linear arrives after five frames, and SmoothStep has covered 0.104 of
        // the way after the first.
        if (mode != CameraLerpMode::Lerp) {
            m_mix += step;
            t = Mathf::Clamp01(m_mix);
            if (mode == CameraLerpMode::SmoothStep) t = t * t * (3 - 2 * t);
            fromPosition = initPosition;
            fromRotation = initRotation;
        }
        // A destroyed anchor leaves the camera where it was going.
        const bool anchored = m_target != nullptr;
        const Vector3 goalPosition = anchored ? m_target->position() : m_targetPosition;
        const Quaternion goalRotation = anchored ? m_target->rotation() : m_targetRotation;
        if (anchored) {
            m_targetPosition = goalPosition;
            m_targetRotation = goalRotation;
        }
        currentPosition = Vector3::Lerp(fromPosition, goalPosition, t);
        currentRotation = Quaternion::Lerp(fromRotation, goalRotation, t);
    }
    position = currentPosition;
    rotation = currentRotation;
}

void CameraLerp::JumpToTarget(Transform* anchor) {
    // This also ends the following, so a caller that wants the camera to track the anchor must
    // call SetTarget afterwards. A null anchor just freezes the current pose.
    m_doLerp = false;
    m_target = nullptr;
    m_mix = 0;
    if (!anchor) return;
    currentPosition = initPosition = anchor->position();
    currentRotation = initRotation = anchor->rotation();
}

void CameraLerp::Begin(float speed) {
    m_speed = speed;
    // Starting from the current pose lets a new target take over mid-glide without a jump.
    initPosition = currentPosition;
    initRotation = currentRotation;
    m_doLerp = true;
    m_mix = 0;
}

void CameraLerp::SetTarget(Transform* anchor, float speed) {
    m_target = anchor;
    if (anchor) {
        m_targetPosition = anchor->position();
        m_targetRotation = anchor->rotation();
    }
    Begin(speed);
}

void CameraLerp::SetTarget(Vector3 position, Quaternion rotation, float speed) {
    m_target = nullptr;
    m_targetPosition = position;
    m_targetRotation = rotation;
    Begin(speed);
}

CameraShake::CameraShake(Vector2 magnitude_, float frequency_, float duration_,
                         std::shared_ptr<const AnimationCurve> decayCurve)
    : magnitude(magnitude_), frequency(frequency_), duration(duration_), m_decayCurve(std::move(decayCurve)) {
}

void CameraShake::Apply(Vector3&, Quaternion& rotation) {
    const float now = Time::unscaledTime;
    elapsedTime += Time::unscaledDeltaTime;
    // A duration of zero or less reads the end of the envelope instead of dividing by zero.
    const float normalized = duration > 0 ? elapsedTime / duration : 1.0f;
    const float k = m_decayCurve ? m_decayCurve->Evaluate(normalized) : 0.0f;
    // The different second coordinates keep pitch and yaw from moving in step. 2n - 1 maps noise
    // from 0..1 to -1..1, so 0.75 gives half the magnitude.
    const float nx = Perlin::Noise01(now * frequency, 0.25f);
    const float ny = Perlin::Noise01(now * frequency, 0.75f);
    rotation =
        rotation * Quaternion::Euler(k * magnitude.x * (2 * nx - 1), k * magnitude.y * (2 * ny - 1), 0);
}

CameraInfiniteShake::CameraInfiniteShake(Vector2 magnitude, float frequency, CameraShakeMode mode)
    : m_magnitude(magnitude), m_frequency(frequency), m_mode(mode) {}

void CameraInfiniteShake::Apply(Vector3& position, Quaternion& rotation) {
    const float t = Time::time;
    const float dx = m_magnitude.x * (2 * Perlin::Noise01(t * m_frequency + 0.073f, 0.25f) - 1);
    const float dy = m_magnitude.y * (2 * Perlin::Noise01(t * m_frequency, 0.75f) - 1);
    // Both parts of PositionAndRotation come from the same two noise values.
    if (m_mode != CameraShakeMode::Rotation) position += rotation * Vector3(dx, dy, 0);
    // The turn comes after the offset, which therefore moves along the camera's axes as they were
    // before this shake.
    if (m_mode != CameraShakeMode::Position) rotation = rotation * Quaternion::Euler(dx, dy, 0);
}

} // namespace Grimward
