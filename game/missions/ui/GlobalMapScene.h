/*
 * Declares the component that holds the map's cameras, its world-space canvas and the data of each
 * act. The map screen shares these references and calls the component to move the view to an act
 * or a campaign's location.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Camera;
class Canvas;
class Transform;
} // namespace engine

namespace Grimward {

class ActVisualData;
class CameraController;
class CameraMapScreenSpace;
class HKCameraFollow;
class LocationCameraController;

// The 3D map under the world-map screen; its main camera glides between locations.
class GlobalMapScene : public Behaviour {
public:
    static constexpr float kGlideSpeed = 4;

    Ref<CameraController> mainCamera;
    Ref<Camera> uiCamera;
    Ref<CameraMapScreenSpace> mapCamera;
    Ref<Canvas> worldSpaceUI;
    Ref<HKCameraFollow> hk;
    // The index is the act id. Entries may be null, so GlobalMapScreen checks the range and the
    // entry first.
    std::vector<Ref<ActVisualData>> actsVisualData;
    Ref<LocationCameraController> m_currentLocation;

    void GoToAct(int id);
    void GoToLocation(int actID, int campaignID);
    void Init(int currentActID, int currentCampaignID);
    Transform* GetCampaignAnchor(int actID, int campaignID) const;
    Transform* GetLevelAnchor(int actID, int campaignID, int levelID) const;
    void Dispose() {}

private:
    void SwitchLocation(LocationCameraController* location);
};

} // namespace Grimward
