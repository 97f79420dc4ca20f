#pragma once
#include "game/Prelude.h"
#include "game/combat/camera/ValueFilters.h"

#include "engine/core/Behaviour.h"
#include "engine/input/Touch.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {
class Terrain;
}

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Moves a camera over a ground plane so the ground point under the finger stays under it, coasts
// after release and is held inside a fixed rectangle.
class CameraMap : public Behaviour {
public:
    static constexpr float kMinX = 73, kMaxX = 102, kMinZ = 133, kMaxZ = 160;
    static constexpr float kSafeAreaHeight = 0.8f; // fraction of the screen height

    float terrainHeight = 0;
    InertialFloat inertialX, inertialZ;
    bool trackTouch = false;
    int fingerIdTracker = 0;

    static bool TouchInsideSafeArea(const Touch& touch);
    // Of the enabled terrains, the one whose origin is nearest (the first on ties); none without any.
    static Terrain* GetClosestCurrentTerrain(Vector3 position);

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 GroundPoint(Vector2 screenPoint) const;

    Vector3 m_touchStart{0, 0, 0};
    Plane m_GroundPlane;
};

} // namespace Grimward
