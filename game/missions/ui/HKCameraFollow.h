#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Grimward {

// Follows an anchor smoothly after every frame, on scaled time.
class HKCameraFollow : public Behaviour {
public:
    Ref<Transform> target;
    float speed = 1;

    void SetTarget(Transform* newTarget) { target = newTarget; }
    void JumpToTarget(Transform* newTarget);

protected:
    void LateUpdate() override;
};

} // namespace Grimward
