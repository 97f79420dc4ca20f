/*
 * Plays a list of timed key poses on the object's local transform. LateUpdate advances the clock
 * and Apply writes the pose that Evaluate computes for it. Once the clock reaches the last key,
 * the transform is left alone until Restart.
 */
#include "game/story/CinematicCameraPath.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Grimward {

void CinematicCameraPath::Restart() {
    m_elapsed = 0;
    Apply();
}

void CinematicCameraPath::LateUpdate() {
    if (m_elapsed >= duration()) return;
    // Capped at the duration, so the final pose is applied exactly once before the early return
    // takes over.
    m_elapsed = std::min(duration(), m_elapsed + Time::unscaledDeltaTime);
    Apply();
}

void CinematicCameraPath::Evaluate(float t, Vector3& position, Quaternion& rotation) const {
    if (keys.empty()) return;
    if (t <= keys.front().time || keys.size() == 1) {
        position = keys.front().position;
        rotation = Quaternion::Euler(keys.front().euler);
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t > b.time && i + 1 < keys.size()) continue;
        const float span = b.time - a.time;
        // Keys at times 0, 2, 2 with t = 2.5 give a zero span here, and u = 1 picks the last key.
        float u = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
        u = u * u * (3 - 2 * u); // eased, so a camera never jerks at a key
        position = Vector3::Lerp(a.position, b.position, u);
        rotation = Quaternion::Slerp(Quaternion::Euler(a.euler), Quaternion::Euler(b.euler), u);
        return;
    }
}

void CinematicCameraPath::Apply() {
    if (keys.empty()) return;
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    Evaluate(m_elapsed, position, rotation);
    transform()->SetLocalPosition(position);
    transform()->SetLocalRotation(rotation);
}

} // namespace Grimward
