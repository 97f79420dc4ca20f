#pragma once
#include "game/Prelude.h"

#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Grimward {

// The world map's 3D set: a flat, lit stretch of the moon's surface with one site per map button.
namespace WorldMapContent {

// The set lies far from the hub's hangar and the run map so no camera sees another's set.
inline const Vector3 kOrigin{600, -400, 0};
// Half the size of the ground; the drag range covers it.
constexpr float kHalfWidth = 75, kHalfDepth = 52;

struct Site {
    std::string name;
    Vector3 position; // on the ground, relative to kOrigin
    float markerHeight;
};

// Home, the activities and the scene's other destinations, in the order the screen binds them.
const std::vector<Site>& Sites();

// Builds the ground, the site structures and the lights under the parent; returns, per site in the
// order of Sites(), the anchor above it where its marker hangs.
std::vector<Transform*> Build(Transform* parent);

// The codex stage: a lit plinth in the dark with a camera facing it; returns the anchor the model
// stands on. The stage root is returned through `root`.
Transform* BuildCodexStage(GameObject*& root);

// The species icons "UI/Enemies/EnemyIcon" + species type: a head on a tinted disc per species.
void RegisterSpeciesIcons();

} // namespace WorldMapContent
} // namespace Grimward
