#include "game/missions/ui/GlobalMapScreen.h"
#include "game/arsenal/ui/WeaponSelectionScrn.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Price.h"
#include "game/foundation/Profile.h"
#include "game/missions/activities/ChallengesDailyActivity.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MapActivity.h"
#include "game/missions/activities/TowerDailyActivity.h"
#include "game/missions/activities/VivadoviDailyActivity.h"
#include "game/missions/ui/ActVisualData.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/missions/ui/GlobalMapScene.h"
#include "game/missions/ui/LevelToggle.h"
#include "game/missions/ui/MapButton.h"
#include "game/missions/ui/MapPointUI.h"
#include "game/missions/ui/MissionBriefingPanel.h"
#include "game/missions/ui/MissionLinkUI.h"
#include "game/render/VisualEffects.h"
#include "game/story/StoryManager.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Grimward {

namespace {

void ShowWarning(const char* text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Warning);
}

bool Playable(const Level& level) {
    return LevelManager::GetLevelStatusInfo(level).status == LevelStatus::Unlocked;
}

// The level's energy price; a level without one is free.
bool EnergyAffordable(const Level& level) {
    return !level.requiredEnergy || level.requiredEnergy->chargeAvailable();
}

void EnergyShortage(const Level& level) {
    if (level.requiredEnergy) UI::IncufficientCurrency(level.requiredEnergy->item().itemType);
}

} // namespace

void GlobalMapScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void GlobalMapScreen::ShowTutorial(int id) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->int1 = id;
    ShowThisScreen();
}

void GlobalMapScreen::Show(const std::vector<std::string>& showOnlyPOIname) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->stringArray = showOnlyPOIname;
    ShowThisScreen();
}

std::vector<MapButton*> GlobalMapScreen::ActivityButtons() const {
    std::vector<MapButton*> buttons;
    for (MapButton* b : {home.get(), tower.get(), vivadovi.get(), challenges.get()})
        if (b) buttons.push_back(b);
    for (const auto& b : sceneButtons)
        if (b) buttons.push_back(b.get());
    return buttons;
}

void GlobalMapScreen::Init() {
    if (!m_settings) m_settings = std::make_shared<ScreenSettings>();
    if (const auto& hub = GameState::Activities) {
        if (vivadovi) vivadovi->Init(hub->vivadovi);
        if (tower) tower->Init(hub->tower);
        if (challenges) challenges->Init(hub->challenges);
    }
    for (MapButton* b : {home.get(), baseVirav.get()})
        if (b) b->UpdateVisuals();
    for (const auto& b : sceneButtons)
        if (b) b->UpdateVisuals();

    const auto& names = m_settings->stringArray;
    const bool filtered = !names.empty();
    for (const auto& poi : POI) {
        if (!poi) continue;
        poi->SetActive(!filtered || std::find(names.begin(), names.end(), poi->name) != names.end());
    }
    if (scene && scene->mapCamera) scene->mapCamera->SetEnabled(!filtered);

    if (backButton) backButton->SetInteractable(true);
    if (UI::MainMenu) UI::MainMenu->Lock(false);
    MapButtonEnabled(true);
    for (MapButton* b : ActivityButtons()) b->onTutorialTap = nullptr;
    const int mode = m_settings->int1;
    if (mode == kTowerTutorial || mode == kVivadoviTutorial) {
        // One opening only: the next Init is a normal one.
        m_settings->int1 = 0;
        if (backButton) backButton->SetInteractable(false);
        if (UI::MainMenu) UI::MainMenu->Lock(true);
        MapButtonEnabled(false);
        MapButton* chosen = mode == kTowerTutorial ? tower.get() : vivadovi.get();
        if (chosen) {
            chosen->ButtonEnabled(true);
            chosen->Highlight();
            // The quest waits on this tap: its next step opens the site's screen with its pointer.
            chosen->onTutorialTap = [] {
                if (GameState::ME && GameState::ME->storyManager) GameState::ME->storyManager->ContinueQuest();
            };
        }
    }
}

