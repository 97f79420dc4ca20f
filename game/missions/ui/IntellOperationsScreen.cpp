/*
 * Runs a map of mission sites and the popup that assigns weapons to one of them, and builds both
 * from code. Each site holds one mission of the daily activity, and the mission's status decides
 * its label and what a tap does: open the popup, show a message or claim the reward. Opening the
 * popup creates one toggle per unlocked weapon; toggling fills the selection, and starting hands
 * mission and selection to the activity. Closing drops the toggles and the selection, so the next
 * opening starts empty. The map camera's position drives the layout, and it is disabled while the
 * popup is open.
 */
#include "game/missions/ui/IntellOperationsScreen.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/content/PlaceholderSprites.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/missions/activities/IntelDailyActivity.h"
#include "game/missions/activities/IntelMission.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
// Null until the activities exist, so callers check the result before each use.
IntelDailyActivity* Activity() {
    return GameState::Activities ? GameState::Activities->intel.get() : nullptr;
}
void Message(const std::string& text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Normal);
}
} // namespace

// Called again whenever the screen rebinds its missions. The label is set here too, so it does not
// show the previous mission's text until the next Update.
void IntelOperationMapPoint::Init(std::shared_ptr<IntelMission> mission) {
    m_mission = std::move(mission);
    if (duration) duration->text = Label();
}

// The text depends only on the mission's current status, with colour given by rich text tags. A
// point without a mission gets an empty label.
std::string IntelOperationMapPoint::Label() const {
    if (!m_mission) return "";
    switch (m_mission->GetStatus()) {
    case IntelMissionStatus::Ready:
        return "Duration " + std::to_string(m_mission->durationHours()) + " hours";
    case IntelMissionStatus::InProgress:
        return "<color=yellow>Time left " + ExtMethods::ToNiceString(m_mission->timeleft()) + "</color>";
    case IntelMissionStatus::Completed:
        return "<color=lime>CLAIM REWARD</color>";
    case IntelMissionStatus::Claimed:
        return "Completed";
    }
    // Reached only by a status value outside the four cases.
    return "";
}

// Rebuilt every frame, so the countdown runs and a status change appears without any notification.
void IntelOperationMapPoint::Update() {
    if (duration) duration->text = Label();
}

// Status is read at the moment of the tap. Only Ready and Completed lead to an action; the other
// two just explain themselves with a message.
void IntelOperationMapPoint::OnTap() {
    if (!m_mission) return;
    switch (m_mission->GetStatus()) {
    case IntelMissionStatus::Ready:
        if (intelOperationScreens) intelOperationScreens->ShowPopup(m_mission);
        return;
    case IntelMissionStatus::InProgress:
        Message(kInProgressMessage);
        return;
    case IntelMissionStatus::Completed:
        // The claim pays: the reward goes into the inventory once and is shown.
        if (IntelDailyActivity* intel = Activity(); intel && intel->ClaimReward(m_mission)) {
            if (UI::ItemsPopup) UI::ItemsPopup->Show(m_mission->reward);
        }
        return;
    case IntelMissionStatus::Claimed:
        Message(kClaimedMessage);
        return;
    }
}

void IntellOperationsScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

// Binds by index: point i shows mission i, so the activity must hold a mission for each index in
// MapPoints. Without an activity the points keep what they had.
void IntellOperationsScreen::OnEnable() {
    ScreenBase::OnEnable();
    IntelDailyActivity* intel = Activity();
    if (!intel) return;
    for (size_t i = 0; i < MapPoints.size(); ++i)
        if (MapPoints[i]) MapPoints[i]->Init(intel->missions[i]);
}

void IntellOperationsScreen::LateUpdate() {
    // The camera slides over the layout: the layout moves the other way, under the finger.
    if (!cam || !mapLayout) return;
    // Camera x and z map to layout x and y with the sign flipped: a camera at x 300, z -100 puts
    // the layout at (-300, 100).
    const Vector3 at = cam->transform()->localPosition();
    mapLayout->SetAnchoredPosition(Vector2(-at.x, -at.z));
    PlaceSites();
}

