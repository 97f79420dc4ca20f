/*
 * Runs the world-map screen and builds its 3D set, markers and buttons. Each way of opening the
 * screen stores fresh settings; Init reads them to refresh the buttons, filter the sites and apply
 * the tutorial lock, and Dispose removes the pins and closes an open briefing. The act layer works
 * on a current act, campaign and level: an act rebuilds pins and links from the scene's data, a
 * level fills the level panel, and starting hands that level on. BuildWorldMap creates the scene
 * first, then the screen that points at it, then the button bindings.
 */
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/arsenal/ui/WeaponSelectionScrn.h"
#include "game/app/GameState.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraEffect.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/WorldMapContent.h"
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
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/BaseViravScreen.h"
#include "game/missions/ui/BattleContentScreen.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/missions/ui/ChallengesScreen.h"
#include "game/missions/ui/GlobalMapScene.h"
#include "game/missions/ui/LevelPanel.h"
#include "game/missions/ui/LevelRefreshPopup.h"
#include "game/missions/ui/LevelToggle.h"
#include "game/missions/ui/LocationCameraController.h"
#include "game/missions/ui/MapButton.h"
#include "game/missions/ui/MapPOI.h"
#include "game/missions/ui/MapPointUI.h"
#include "game/missions/ui/MissionBriefingPanel.h"
#include "game/missions/ui/MissionLinkUI.h"
#include "game/missions/ui/MissionsWidgets.h"
#include "game/missions/ui/NoRestScreen.h"
#include "game/missions/ui/PrepareToBattleScreen.h"
#include "game/missions/ui/WikiScreen.h"
#include "game/render/VisualEffects.h"
#include "game/story/StoryManager.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Notification.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#if __has_include("game/missions/ui/WarehouseScreen.h")
#include "game/missions/ui/WarehouseScreen.h"
// Defined when the header is found, so the warehouse binding further down compiles with or without
// that screen.
#define GRIMWARD_HAS_WAREHOUSE 1
#endif
#if __has_include("game/missions/ui/IntellOperationsScreen.h")
#include "game/missions/ui/IntellOperationsScreen.h"
#define GRIMWARD_HAS_INTEL 1
#endif

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>

namespace Grimward {

namespace {

// Does nothing while the short-message popup does not exist, so callers need no check of their
// own.
void ShowWarning(const char* text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Warning);
}

// Asks LevelManager again on each call, so a level picked earlier is tested afresh when it is
// started. A status other than Unlocked counts as not playable.
bool Playable(const Level& level) {
    return LevelManager::GetLevelStatusInfo(level).status == LevelStatus::Unlocked;
}

// The level's energy price; a level without one is free.
bool EnergyAffordable(const Level& level) {
    return !level.requiredEnergy || level.requiredEnergy->chargeAvailable();
}

// The shortage is reported by the item type of the price, so a level without a price brings up
// nothing.
void EnergyShortage(const Level& level) {
    if (level.requiredEnergy) UI::IncufficientCurrency(level.requiredEnergy->item().itemType);
}

} // namespace

// New settings replace those of the previous opening, so neither its site filter nor its tutorial
// id carries over into this one.
void GlobalMapScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

// The id travels in int1, where Init compares it with kTowerTutorial (1) and kVivadoviTutorial
// (2). Another value, such as 3, opens the map as usual.
void GlobalMapScreen::ShowTutorial(int id) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->int1 = id;
    ShowThisScreen();
}

// The names must equal the markers' object names exactly: a list holding "Tower" alone leaves just
// the tower marker on. An empty list means no filter.
void GlobalMapScreen::Show(const std::vector<std::string>& showOnlyPOIname) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->stringArray = showOnlyPOIname;
    ShowThisScreen();
}

