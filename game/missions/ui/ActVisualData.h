#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Grimward {

class CampaignVisualData;
class LocationCameraController;
class MapPoint;

// One act of the world-map scene: its camera set-up, its campaigns and its mission points.
class ActVisualData : public Behaviour {
public:
    Ref<LocationCameraController> cameraSettings;
    std::vector<Ref<CampaignVisualData>> campaignsInfo;
    std::vector<Ref<MapPoint>> mapPoints;
    std::vector<Ref<Transform>> eventMapPoints;
};

} // namespace Grimward
