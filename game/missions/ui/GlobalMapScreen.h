#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Grimward {

class ActToggle;
class EnabledFlash;
class GlobalMapScene;
class ItemsListUI;
class ItemUI;
class Level;
class LevelCollection;
class LevelToggle;
class MapButton;
class MapPointUI;
class MissionBriefingPanel;
class MissionLinkUI;
class UI;

// The world map: the activity buttons over the dragged 3D map, and the older act layer of level
// collections (act tabs, pins joined by lines, a level panel and a briefing panel).
class GlobalMapScreen : public ScreenBase {
public:
    static constexpr int kTowerTutorial = 1;
    static constexpr int kVivadoviTutorial = 2;
    static constexpr const char* kDeprecatedLevelButtons = "InitLevelButtons is deprecated";
    static constexpr const char* kCollectionNotFound = "cant find level collection ";

    Ref<MapButton> home, tower, vivadovi, challenges, baseVirav;
    // Buttons the scene adds beside the activities; the tutorial and MapButtonEnabled switch them too.
    std::vector<Ref<MapButton>> sceneButtons;
    Ref<GameObject> backButtonLocal;
    Ref<GameObject> mainContent;
    std::vector<Ref<ActToggle>> actToggles;
    Ref<GameObject> eventsButton;
    Ref<MissionBriefingPanel> missionBriefing;
    Ref<GameObject> actsPanel;
    Ref<ItemsListUI> levelInfoPanel;
    Ref<EnabledFlash> panelHighlight;
    Ref<RectTransform> panelContent;
    Ref<ItemUI> levelEnergyCost;
    Ref<GameObject> MapPoints;
    // Templates of the pins and the line; copies are made by the factories beside them, under the
    // template's parent.
    Ref<MapPointUI> levelPoint, levelCollectionPoint;
    Ref<MissionLinkUI> missionLink;
    std::function<MapPointUI*(Transform* parent, bool collectionPin)> makePin;
    std::function<MissionLinkUI*(Transform* parent)> makeLink;
    std::vector<Ref<LevelToggle>> levelToggles;
    Ref<GlobalMapScene> scene;
    std::vector<Ref<GameObject>> POI;

    void Show();
    void ShowTutorial(int id);
    void Show(const std::vector<std::string>& showOnlyPOIname);

    void MapButtonEnabled(bool value);
    void SetMainContentActive(bool state);

    // Older act layer.
    void OnActSelected(int id);
    void OnCampaignSelected(int campaignID);
    void OnLevelSelected(const std::shared_ptr<Level>& level);
    void StartLevel();
    void StartLevelSimulation();
    void OnBackToAct();
    void ShowMapPointInfo(const std::shared_ptr<Level>& level);
    void ShowMapPointInfo(const std::shared_ptr<LevelCollection>& collection);
    void InitLevelButtons();

    const std::vector<Ref<MapPointUI>>& content() const { return m_content; }
    const std::vector<Ref<MissionLinkUI>>& contentLinks() const { return m_contentLinks; }
    int currentActID() const { return m_currentActID; }
    int currentCampaignID() const { return m_currentCampaignID; }
    const std::shared_ptr<Level>& currentLevel() const { return m_currentLevel; }

protected:
    void Init() override;
    void Dispose() override;

private:
    std::vector<MapButton*> ActivityButtons() const;
    void RebuildPins();
    void ClearPins();
    void RefreshLevelPanel();

    std::vector<Ref<MapPointUI>> m_content;
    std::vector<Ref<MissionLinkUI>> m_contentLinks;
    int m_currentActID = 0;
    int m_currentCampaignID = -1;
    std::shared_ptr<Level> m_currentLevel;
};

// Builds the world map screen over its 3D set, the codex with its stage, and the older collection
// screens and popup, and registers them with the UI. Call before the bottom menu is built.
GlobalMapScreen* BuildWorldMap(Transform* screens, UI& ui);

} // namespace Grimward