// Gathers the buttons that take part in the tutorial lock, skipping unset ones. baseVirav is not
// among them, so neither its enabled state nor its tap hook changes through this list.
std::vector<MapButton*> GlobalMapScreen::ActivityButtons() const {
    std::vector<MapButton*> buttons;
    for (MapButton* b : {home.get(), tower.get(), vivadovi.get(), challenges.get()})
        if (b) buttons.push_back(b);
    for (const auto& b : sceneButtons)
        if (b) buttons.push_back(b.get());
    return buttons;
}

// Works in three steps: refresh the buttons, apply the site filter, then reset the locks and, in
// tutorial mode, set them again around one chosen site. The reset must come before the tutorial
// step, or it would undo the lock.
void GlobalMapScreen::Init() {
    // Covers an opening that came through none of the Show calls, so the reads below have an
    // object to look at.
    if (!m_settings) m_settings = std::make_shared<ScreenSettings>();
    // Without the hub there is no activity to hand over, and these three buttons are left as they
    // are.
    if (const auto& hub = GameState::Activities) {
        if (vivadovi) vivadovi->Init(hub->vivadovi);
        if (tower) tower->Init(hub->tower);
        if (challenges) challenges->Init(hub->challenges);
    }
    // No activity is handed to these buttons, so they get a plain refresh instead of an Init.
    for (MapButton* b : {home.get(), baseVirav.get()})
        if (b) b->UpdateVisuals();
    for (const auto& b : sceneButtons)
        if (b) b->UpdateVisuals();

    const auto& names = m_settings->stringArray;
    const bool filtered = !names.empty();
    for (const auto& poi : POI) {
        if (!poi) continue;
        // Each marker is set on or off at every opening, so one hidden by an earlier filter comes
        // back once there is none. With the names "Tower" and "Codex", those two markers stay
        // active and the others go off.
        poi->SetActive(!filtered || std::find(names.begin(), names.end(), poi->name) != names.end());
    }
    // The drag camera is off while a filter is in force and returns with the next unfiltered
    // opening.
    if (scene && scene->mapCamera) scene->mapCamera->SetEnabled(!filtered);

    // Takes back what a tutorial opening leaves behind: a dead back button, a locked main menu,
    // disabled buttons and a tap hook that would push the quest on again.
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
        // The test above admits two modes, so one that is not the tower's must be Vivadovi's.
        MapButton* chosen = mode == kTowerTutorial ? tower.get() : vivadovi.get();
        if (chosen) {
            // MapButtonEnabled(false) has just switched this button off along with the others, so
            // enabling it has to come after that call.
            chosen->ButtonEnabled(true);
            chosen->Highlight();
            // The quest waits on this tap: its next step opens the site's screen with its pointer.
            chosen->onTutorialTap = [] {
                if (GameState::ME && GameState::ME->storyManager) GameState::ME->storyManager->ContinueQuest();
            };
        }
    }
}

// Leaves the screen ready for its next opening: the pins are destroyed here and come back when
// OnActSelected rebuilds them.
void GlobalMapScreen::Dispose() {
    ClearPins();
    // An open briefing means ShowMapPointInfo has hidden the main content. It is brought back
    // here, or the next opening would start with the map's content still off.
    if (missionBriefing && missionBriefing->gameObject()->activeSelf()) {
        missionBriefing->Close();
        SetMainContentActive(true);
    }
    if (MapPoints) MapPoints->SetActive(false);
}

void GlobalMapScreen::MapButtonEnabled(bool value) {
    for (MapButton* b : ActivityButtons()) b->ButtonEnabled(value);
}

// The content object, the UI camera, the marker canvas and the drag camera switch together, so the
// markers cannot be tapped or the map dragged behind a briefing.
void GlobalMapScreen::SetMainContentActive(bool state) {
    if (mainContent) mainContent->SetActive(state);
    if (scene) {
        if (scene->uiCamera) scene->uiCamera->gameObject()->SetActive(state);
        if (scene->worldSpaceUI) scene->worldSpaceUI->gameObject()->SetActive(state);
        if (scene->mapCamera) scene->mapCamera->SetEnabled(state);
    }
}

