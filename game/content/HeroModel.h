#pragma once
#include "game/Prelude.h"

#include "engine/core/Transform.h"

#include <array>

namespace Grimward {

// The hero's placeholder body, built of parts under named pivots that the hero's clips move:
// "Body" (hips), "Body/Head", "Body/ArmL", "Body/ArmR" (with the weapon socket "Body/ArmR/Hand"),
// "Body/LegL", "Body/LegR", and three holsters on the body.
struct HeroModel {
    Transform* body = nullptr;
    Transform* hand = nullptr;
    std::array<Transform*, 3> holsters{}; // sidearm, primary, special
};

HeroModel BuildHeroModel(Transform* root);

} // namespace Grimward
