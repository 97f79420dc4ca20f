#pragma once
#include "game/Prelude.h"

#include "game/combat/camera/CameraEffect.h"
#include "game/combat/camera/ValueFilters.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Grimward {

// A finger drag turns the camera around a pivot: yaw about the world up, pitch about the camera's
// right axis, each rubber-banded past its limits and coasting after release. The camera never sinks
// below the floor height. Angles are offsets from the pose the effects before it produced.
class CameraOrbit : public CameraEffect {
public:
    static constexpr float kDefaultMinPitch = -15.0f;
    static constexpr float kDefaultMaxPitch = 45.0f;

    CameraOrbit(Vector3 pivot, Vector2 sensitivity, bool flipX, bool flipY);

    float angleX = 0.0f; // pitch
    float angleY = 0.0f; // yaw
    Vector3 m_pivot;
    Vector2 m_sensitivity{1.0f, 1.0f};
    int flipX = 1;
    int flipY = 1;
    FloatFilter xCoordFilter;
    FloatFilter yCoordFilter;
    bool drag = false;
    int fingerIdTracker = 0;
    float m_floorHeight = 0.1f;

    void SetVerticalLimits(float min, float max);
    void SetHorizontalLimits(float min, float max);
    void SetFloorHeight(float height) { m_floorHeight = height; }
    void Reset();
    void Apply(Vector3& position, Quaternion& rotation) override;
};

} // namespace Grimward
