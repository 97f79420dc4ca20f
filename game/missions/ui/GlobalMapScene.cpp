/*
 * Moves the global map between locations and looks up anchors on it. Acts, their campaigns and the
 * campaigns' levels are reached by nested indexes, and a bad index at any depth ends in no
 * movement or a null anchor. Both GoTo methods end in SwitchLocation, which keeps track of the
 * active location.
 */
#include "game/missions/ui/GlobalMapScene.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraEffect.h"
#include "game/missions/ui/ActVisualData.h"
#include "game/missions/ui/CampaignVisualData.h"
#include "game/missions/ui/LocationCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Grimward {

namespace {
// The act data are scene data: indexes outside them are not expected, and read as nothing.
template <class T> T* At(const std::vector<Ref<T>>& list, int index) {
    // Valid indexes run from 0 to size - 1: with 5 entries, 4 is the last and 5 gives null.
    return index >= 0 && index < int(list.size()) ? list[size_t(index)].get() : nullptr;
}
} // namespace

void GlobalMapScene::GoToAct(int id) {
    if (ActVisualData* act = At(actsVisualData, id)) SwitchLocation(act->cameraSettings.get());
}

void GlobalMapScene::GoToLocation(int actID, int campaignID) {
    ActVisualData* act = At(actsVisualData, actID);
    if (!act) return;
    if (CampaignVisualData* campaign = At(act->campaignsInfo, campaignID))
        SwitchLocation(campaign->cameraSettings.get());
}

void GlobalMapScene::SwitchLocation(LocationCameraController* location) {
    if (!location) return;
    // The old location goes off before the new one comes on, so choosing the current one again
    // leaves it active.
    if (m_currentLocation) m_currentLocation->gameObject()->SetActive(false);
    m_currentLocation = location;
    location->gameObject()->SetActive(true);
    // Without either camera the location still changes, but no new glide target is set.
    if (mainCamera && location->sceneCamera)
        mainCamera->cameraLerp()->SetTarget(location->sceneCamera->transform(), kGlideSpeed);
}

void GlobalMapScene::Init(int /*currentActID*/, int /*currentCampaignID*/) {
    gameObject()->SetActive(true);
}

Transform* GlobalMapScene::GetCampaignAnchor(int actID, int campaignID) const {
    ActVisualData* act = At(actsVisualData, actID);
    CampaignVisualData* campaign = act ? At(act->campaignsInfo, campaignID) : nullptr;
    return campaign ? campaign->campaignAnchor.get() : nullptr;
}

Transform* GlobalMapScene::GetLevelAnchor(int actID, int campaignID, int levelID) const {
    ActVisualData* act = At(actsVisualData, actID);
    CampaignVisualData* campaign = act ? At(act->campaignsInfo, campaignID) : nullptr;
    // Callers must handle null, which also comes back for an empty anchor entry.
    return campaign ? At(campaign->levelsAnchors, levelID) : nullptr;
}

} // namespace Grimward
