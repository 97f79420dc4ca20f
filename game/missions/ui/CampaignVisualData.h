#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Grimward {

class LocationCameraController;

// Where one campaign of an act sits on the world map, and the camera set-up that frames it.
class CampaignVisualData : public Behaviour {
public:
    Ref<LocationCameraController> cameraSettings;
    Ref<Transform> campaignAnchor;
    std::vector<Ref<Transform>> levelsAnchors;
};

} // namespace Grimward