// Pulls the sites toward the middle when the window is too narrow for them. It works from the
// stored resting positions, not the current ones, so running every frame does not shrink the
// spread further.
void IntellOperationsScreen::PlaceSites() {
    auto* window = mapContent ? dynamic_cast<RectTransform*>(mapContent->transform()) : nullptr;
    if (!window) return;
    float reach = 0; // the farthest site's centre from the middle
    for (const Vector2& p : sitePositions) reach = std::max(reach, std::abs(p.x));
    // With every site on the centre line there is nothing to pull in, and the division below would
    // be by zero.
    if (reach <= 0) return;
    // Half the window, less half a marker and the margin, is the farthest a site's centre may lie
    // from the middle.
    const float room = window->rect().width / 2 - siteHalfWidth - kSiteMargin;
    // A room of 555 with a reach of 740 gives 0.75, so a site at x -740 moves to -555 and one at
    // 360 to 270. The clamp keeps a wide window from spreading the sites and a tiny one from
    // mirroring them.
    const float squeeze = std::clamp(room / reach, 0.0f, 1.0f);
    for (size_t i = 0; i < MapPoints.size(); ++i) {
        auto* rt = MapPoints[i] ? dynamic_cast<RectTransform*>(MapPoints[i]->transform()) : nullptr;
        if (!rt) continue;
        const Vector2 p(sitePositions[i].x * squeeze, sitePositions[i].y);
        if (rt->anchoredPosition() != p) rt->SetAnchoredPosition(p);
    }
}

void IntellOperationsScreen::Init() {
    // Midnight may have replaced the missions since the screen was last enabled.
    OnEnable();
    if (missionPopup) missionPopup->SetActive(false);
    if (mapContent) mapContent->SetActive(true);
}

// Returns a borrowed pointer, or null for a toggle that has no entry in the list. OnToggle relies
// on that null to ignore unknown toggles.
Weapon* IntellOperationsScreen::ToggleWeapon(const Toggle* toggle) const {
    for (const auto& [t, weapon] : m_toggleWeapons)
        if (t == toggle) return weapon.get();
    return nullptr;
}

// Fills the popup for one mission, creating the toggles afresh from the weapons list. ClosePopup
// is the counterpart that removes them.
void IntellOperationsScreen::ShowPopup(std::shared_ptr<IntelMission> mission) {
    IntelDailyActivity* intel = Activity();
    // Checked before anything changes, so a failed opening leaves the map visible and the camera
    // running.
    if (!intel || !toggleFactory || !toggleGroup) return;
    m_selectedMission = std::move(mission);
    if (mapContent) mapContent->SetActive(false);
    if (missionPopup) missionPopup->SetActive(true);
    for (const auto& weapon : WeaponManager::ALL) {
        if (!weapon || weapon->locked()) continue;
        Toggle* toggle = toggleFactory(toggleGroup->transform());
        if (Transform* icon = toggle->transform()->Find("Icon"))
            if (auto* image = icon->GetComponent<Image>())
                image->sprite = SpriteManager::GetSprite(weapon->shardsType);
        // A weapon the activity reports as used stays listed but cannot be toggled, and Sort
        // places it after the others.
        toggle->SetInteractable(!intel->WeaponUsed(weapon));
        // The pair is how OnToggle gets from a toggle back to its weapon, so it is stored before
        // the callback is attached.
        m_toggleWeapons.emplace_back(toggle, weapon);
        toggle->onValueChanged.Add([this, toggle](bool on) { OnToggle(toggle, on); });
        content.emplace_back(toggle);
        toggle->gameObject()->SetActive(true);
    }
    Sort();
    if (weaponToggleTemplate) weaponToggleTemplate->gameObject()->SetActive(false);
    if (availableScroll) availableScroll->SetHorizontalNormalizedPosition(0);
    // A drag inside the popup must not slide the map behind it. ClosePopup enables the camera
    // again.
    if (cam) cam->SetEnabled(false);
}

