#pragma once
#include "game/Prelude.h"

#include "game/combat/camera/CameraEffect.h"
#include "game/combat/camera/ValueFilters.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A finger slides the camera in its own plane; the depth follows a reference object's world z
// inside an elastic range and coasts after release. No camera in the game uses it.
class CameraPan : public CameraEffect {
public:
    static constexpr float kRangeMin = -0.2f;
    static constexpr float kRangeMax = 0.2f;
    static constexpr float kStretchScale = 0.03f;
    static constexpr float kElasticity = 0.2f;

    CameraPan(Transform* reference, float sensitivity, bool flipXAxis);

    Vector3 m_positionOffset;
    float m_sensitivity = 1.0f;
    int flipX = 1;
    RubberLimitsInertialFloat zCoordFilter{kRangeMin, kRangeMax, kStretchScale, kElasticity};
    Ref<Transform> refWorldTform;

    void Apply(Vector3& position, Quaternion& rotation) override;
};

} // namespace Grimward