void GlobalMapScreen::Dispose() {
    ClearPins();
    if (missionBriefing && missionBriefing->gameObject()->activeSelf()) {
        missionBriefing->Close();
        SetMainContentActive(true);
    }
    if (MapPoints) MapPoints->SetActive(false);
}

void GlobalMapScreen::MapButtonEnabled(bool value) {
    for (MapButton* b : ActivityButtons()) b->ButtonEnabled(value);
}

void GlobalMapScreen::SetMainContentActive(bool state) {
    if (mainContent) mainContent->SetActive(state);
    if (scene) {
        if (scene->uiCamera) scene->uiCamera->gameObject()->SetActive(state);
        if (scene->worldSpaceUI) scene->worldSpaceUI->gameObject()->SetActive(state);
        if (scene->mapCamera) scene->mapCamera->SetEnabled(state);
    }
}

void GlobalMapScreen::ClearPins() {
    for (auto& pin : m_content)
        if (pin) Object::Destroy(pin->gameObject());
    for (auto& link : m_contentLinks)
        if (link) Object::Destroy(link->gameObject());
    m_content.clear();
    m_contentLinks.clear();
}

void GlobalMapScreen::OnActSelected(int id) {
    m_currentActID = id;
    RebuildPins();
    if (scene) scene->GoToAct(id);
}

void GlobalMapScreen::RebuildPins() {
    ClearPins();
    if (!scene) return;
    const auto& acts = scene->actsVisualData;
    if (m_currentActID < 0 || m_currentActID >= int(acts.size()) || !acts[size_t(m_currentActID)]) return;
    for (const auto& point : acts[size_t(m_currentActID)]->mapPoints) {
        if (!point) continue;
        const bool collectionPin = point->levelId < 0;
        MapPointUI* proto = collectionPin ? levelCollectionPoint.get() : levelPoint.get();
        if (!proto || !makePin) continue;
        MapPointUI* pin = makePin(proto->transform()->parent(), collectionPin);
        if (!pin) continue;
        pin->gameObject()->SetActive(true);
        m_content.emplace_back(pin);
        pin->Init(point.get());
    }
    if (!missionLink || !makeLink) return;
    for (const auto& pin : m_content) {
        MapPoint* up = pin && pin->mapPoint ? pin->mapPoint->upLink.get() : nullptr;
        if (!up) continue;
        auto linked = std::find_if(m_content.begin(), m_content.end(),
                                   [up](const Ref<MapPointUI>& p) { return p && p->mapPoint.get() == up; });
        if (linked == m_content.end()) continue;
        MissionLinkUI* link = makeLink(missionLink->transform()->parent());
        if (!link) continue;
        link->transform()->SetSiblingIndex(0); // beneath the pins
        link->gameObject()->SetActive(true);
        m_contentLinks.emplace_back(link);
        link->Init(dynamic_cast<RectTransform*>(pin->transform()),
                   dynamic_cast<RectTransform*>((*linked)->transform()), pin->unlocked());
    }
}

void GlobalMapScreen::OnCampaignSelected(int campaignID) {
    m_currentCampaignID = campaignID;
    if (actsPanel) actsPanel->SetActive(false);
    if (eventsButton) eventsButton->SetActive(false);
    if (backButton) backButton->gameObject()->SetActive(false);
    if (backButtonLocal) backButtonLocal->SetActive(true);
    if (MapPoints) MapPoints->SetActive(false);
    if (!levelToggles.empty() && levelToggles.front())
        if (Transform* parent = levelToggles.front()->transform()->parent())
            parent->gameObject()->SetActive(true);
    InitLevelButtons();
    if (scene) scene->GoToLocation(m_currentActID, campaignID);
}

