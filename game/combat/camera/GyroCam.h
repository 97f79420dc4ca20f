#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Grimward {

// Gives a camera without a controller the gyroscope sway; it puts two holder objects above the camera
// so the sway never fights whatever moves the camera's parent.
class GyroCam : public Behaviour {
public:
    static constexpr float kSensitivity = 0.25f;
    static constexpr float kReturnSpeed = 1.4f;

    bool gyroBool = false;
    Quaternion local_rotation_initial = Quaternion::identity;
    Vector3 rotationRatePre;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Grimward