// Moves the toggle between the available and selected rows and keeps the selected weapons in step
// with it.
void IntellOperationsScreen::OnToggle(Toggle* toggle, bool on) {
    Weapon* weapon = ToggleWeapon(toggle);
    if (!weapon || !m_selectedMission) return;
    // ToggleWeapon gives only a raw pointer, while the selection shares ownership, so the shared
    // pointer is looked up here.
    std::shared_ptr<Weapon> shared;
    for (const auto& [t, w] : m_toggleWeapons)
        if (t == toggle) shared = w;
    if (on) {
        // With two weapons required, the first two pass (0 < 2, 1 < 2) and the next is refused (2
        // < 2 fails). The refusal resets the toggle without notifying, as a notification would run
        // this method again through the off branch.
        if (static_cast<int>(m_selectedWeapons.size()) < m_selectedMission->weaposRequired) {
            toggle->transform()->SetParent(selectedGroup.get(), false);
            m_selectedWeapons.push_back(shared);
        } else {
            // No third weapon: the toggle stays where it is, and off.
            toggle->SetIsOnWithoutNotify(false);
        }
    } else {
        if (toggleGroup) toggle->transform()->SetParent(toggleGroup->transform(), false);
        std::erase(m_selectedWeapons, shared);
    }
    Sort();
}

// Puts usable weapons before unusable ones, each group in creation order. A deselected toggle
// therefore returns to its usual place instead of the end of the row.
void IntellOperationsScreen::Sort() {
    std::vector<Toggle*> order;
    for (const auto& t : content)
        if (t && t->interactable()) order.push_back(t.get());
    for (const auto& t : content)
        if (t && !t->interactable()) order.push_back(t.get());
    // Sending each toggle to the end in turn leaves them in list order: used A, free B and free C
    // become B, C, A. Siblings are ordered within their own parent, so one pass serves both rows.
    for (Toggle* t : order) t->transform()->SetAsLastSibling();
}

// Too few weapons leaves the popup open with the selection intact, so the player can add the rest.
void IntellOperationsScreen::StartMission() {
    if (!m_selectedMission ||
        static_cast<int>(m_selectedWeapons.size()) < m_selectedMission->weaposRequired) {
        Message(kChooseWeaponsMessage);
        return;
    }
    if (IntelDailyActivity* intel = Activity()) intel->StartMission(m_selectedMission, m_selectedWeapons);
    // Must come after the call above, because closing clears both the mission and the weapons
    // passed to it.
    ClosePopup();
}

// Serves the close button as well as a successful start. The selection is discarded either way.
void IntellOperationsScreen::ClosePopup() {
    if (mapContent) mapContent->SetActive(true);
    if (missionPopup) missionPopup->SetActive(false);
    m_selectedWeapons.clear();
    m_selectedMission.reset();
    // The objects are destroyed while the list still refers to them; clearing it first would leave
    // the toggles in the rows.
    for (const auto& t : content)
        if (t) Destroy(t->gameObject());
    content.clear();
    m_toggleWeapons.clear();
    if (cam) cam->SetEnabled(true);
}

namespace {

using namespace UIKit;

constexpr float kMapLayoutWidth = 2600, kMapLayoutHeight = 1300;

// The toggle shows its check graphic only while on. The check is created before the icon and so is
// drawn beneath it; a 120 icon on a 150 plate leaves a 15 border on each side.
Toggle* BuildWeaponToggle(Transform* parent) {
    RectTransform* rt = Rect("WeaponToggle", parent, At({0.5f, 0.5f}, {0, 0}, {150, 150}));
    Image* plate = Panel("Plate", rt, Fill(), Palette::Button);
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(plate);
    // The check mark is an amber frame around the thumbnail.
    Image* check = Panel("Check", rt, Fill(-6), Palette::Amber, false);
    check->raycastTarget = false;
    toggle->graphic = check;
    Image* icon = Icon(rt, At({0.5f, 0.5f}, {0, 0}, {120, 120}), nullptr);
    // ShowPopup finds this child by the name "Icon" to set the weapon's sprite, so the two must
    // match.
    icon->gameObject()->name = "Icon";
    icon->raycastTarget = false;
    return toggle;
}

// The row places its children but does not resize them, so toggles keep their 150 by 150 size. Two
// of them with the 16 gap take 316, centred.
RectTransform* Row(const std::string& name, Transform* parent, const Place& p) {
    RectTransform* rt = Rect(name, parent, p);
    auto* row = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    return rt;
}

} // namespace