// Destroys the objects first and empties the lists after, so content() and contentLinks() hold
// nothing of the previous act. Calling it with no pins is harmless, which lets RebuildPins start
// with it each time.
void GlobalMapScreen::ClearPins() {
    for (auto& pin : m_content)
        if (pin) Object::Destroy(pin->gameObject());
    for (auto& link : m_contentLinks)
        if (link) Object::Destroy(link->gameObject());
    m_content.clear();
    m_contentLinks.clear();
}

// The id must be stored before the rebuild, because RebuildPins takes the act from m_currentActID
// and not from an argument.
void GlobalMapScreen::OnActSelected(int id) {
    m_currentActID = id;
    RebuildPins();
    if (scene) scene->GoToAct(id);
}

// Makes the pins of the current act in one pass and the lines between them in a second. The old
// pins go first, so an early return below leaves the map without pins and not with those of
// another act.
void GlobalMapScreen::RebuildPins() {
    ClearPins();
    if (!scene) return;
    const auto& acts = scene->actsVisualData;
    // The order of the tests matters: the sign and the upper bound are checked before the id is
    // used as an index. With two acts, ids 0 and 1 pass, while -1 and 2 stop here.
    if (m_currentActID < 0 || m_currentActID >= int(acts.size()) || !acts[size_t(m_currentActID)]) return;
    for (const auto& point : acts[size_t(m_currentActID)]->mapPoints) {
        if (!point) continue;
        // A negative level id marks a point that stands for a collection: -1 takes the collection
        // template, 0 is already a single level.
        const bool collectionPin = point->levelId < 0;
        MapPointUI* proto = collectionPin ? levelCollectionPoint.get() : levelPoint.get();
        // A missing template or factory skips this point alone; the other kind of pin can still be
        // made.
        if (!proto || !makePin) continue;
        MapPointUI* pin = makePin(proto->transform()->parent(), collectionPin);
        if (!pin) continue;
        // The pin is activated and stored before Init, so m_content owns a reference to it by the
        // time it is filled.
        pin->gameObject()->SetActive(true);
        m_content.emplace_back(pin);
        pin->Init(point.get());
    }
    // The lines need their own pass: a point may link to one that comes later in mapPoints, whose
    // pin would not exist yet during the first loop.
    if (!missionLink || !makeLink) return;
    for (const auto& pin : m_content) {
        // A point without an upLink starts no line, so a chain of three points, each linked to the
        // one above, gives two lines.
        MapPoint* up = pin && pin->mapPoint ? pin->mapPoint->upLink.get() : nullptr;
        if (!up) continue;
        // The target pin is found by the identity of its map point, not by level id, so two points
        // with the same id are not confused.
        auto linked = std::find_if(m_content.begin(), m_content.end(),
                                   [up](const Ref<MapPointUI>& p) { return p && p->mapPoint.get() == up; });
        // The linked point may have been skipped above and have no pin; then there is no end to
        // draw to.
        if (linked == m_content.end()) continue;
        MissionLinkUI* link = makeLink(missionLink->transform()->parent());
        if (!link) continue;
        link->transform()->SetSiblingIndex(0); // beneath the pins
        link->gameObject()->SetActive(true);
        m_contentLinks.emplace_back(link);
        // The line runs from the pin to the one its point links up to, and takes the unlocked
        // state of the starting pin, not of the target.
        link->Init(dynamic_cast<RectTransform*>(pin->transform()),
                   dynamic_cast<RectTransform*>((*linked)->transform()), pin->unlocked());
    }
}

