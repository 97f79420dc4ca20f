#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Grimward {

// Moves its object (a set's camera) through key poses on real time, eased between keys; starts over
// each time the set is switched on, so a replayed shot plays from its first frame.
class CinematicCameraPath : public Behaviour {
public:
    struct Key {
        float time = 0;
        Vector3 position;
        Vector3 euler;
    };
    std::vector<Key> keys; // ordered by time

    void Restart();
    float elapsed() const { return m_elapsed; }
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
    // The pose at a time, held at both ends.
    void Evaluate(float t, Vector3& position, Quaternion& rotation) const;

protected:
    void OnEnable() override { Restart(); }
    void LateUpdate() override;

private:
    void Apply();
    float m_elapsed = 0;
};

} // namespace Grimward