// Creates the whole hierarchy, wires the screen's references and callbacks, and leaves it inactive
// until shown.
IntellOperationsScreen* BuildIntellOperationsScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = ActivityScreenFrame::Build<IntellOperationsScreen>("IntellOperationsScreen", screens,
                                                                      "INTEL OPERATIONS", rt);
    // The map: a window onto a sector grid of the moon's surface with six operation sites, wider and
    // taller than the window, dragged under the map camera.
    Image* map = Panel("Map", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {-80, -240}},
                       Color(0.04f, 0.07f, 0.08f, 0.95f));
    map->gameObject()->AddComponent<RectMask2D>();
    screen->mapContent = map->gameObject();
    const Vector2 layoutSize(kMapLayoutWidth, kMapLayoutHeight);
    RectTransform* layout = Rect("Layout", map->transform(), At({0.5f, 0.5f}, {0, 0}, layoutSize));
    screen->mapLayout = layout;
    // Eleven lines across 2600 and five across 1300 both fall about 217 apart, so the cells come
    // out square.
    for (int i = 1; i < 12; ++i) {
        Image* line =
            Panel("GridX", layout, {{float(i) / 12, 0}, {float(i) / 12, 1}, {0.5f, 0.5f}, {0, 0}, {2, 0}},
                  Color(0.15f, 0.35f, 0.35f, 0.35f), false);
        line->raycastTarget = false;
    }
    for (int i = 1; i < 6; ++i) {
        Image* row =
            Panel("GridY", layout, {{0, float(i) / 6}, {1, float(i) / 6}, {0.5f, 0.5f}, {0, 0}, {0, 2}},
                  Color(0.15f, 0.35f, 0.35f, 0.35f), false);
        row->raycastTarget = false;
    }
    // Craters and ridges, so a drag reads as moving over ground.
    const Vector3 craters[] = {{-900, 380, 260},  {-260, -420, 200}, {520, 420, 150},
                               {1000, -300, 300}, {80, 60, 120},     {-1050, -360, 160}};
    // In each entry x and y are the position and z is the diameter.
    for (const Vector3& c : craters) {
        Image* crater = Icon(layout, At({0.5f, 0.5f}, {c.x, c.y}, {c.z, c.z}),
                             Resources::Load<Sprite>(PlaceholderSprites::kCircle));
        crater->color = Color(0.09f, 0.14f, 0.15f, 0.8f);
        crater->raycastTarget = false;
    }
    // The map camera: a drag over the window slides it within the layout's margins.
    GameObject* camGo = GameObject::Create("MapCamera", rt);
    auto* mapCamera = camGo->AddComponent<CameraMapScreenSpace>();
    mapCamera->speed = Vector2(1920, 1080);
    // Layout size less an 1840 by 840 window, halved: the camera may move 380 sideways and 230 up
    // or down before an edge of the layout enters the window.
    const Vector2 margin((kMapLayoutWidth - 1840) / 2, (kMapLayoutHeight - 840) / 2);
    // The ranges too: the camera may wake only when the screen first opens, and takes its limits then.
    mapCamera->rangeX = Vector2(-margin.x, margin.x);
    mapCamera->rangeZ = Vector2(-margin.y, margin.y);
    mapCamera->SetBoundsAndOffset(Bounds(Vector3(0, 0, 0), Vector3(margin.x * 2, 0, margin.y * 2)),
                                  Vector3(0, 0, 0));
    screen->cam = mapCamera;
    // All six sit inside the window at rest; the drag shows the ground around them.
    const Vector2 sites[6] = {{-740, 300}, {-220, 330}, {360, 220}, {740, 320}, {-520, -280}, {600, -300}};
    const Vector2 siteSize(340, 150);
    // These are the resting positions PlaceSites scales from; the markers' own positions change
    // with the window width.
    std::copy(std::begin(sites), std::end(sites), screen->sitePositions.begin());
    // Half of 340 is 170, so the outermost sites end at 740 + 170 = 910, within the 920 half-width
    // of an 1840 window.
    screen->siteHalfWidth = siteSize.x / 2;
    const char* names[6] = {"OUTPOST K-7", "RELAY TOWER", "CRASH SITE", "ICE MINE", "SEWER GRID", "OLD LAB"};
    // One index ties together a site's position, name, map point and, once the screen is enabled,
    // its mission.
    for (int i = 0; i < 6; ++i) {
        Image* marker = Panel(std::string("Site") + std::to_string(i), layout,
                              At({0.5f, 0.5f}, sites[i], siteSize), Palette::Panel);
        auto* button = marker->gameObject()->AddComponent<Button>();
        button->targetGraphic = Body(marker);
        auto* point = marker->gameObject()->AddComponent<IntelOperationMapPoint>();
        point->intelOperationScreens = screen;
        Label("Name", marker->transform(), At({0.5f, 1}, {0, -36}, {320, 40}), names[i], 28, Palette::Accent,
              TextAnchor::MiddleCenter, FontStyle::Bold)
            ->raycastTarget = false;
        Text* label = Label("Duration", marker->transform(), At({0.5f, 0}, {0, 44}, {320, 50}), "", 26,
                            Palette::Text, TextAnchor::MiddleCenter);
        label->raycastTarget = false;
        point->duration = label;
        button->onClick.Add(point, &IntelOperationMapPoint::OnTap);
        screen->MapPoints[size_t(i)] = point;
    }

    // Modal returns the panel for the contents and fills in the root, which is the object shown
    // and hidden.
    GameObject* popupRoot = nullptr;
    Image* popup = Modal("MissionPopup", rt, {1500, 820}, popupRoot);
    Transform* t = popup->transform();
    Label("Title", t, At({0.5f, 1}, {0, -50}, {1200, 56}), "ASSIGN TWO WEAPONS", 42, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("SelectedCaption", t, At({0.5f, 1}, {0, -120}, {800, 40}), "SENT ON THE MISSION", 26, Palette::Dim,
          TextAnchor::MiddleCenter);
    screen->selectedGroup = Row("Selected", t, At({0.5f, 1}, {0, -220}, {1400, 160}));
    Label("AvailableCaption", t, At({0.5f, 1}, {0, -330}, {800, 40}), "AVAILABLE WEAPONS", 26, Palette::Dim,
          TextAnchor::MiddleCenter);
    // An arsenal is longer than a row: the available weapons scroll sideways inside the popup.
    Image* availableView =
        Panel("AvailableView", t, At({0.5f, 1}, {0, -430}, {1400, 176}), Color(0, 0, 0, 0), false);
    const UIKit::ScrollList availableList = UIKit::HorizontalScrollList(availableView, 16, 8);
    screen->availableScroll = availableList.scroll;
    RectTransform* available = availableList.list;
    available->gameObject()->name = "Available";
    // The group serves as the parent for available toggles. None is assigned to it as a member, so
    // several can be on at once.
    screen->toggleGroup = available->gameObject()->AddComponent<ToggleGroup>();
    Toggle* proto = BuildWeaponToggle(available);
    proto->gameObject()->SetActive(false);
    screen->weaponToggleTemplate = proto;
    // ShowPopup builds each toggle through this function instead of copying the hidden template.
    screen->toggleFactory = [](Transform* parent) { return BuildWeaponToggle(parent); };
    ButtonParts start =
        MakeButton("Start", t, At({0.5f, 0}, {170, 70}, {320, 84}), "START", Palette::Amber, 34);
    start.label->color = Palette::Ink;
    start.button->onClick.Add(screen, &IntellOperationsScreen::StartMission);
    ButtonParts close = MakeButton("Close", t, At({0.5f, 0}, {-170, 70}, {320, 84}), "CLOSE");
    close.button->onClick.Add(screen, &IntellOperationsScreen::ClosePopup);
    popupRoot->SetActive(false);
    screen->missionPopup = popupRoot;

    ui.intelScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