// Moves from the act view to one campaign: the act controls and the screen's own back button give
// way to the local back button and the level toggles. OnBackToAct reverses each of these switches,
// so a control added here needs its counterpart there.
void GlobalMapScreen::OnCampaignSelected(int campaignID) {
    m_currentCampaignID = campaignID;
    if (actsPanel) actsPanel->SetActive(false);
    if (eventsButton) eventsButton->SetActive(false);
    if (backButton) backButton->gameObject()->SetActive(false);
    if (backButtonLocal) backButtonLocal->SetActive(true);
    if (MapPoints) MapPoints->SetActive(false);
    // The toggles are shown through the parent of the first one, so they must all share that
    // parent to switch together.
    if (!levelToggles.empty() && levelToggles.front())
        if (Transform* parent = levelToggles.front()->transform()->parent())
            parent->gameObject()->SetActive(true);
    InitLevelButtons();
    if (scene) scene->GoToLocation(m_currentActID, campaignID);
}

// Returns from a campaign to its act. The act id is kept while the campaign falls back to -1, and
// OnActSelected then rebuilds the pins and sends the scene's view back to the act.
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

// Shows m_currentLevel in the panel, so the level must be stored before the call. With no level
// chosen or no panel built it does nothing.
void GlobalMapScreen::RefreshLevelPanel() {
    if (!levelInfoPanel || !m_currentLevel) return;
    levelInfoPanel->gameObject()->SetActive(true);
    // Dispose comes before Init on every refresh, also for a level with no reward, which then gets
    // no new Init.
    levelInfoPanel->Dispose();
    if (m_currentLevel->reward) levelInfoPanel->Init(*m_currentLevel->reward);
    if (panelContent) {
        const Vector3 p = panelContent->localPosition();
        // Keeps the horizontal place and sets the rest to zero: a content at (12, -80, 3) goes
        // back to (12, 0, 0).
        panelContent->SetLocalPosition(Vector3(p.x, 0, 0));
    }
    if (levelEnergyCost && m_currentLevel->requiredEnergy)
        levelEnergyCost->Init(*m_currentLevel->requiredEnergy);
    // The flash is played by hand here, as BuildOlderLayer turns off its playing on enable; so
    // choosing another level while the panel is open flashes too.
    if (panelHighlight) panelHighlight->Play();
}

// A locked or null level hides the panel and shows a warning, and m_currentLevel keeps the last
// playable choice.
void GlobalMapScreen::OnLevelSelected(const std::shared_ptr<Level>& level) {
    if (level && Playable(*level)) {
        m_currentLevel = level;
        RefreshLevelPanel();
        return;
    }
    if (levelInfoPanel) levelInfoPanel->gameObject()->SetActive(false);
    ShowWarning("Level unreachable. Complete previous levels.");
}

// Checks the unlock state first and the energy second, and closes the level panel once both pass.
// The state is tested again here because it may have changed since the level was selected.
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

