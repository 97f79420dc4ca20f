#pragma once
#include "game/Prelude.h"
#include "game/combat/camera/ValueFilters.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Grimward {

// Slides a camera over a flat layout by finger drags, in screen terms, with rubber-band limits
// around a box. The hive map and the world map drag their cameras with it.
class CameraMapScreenSpace : public Behaviour {
public:
    // Map units per full screen width (x) and height (y) of finger travel.
    Vector2 speed{0, 0};
    Vector2 rangeX{0, 0};
    Vector2 rangeZ{0, 0};
    bool locked = false;
    bool resetOnEnable = false;
    bool trackTouch = false;
    int fingerIdTracker = 0;
    FloatFilter xCoordFilter;
    FloatFilter zCoordFilter;
    Vector3 camLocalOffset{0, 0, 0};

    void SetBoundsAndOffset(const Bounds& bounds, Vector3 offset);
    void SetInitialPosition(Vector3 position) { m_initPosition = position; }
    Vector3 ClampCameraPosition(Vector3 position) const;
    Vector3 initPosition() const { return m_initPosition; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Right axis and the flat forward axis; the offset's y is never applied.
    Vector3 LocalToWorld(Vector3 offset) const;
    void Apply();

    Vector3 m_initPosition{0, 0, 0};
};

} // namespace Grimward