void GlobalMapScreen::OnBackToAct() {
    if (levelInfoPanel) levelInfoPanel->gameObject()->SetActive(false);
    if (actsPanel) actsPanel->SetActive(true);
    if (eventsButton) eventsButton->SetActive(true);
    if (backButton) backButton->gameObject()->SetActive(true);
    if (backButtonLocal) backButtonLocal->SetActive(false);
    if (MapPoints) MapPoints->SetActive(true);
    if (!levelToggles.empty() && levelToggles.front())
        if (Transform* parent = levelToggles.front()->transform()->parent())
            parent->gameObject()->SetActive(false);
    m_currentCampaignID = -1;
    OnActSelected(m_currentActID);
}

void GlobalMapScreen::InitLevelButtons() {
    Debug::LogError(kDeprecatedLevelButtons);
}

void GlobalMapScreen::RefreshLevelPanel() {
    if (!levelInfoPanel || !m_currentLevel) return;
    levelInfoPanel->gameObject()->SetActive(true);
    levelInfoPanel->Dispose();
    if (m_currentLevel->reward) levelInfoPanel->Init(*m_currentLevel->reward);
    if (panelContent) {
        const Vector3 p = panelContent->localPosition();
        panelContent->SetLocalPosition(Vector3(p.x, 0, 0));
    }
    if (levelEnergyCost && m_currentLevel->requiredEnergy)
        levelEnergyCost->Init(*m_currentLevel->requiredEnergy);
    if (panelHighlight) panelHighlight->Play();
}

void GlobalMapScreen::OnLevelSelected(const std::shared_ptr<Level>& level) {
    if (level && Playable(*level)) {
        m_currentLevel = level;
        RefreshLevelPanel();
        return;
    }
    if (levelInfoPanel) levelInfoPanel->gameObject()->SetActive(false);
    ShowWarning("Level unreachable. Complete previous levels.");
}

void GlobalMapScreen::StartLevel() {
    if (!m_currentLevel || !Playable(*m_currentLevel)) {
        if (UI::DialogBox) UI::DialogBox->Show("LEVEL UNREACHABLE", "COMPLETE PREVIOUS LEVELS");
        return;
    }
    if (!EnergyAffordable(*m_currentLevel)) {
        EnergyShortage(*m_currentLevel);
        return;
    }
    if (levelInfoPanel) {
        levelInfoPanel->Dispose();
        levelInfoPanel->gameObject()->SetActive(false);
    }
    // The loadout screen charges the price once the battle starts.
    if (UI::PrepareToBattleAlt) UI::PrepareToBattleAlt->Show(m_currentLevel);
}

void GlobalMapScreen::StartLevelSimulation() {
    if (!m_currentLevel || !Playable(*m_currentLevel)) {
        if (UI::DialogBox) UI::DialogBox->Show("LEVEL UNREACHABLE", "COMPLETE PREVIOUS LEVELS");
        return;
    }
    const auto& profile = GameState::profile;
    const bool ticket = profile && profile->inventory && profile->inventory->Contains(ItemType::tickets, 1);
    if (!EnergyAffordable(*m_currentLevel) || !ticket) {
        EnergyShortage(*m_currentLevel);
        return;
    }
    std::shared_ptr<ItemsCollection> items;
    if (GameState::Activities) items = GameState::Activities->SimulateBattle(m_currentLevel);
    // No result reads as nothing won.
    if (UI::ItemsPopup) UI::ItemsPopup->Show(items ? *items : ItemsCollection());
}

void GlobalMapScreen::ShowMapPointInfo(const std::shared_ptr<Level>& level) {
    SetMainContentActive(false);
    if (missionBriefing && level) missionBriefing->Init(level);
}

void GlobalMapScreen::ShowMapPointInfo(const std::shared_ptr<LevelCollection>& collection) {
    SetMainContentActive(false);
    if (missionBriefing && collection) missionBriefing->Init(collection);
}

} // namespace Grimward