// Passes the same unlock test as StartLevel, but opens no loadout screen: the activity hub returns
// the items at once and the popup lists them.
void GlobalMapScreen::StartLevelSimulation() {
    if (!m_currentLevel || !Playable(*m_currentLevel)) {
        if (UI::DialogBox) UI::DialogBox->Show("LEVEL UNREACHABLE", "COMPLETE PREVIOUS LEVELS");
        return;
    }
    const auto& profile = GameState::profile;
    // A missing profile or inventory counts as having no ticket.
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

// Hides the map content before the briefing fills, and Dispose restores it if the briefing is
// still open when the screen closes.
void GlobalMapScreen::ShowMapPointInfo(const std::shared_ptr<Level>& level) {
    SetMainContentActive(false);
    if (missionBriefing && level) missionBriefing->Init(level);
}

void GlobalMapScreen::ShowMapPointInfo(const std::shared_ptr<LevelCollection>& collection) {
    SetMainContentActive(false);
    if (missionBriefing && collection) missionBriefing->Init(collection);
}

namespace {

// A marker face of 400 by 160 pixels comes out at 11.2 by 4.48 world units.
constexpr float kMarkerScale = 0.028f; // world units per marker pixel

// The camera pose over the map: high and pitched so the whole set reads as a plan, far enough north
// that the farthest sites' labels stand clear of the top bar and the hint under it.
const Vector3 kCameraOffset{0, 56, -34};
constexpr float kCameraPitch = 56;

// One marker's fixed data. Rows are matched to the sites by position, not by name, so both lists
// must keep the same order.
struct Destination {
    const char* site;  // the POI name, as in WorldMapContent::Sites()
    const char* title; // the button's label
    const char* info;  // the open look's line when no activity describes it
    // Becomes the button's levelUnlocked. The three rows with kNeverUnlocks are the ones whose
    // buttons Init hands an activity.
    int unlockLevel;
};

// Attaches the panels to the screen's root and stores them in the screen's fields, so the act
// methods find objects there and not null references.
void BuildOlderLayer(GlobalMapScreen& screen, RectTransform* rt) {
    using namespace UIKit;
    // The act layer has no collections in this game: its panels exist, hidden and empty.
    RectTransform* points = Rect("MapPoints", rt, Fill());
    screen.MapPoints = points->gameObject();
    points->gameObject()->SetActive(false);

    Image* level = Panel("LevelPanel", rt, At({0, 0}, {330, 330}, {580, 300}), Palette::Panel);
    RectTransform* content = Rect("Content", level->transform(), Fill(16));
    screen.panelContent = content;
    screen.levelInfoPanel = BuildItemsList(content, At({0.5f, 0.6f}, {0, 0}, {540, 150}));
    screen.levelEnergyCost = BuildItemView(content, "EnergyCost");
    auto* flash = level->gameObject()->AddComponent<CanvasGroup>();
    auto* pulse = level->gameObject()->AddComponent<EnabledFlash>();
    pulse->cg = flash;
    // The panel must not flash merely because it is shown; RefreshLevelPanel calls Play itself.
    pulse->flashOnEnable = false;
    screen.panelHighlight = pulse;
    ButtonParts start = MakeButton("Start", content, At({0.5f, 0}, {0, 40}, {260, 64}), "START");
    start.button->onClick.Add(&screen, &GlobalMapScreen::StartLevel);
    screen.levelInfoPanel->gameObject()->SetActive(false);
    level->gameObject()->SetActive(false);

    ButtonParts local = MakeButton("BackToAct", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    local.button->onClick.Add(&screen, &GlobalMapScreen::OnBackToAct);
    screen.backButtonLocal = local.button->gameObject();
    // Hidden until OnCampaignSelected swaps it for the screen's own back button, which sits in the
    // same corner.
    local.button->gameObject()->SetActive(false);

    Image* brief = Panel("MissionBriefing", rt, At({0.5f, 0.5f}, {0, 0}, {900, 560}), Palette::PanelLight);
    auto* panel = brief->gameObject()->AddComponent<MissionBriefingPanel>();
    panel->Title = Label("Title", brief->transform(), At({0.5f, 1}, {0, -60}, {820, 56}), "", 40,
                         Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    panel->Subtitle = Label("Subtitle", brief->transform(), At({0.5f, 1}, {0, -110}, {820, 40}), "", 28,
                            Palette::Dim, TextAnchor::MiddleCenter);
    panel->difficultyText = Label("Difficulty", brief->transform(), At({0.5f, 0.5f}, {40, 40}, {400, 48}), "",
                                  30, Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    panel->difficultyImage = Icon(brief->transform(), At({0.5f, 0.5f}, {-60, 40}, {64, 64}), nullptr);
    panel->Weapon1 = Icon(brief->transform(), At({0.5f, 0.5f}, {-220, -90}, {180, 110}), nullptr);
    panel->Weapon2 = Icon(brief->transform(), At({0.5f, 0.5f}, {0, -90}, {180, 110}), nullptr);
    panel->Weapon3 = Icon(brief->transform(), At({0.5f, 0.5f}, {220, -90}, {180, 110}), nullptr);
    ButtonParts close = MakeButton("Close", brief->transform(), At({0.5f, 0}, {0, 60}, {260, 72}), "CLOSE");
    close.button->onClick.Add(panel, &MissionBriefingPanel::Close);
    screen.missionBriefing = panel;
    // Must start inactive: Dispose takes an active briefing object as a sign that a briefing is
    // open.
    brief->gameObject()->SetActive(false);
}

} // namespace

// Builds the set, the cameras, the markers, the screen and the bindings in that order, since each
// uses objects of the one before. The screen and its set are left inactive and the screen is
// returned.
GlobalMapScreen* BuildWorldMap(Transform* screens, UI& ui) {
    using namespace UIKit;
    // The 3D set and its cameras.
    GameObject* sceneRoot = GameObject::Create("WorldMapScene");
    auto* scene = sceneRoot->AddComponent<GlobalMapScene>();
    // Anchors are read by the same index as the sites when the markers are placed, so there must
    // be one for each site, in that order.
    const std::vector<Transform*> anchors = WorldMapContent::Build(sceneRoot->transform());

    GameObject* rig = nullptr;
    Transform* sceneCamera = nullptr;
    auto* act = sceneRoot->AddComponent<ActVisualData>();
    {
        BuildScope scope; // the drag camera keeps the position set here as its base
        rig = GameObject::Create("MapDrag", sceneRoot->transform());
        rig->transform()->SetPosition(WorldMapContent::kOrigin);
        auto* drag = rig->AddComponent<CameraMapScreenSpace>();
        drag->speed = Vector2(70, 44);
        // The camera sees about 60 by 40 units of ground: these offsets keep the view on the set.
        drag->rangeX = Vector2(-WorldMapContent::kHalfWidth + 44, WorldMapContent::kHalfWidth - 44);
        // The two ends differ because the camera looks at the ground at a slant. For a half depth
        // of 60 the range would be -26 to 20. The half depth must exceed 37, and the half width
        // 44, or the low end would pass the high one.
        drag->rangeZ = Vector2(-WorldMapContent::kHalfDepth + 34, WorldMapContent::kHalfDepth - 40);
        scene->mapCamera = drag;

        // The pose hangs under the drag rig, so dragging moves the pose, while the camera that
        // draws stays outside the rig and glides after it.
        GameObject* location = GameObject::Create("Location", rig->transform());
        auto* controller = location->AddComponent<LocationCameraController>();
        GameObject* pose = GameObject::Create("SceneCamera", location->transform());
        pose->transform()->SetLocalPosition(kCameraOffset);
        pose->transform()->SetLocalRotation(Quaternion::Euler(kCameraPitch, 0, 0));
        auto* poseCam = pose->AddComponent<Camera>();
        poseCam->SetEnabled(false); // a pose for the main camera, never drawn
        controller->sceneCamera = poseCam;
        controller->initCamera = poseCam;
        sceneCamera = pose->transform();
        scene->m_currentLocation = controller;
        // One controller serves as the scene's current location and as the act's camera settings,
        // so both lead to the same pose.
        act->cameraSettings = controller;

        GameObject* camGo = GameObject::Create("MapMainCamera", sceneRoot->transform());
        camGo->tag = "MainCamera";
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.015f, 0.02f, 0.035f, 1);
        cam->fieldOfView = 45;
        // The sites at the sides are framed at 16:9: a narrower screen sees more ground instead of less.
        auto* fit = camGo->AddComponent<MissionsWidgets::KeepFramedWidth>();
        // Takes the field of view as its base, so this has to follow the line that sets it to 45.
        fit->camera = cam;
        fit->fieldOfView = cam->fieldOfView;
        cam->farClipPlane = 400;
        cam->depth = 5;
        // Starts the camera on the pose itself, so the first opening has no glide from the world's
        // origin. The rig and the pose must already be in place for these world values to be
        // right.
        camGo->transform()->SetPositionAndRotation(sceneCamera->position(), sceneCamera->rotation());
        auto* controllerCam = camGo->AddComponent<CameraController>();
        controllerCam->GyroscopeEnabled = false;
        scene->mainCamera = controllerCam;
    }
    scene->actsVisualData.emplace_back(act);
    // The target is the pose's transform and not a copied position, which is what lets the camera
    // follow a drag.
    scene->mainCamera->cameraLerp()->SetTarget(sceneCamera, GlobalMapScene::kGlideSpeed);

    // The markers: one world-space canvas, each button facing the camera above its site.
    GameObject* markersGo = GameObject::Create("WorldSpaceUI", sceneRoot->transform());
    markersGo->AddComponent<RectTransform>()->SetSizeDelta(Vector2(10, 10));
    auto* markers = markersGo->AddComponent<Canvas>();
    markers->renderMode = RenderMode::WorldSpace;
    // This is the camera that draws the map, not the disabled pose camera.
    markers->worldCamera = scene->mainCamera->gameObject()->GetComponent<Camera>();
    markersGo->AddComponent<GraphicRaycaster>();
    markersGo->transform()->SetPosition(WorldMapContent::kOrigin);
    scene->worldSpaceUI = markers;

    // The screen.
    RectTransform* rt = Rect("GlobalMapScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<GlobalMapScreen>();
    screen->scene = scene;
    // The set is not a child of the screen, so it needs this link to go on and off with it.
    rt->gameObject()->AddComponent<MissionsWidgets::ShowWhileEnabled>()->target = sceneRoot;
    // Holds the bar and the hint. The briefing is a sibling under the screen's root and not a
    // child of this object, so it stays visible when SetMainContentActive(false) hides the map
    // content.
    RectTransform* main = Rect("MainContent", rt, Fill());
    screen->mainContent = main->gameObject();
    MissionsWidgets::Bar(main, "WORLD MAP", screen);
    Label("Hint", main, At({0, 1}, {360, -140}, {660, 40}), "DRAG TO EXPLORE THE SURFACE", 24, Palette::Dim,
          TextAnchor::MiddleLeft);
    BuildOlderLayer(*screen, rt);

    static const Destination destinations[] = {
        {"Home", "HOME", "RETURN TO THE BASE", 0},
        {"Tower", "TOWER", "", MapButton::kNeverUnlocks},
        {"Vivadovi", "VIVADOVI", "", MapButton::kNeverUnlocks},
        {"Challenges", "CHALLENGES", "", MapButton::kNeverUnlocks},
        {"BaseVirav", "BASE VIRAV", "HOLD THE BASE", 4},
        {"Warehouse", "WAREHOUSE", "SUPPLY RUNS", 0},
        {"Intel", "INTEL", "OPERATIONS MAP", 0},
        {"Codex", "CODEX", "SPECIES DATABASE", 0},
    };
    const auto& sites = WorldMapContent::Sites();
    // One rotation serves all markers: they copy the pose's tilt once, and their faces stay
    // parallel to the view as long as the rig slides without turning.
    const Quaternion facing = sceneCamera->rotation();
    std::vector<MapButton*> buttons;
    for (size_t i = 0; i < sites.size(); ++i) {
        // The table is indexed by the site's position, so a new site needs its own row at the same
        // place.
        const Destination& d = destinations[i];
        // The site's name becomes the marker's object name, which is what the POI filter in Init
        // compares with.
        RectTransform* marker = Rect(d.site, markersGo->transform(), At({0.5f, 0.5f}, {0, 0}, {10, 10}));
        marker->SetPositionAndRotation(anchors[i]->position(), facing);
        auto* scaler = marker->gameObject()->AddComponent<MapPOIscaler>();
        scaler->scaleCurve = AnimationCurve({{0, 1.2f}, {0.7f, 1.0f}, {1.4f, 0.8f}});
        RectTransform* face = Rect("Face", marker, At({0.5f, 0.5f}, {0, 0}, {400, 160}));
        // The pixel scale sits on this child and the distance scaler on the marker above it, so
        // the two do not overwrite each other.
        face->SetLocalScale(Vector3(kMarkerScale, kMarkerScale, kMarkerScale));
        face->SetAnchoredPosition(Vector2(0, 0));
        MapButton* button = BuildMapButton(face, "Button", d.title);
        button->levelUnlocked = d.unlockLevel;
        if (button->description) button->description->text = d.info;
        screen->POI.emplace_back(marker->gameObject());
        buttons.push_back(button);
    }
    // These indexes follow the order of the destination table; moving a row would bind a button to
    // another site's role.
    screen->home = buttons[0];
    screen->tower = buttons[1];
    screen->vivadovi = buttons[2];
    screen->challenges = buttons[3];
    screen->baseVirav = buttons[4];
    // The rest, from index 5 on, are the warehouse, the intel and the codex. They join the
    // tutorial lock through ActivityButtons.
    for (size_t i = 5; i < buttons.size(); ++i) screen->sceneButtons.emplace_back(buttons[i]);

    // The bindings. A destination that is not part of the game is drawn dimmed and does nothing.
    auto bind = [](MapButton* button, bool present, std::function<void()> open) {
        button->available = present;
        // An absent destination passes nullptr, so adding the handler just for a present one keeps
        // an empty function out of the click list.
        if (present) button->onClick.Add(std::move(open));
    };
    bind(buttons[0], true, [] { ScreenBase::OpenHomeScreen(); });
    // Whether the screen is present is settled once, at build time, but the handler looks it up
    // again at each tap and does nothing if it is gone by then.
    bind(buttons[1], UI::Tower != nullptr || ui.towerScreen != nullptr, [] {
        if (UI::Tower) UI::Tower->Show();
    });
    bind(buttons[2], UI::Vivadovi != nullptr || ui.vivadoviScreen != nullptr, [] {
        if (UI::Vivadovi) UI::Vivadovi->Show();
    });
    bind(buttons[3], UI::Challenges != nullptr || ui.challengesScreen != nullptr, [] {
        if (UI::Challenges) UI::Challenges->Show();
    });
    // Base Virav guards its own lock.
    bind(buttons[4], ui.baseViravScreen != nullptr, [] {
        if (UI::ME && UI::ME->baseViravScreen) UI::ME->baseViravScreen->Show();
    });
#ifdef GRIMWARD_HAS_WAREHOUSE
    bind(buttons[5], ui.warehouseScreen != nullptr, [] {
        if (UI::Warehouse) UI::Warehouse->Show();
    });
#else
    bind(buttons[5], false, nullptr);
#endif
#ifdef GRIMWARD_HAS_INTEL
    bind(buttons[6], ui.intelScreen != nullptr, [] {
        if (UI::IntelOperations) UI::IntelOperations->Show();
    });
#else
    bind(buttons[6], false, nullptr);
#endif
    // The codex is built here because its binding and its badge both need the finished screen.
    WikiScreen* codex = BuildCodexScreen(screens, ui);
    bind(buttons[7], codex != nullptr, [codex = Ref<WikiScreen>(codex)] {
        if (codex) codex->Show();
    });
    // The codex badge: a dot on its plate while a reward waits.
    Image* dot = Icon(buttons[7]->transform(), At({1, 1}, {-18, -18}, {36, 36}),
                      Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    // Lets a tap on the dot reach the button below it.
    dot->raycastTarget = false;
    auto* badge = buttons[7]->gameObject()->AddComponent<Notification>();
    // The badge switches the dot, with the codex screen as the source of its state.
    badge->notification = dot->gameObject();
    badge->notifier = codex;

    ui.mapScreen = screen;
    // Both go off last, once everything inside them is built and linked.
    rt->gameObject()->SetActive(false);
    sceneRoot->SetActive(false);

    // The older collection layer: registered, reached by nothing in this game.
    BuildBattleContentScreen(screens, ui);
    BuildPrepareToBattleScreen(screens, ui);
    BuildLevelRefreshPopup(screens, ui);

    // The item finder lists the levels that give an item as level rows.
    if (ui.findItemScreen) ui.findItemScreen->levelPanelFactory = BuildLevelPanel;
    return screen;
}

} // namespace Grimward
