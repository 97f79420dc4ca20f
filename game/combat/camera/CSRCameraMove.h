#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Prelude.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// An intro glide of an older camera from a start anchor to its own first local pose.
class CSRCameraMove : public Behaviour {
public:
    Ref<Transform> StartCamera;
    float speed = 1;
    Vector3 targetPosition;
    Quaternion targetRotation = Quaternion::identity;
    float currentSpeed = 1;
    bool firstTime = true;
    bool speedUp = false;

    void Init();
    void SpeedUp() { speedUp = true; }

protected:
    void OnDisable() override { StopAllCoroutines(); }

private:
    Routine MoveCamera();
};

} // namespace Grimward
