#pragma once
#include "game/Prelude.h"
#include "game/combat/camera/ValueFilters.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Grimward {

// Drags the Base Virav map camera with one finger; past its range it stretches and springs back.
class CameraBaseVirav : public Behaviour {
public:
    Vector2 speed{24, 18};
    Vector2 rangeX{-2, 2};
    Vector2 rangeY{0, 20};

    bool trackTouch = false;
    int fingerIdTracker = -1;
    FloatFilter xCoordFilter;
    FloatFilter yCoordFilter;

    Vector3 CameraOffset(Vector2 delta) const;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Grimward
