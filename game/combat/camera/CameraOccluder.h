#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Bounds;
}

namespace Grimward {

// A piece of the set (a door's lintel, its sign, its jambs) that steps out of the picture while it
// stands between the battle camera and the hero, and comes back once the view is clear: the
// camera looks down the corridor from behind and above, and a door frame would cross the hero.
class CameraOccluder : public Behaviour {
public:
    // Where the camera looks at the hero: feet, chest and head, in metres above the hero's position.
    static constexpr float kSightHeights[] = {0.3f, 1.1f, 1.8f};
    static constexpr float kMargin = 0.15f; // metres the sight line keeps clear of the piece

    // Whether the piece's box crosses the line from `eye` to `target`.
    static bool Blocks(const engine::Bounds& box, const Vector3& eye, const Vector3& target);

protected:
    void LateUpdate() override;
    void OnDisable() override;
};

} // namespace Grimward
