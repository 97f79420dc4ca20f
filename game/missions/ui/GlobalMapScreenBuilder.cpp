/*
 * Builds the world map, the codex and the older collection screens out of UI parts and registers
 * them with the UI object. BuildWorldMap sets up the 3D scene and its cameras, places one button
 * over each site, binds the buttons to the screens they open and adds the remaining screens and
 * the level-row factory. BuildCodexScreen is called from within it, as the codex button needs the
 * finished screen. Screens with a 3D set turn it on and off through a small link component, and
 * what is built here starts hidden until it is shown.
 */
#include "game/missions/ui/GlobalMapScreenBuilder.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraEffect.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/WorldMapContent.h"
#include "game/missions/ui/ActVisualData.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/BaseViravScreen.h"
#include "game/missions/ui/BattleContentScreen.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/missions/ui/ChallengesScreen.h"
#include "game/missions/ui/GlobalMapScene.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/LevelPanel.h"
#include "game/missions/ui/LevelRefreshPopup.h"
#include "game/missions/ui/LocationCameraController.h"
#include "game/missions/ui/MapButton.h"
#include "game/missions/ui/MapPOI.h"
#include "game/missions/ui/MissionBriefingPanel.h"
#include "game/missions/ui/NoRestScreen.h"
#include "game/missions/ui/PrepareToBattleScreen.h"
#include "game/missions/ui/SpeciesInfo.h"
#include "game/missions/ui/WikiScreen.h"
#include "game/render/VisualEffects.h"
#include "game/ui/BlinkingUI.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/Notification.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#if __has_include("game/missions/ui/WarehouseScreen.h")
#include "game/missions/ui/WarehouseScreen.h"
// Guards the warehouse binding in BuildWorldMap, so a build without that header still compiles and
// shows the button as unavailable.
#define GRIMWARD_HAS_WAREHOUSE 1
#endif
#if __has_include("game/missions/ui/IntellOperationsScreen.h")
#include "game/missions/ui/IntellOperationsScreen.h"
#define GRIMWARD_HAS_INTEL 1
#endif

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Grimward {

using namespace UIKit;

namespace {

// Brings UI pixels to world size: the 120 pixel line under a plate becomes 3.36 units long, and
// the 400 pixel plate 11.2 units wide.
constexpr float kMarkerScale = 0.028f; // world units per marker pixel
const Color kQuarantine{0.55f, 0.08f, 0.07f, 0.95f};

// The camera pose over the map: high and pitched so the whole set reads as a plan.
const Vector3 kCameraOffset{0, 56, -40};
// Degrees of downward tilt. The middle of the view lands 56 / tan 56, about 37.8 units in front of
// the camera, so with the offset of -40 it falls about 2.2 units short of the rig's own position.
constexpr float kCameraPitch = 56;

// A row of the marker table, used together with the site and the anchor that have the same index.
struct Destination {
    const char* site;  // the POI name, as in WorldMapContent::Sites()
    const char* title; // the button's label
    const char* info;  // the open look's line when no activity describes it
    // Copied to the button as levelUnlocked: 4 for Base Virav, 0 for the home, warehouse, intel
    // and codex buttons, and kNeverUnlocks for the three activity buttons.
    int unlockLevel;
};

// Adds the title bar and the back button and stores the button in the screen, which may later lock
// or hide it through that field. Both the map and the codex use it.
GameObject* Bar(Transform* parent, const std::string& title, ScreenBase* screen) {
    Image* top = Panel("TopBar", parent, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.7f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, title, 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    // Its height of -64 is the middle of the bar: 16 units of margin plus half of the bar's 96.
    // The button is a child of the parent, not of the bar, so it keeps its place by these numbers
    // alone.
    ButtonParts back = MakeButton("Back", parent, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    screen->backButton = back.button;
    return top->gameObject();
}

// The screen shows its 3D set while it is shown.
class ShowWhileEnabled : public Behaviour {
public:
    // May stay unset, in which case the component does nothing. It is for an object outside the
    // screen's own hierarchy, which would not follow the screen's active state by itself.
    Ref<GameObject> target;

protected:
    void OnEnable() override {
        if (target) target->SetActive(true);
    }
    // Covers each way the screen can go off, including a parent being switched off, so the set's
    // cameras do not keep drawing behind other screens.
    void OnDisable() override {
        if (target) target->SetActive(false);
    }
};

// Fills the screen's act-layer fields with real but hidden objects, so the methods that switch
// these panels have something to act on.
void BuildOlderLayer(GlobalMapScreen& screen, RectTransform* rt) {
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
    // The highlight works on the opacity of the whole level panel, because the group sits on the
    // panel's root and not on its content.
    pulse->cg = flash;
    // Showing the panel does not flash it; the screen plays the flash when a level is chosen.
    pulse->flashOnEnable = false;
    screen.panelHighlight = pulse;
    ButtonParts start = MakeButton("Start", content, At({0.5f, 0}, {0, 40}, {260, 64}), "START");
    start.button->onClick.Add(&screen, &GlobalMapScreen::StartLevel);
    screen.levelInfoPanel->gameObject()->SetActive(false);
    level->gameObject()->SetActive(false);

    ButtonParts local = MakeButton("BackToAct", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    local.button->onClick.Add(&screen, &GlobalMapScreen::OnBackToAct);
    // The screen keeps the game object and not the button, because it switches the whole thing on
    // and off between the act and campaign views.
    screen.backButtonLocal = local.button->gameObject();
    local.button->gameObject()->SetActive(false);

    Image* brief = Panel("MissionBriefing", rt, At({0.5f, 0.5f}, {0, 0}, {900, 560}), Palette::PanelLight);
    // The component sits on the panel's root, so the object the screen tests for being active is
    // the same one that is switched off at the end.
    auto* panel = brief->gameObject()->AddComponent<MissionBriefingPanel>();
    panel->Title = Label("Title", brief->transform(), At({0.5f, 1}, {0, -60}, {820, 56}), "", 40,
                         Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    panel->Subtitle = Label("Subtitle", brief->transform(), At({0.5f, 1}, {0, -110}, {820, 40}), "", 28,
                            Palette::Dim, TextAnchor::MiddleCenter);
    panel->difficultyText = Label("Difficulty", brief->transform(), At({0.5f, 0.5f}, {40, 40}, {400, 48}), "",
                                  30, Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    // The icons start without a sprite, and the texts around them are empty; the briefing gets its
    // level or collection later, through Init.
    panel->difficultyImage = Icon(brief->transform(), At({0.5f, 0.5f}, {-60, 40}, {64, 64}), nullptr);
    panel->Weapon1 = Icon(brief->transform(), At({0.5f, 0.5f}, {-220, -90}, {180, 110}), nullptr);
    panel->Weapon2 = Icon(brief->transform(), At({0.5f, 0.5f}, {0, -90}, {180, 110}), nullptr);
    panel->Weapon3 = Icon(brief->transform(), At({0.5f, 0.5f}, {220, -90}, {180, 110}), nullptr);
    ButtonParts close = MakeButton("Close", brief->transform(), At({0.5f, 0}, {0, 60}, {260, 72}), "CLOSE");
    close.button->onClick.Add(panel, &MissionBriefingPanel::Close);
    screen.missionBriefing = panel;
    brief->gameObject()->SetActive(false);
}

} // namespace

// Builds one site button and returns the component on its plate. The plate holds the title, the
// info text, the lock plate and the press flash, while the line and the glow are its siblings
// under the root. The caller sets the unlock level, the text and the click handler afterwards.
MapButton* BuildMapButton(Transform* parent, const std::string& name, const std::string& title) {
    RectTransform* rt = Rect(name, parent, At({0.5f, 0.5f}, {0, 0}, {400, 160}));
    Image* plate = Panel("Plate", rt, Fill(), Palette::Panel);
    auto* button = plate->gameObject()->AddComponent<MapButton>();
    // The group covers the plate and its children, so dimming the button leaves the line and the
    // glow at their own strength.
    button->cg = plate->gameObject()->AddComponent<CanvasGroup>();
    button->title = Label("Title", plate->transform(), {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {-32, -12}},
                          title, 44, Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);

    // Takes the lower half of the plate, less a margin: 372 by 72 units on a plate of 400 by 160.
    RectTransform* info =
        Rect("Info", plate->transform(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 6}, {-28, -8}});
    button->description = Label("Description", info, Fill(), "", 26, Palette::Text, TextAnchor::MiddleCenter);
    button->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    button->infoGO = info->gameObject();

    // Lies over the same lower half as the info text, so the button should show one of the two at
    // a time. Both objects are handed to it for that purpose.
    Image* locked = Panel("Quarantine", plate->transform(),
                          {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {-28, -16}}, kQuarantine, false);
    locked->raycastTarget = false;
    // Small site plates are narrower than the word at full size.
    Fit(Label("Text", locked->transform(), Fill(6), "QUARANTINE", 30, Palette::Amber, TextAnchor::MiddleCenter,
              FontStyle::Bold),
        16, false);
    button->lockedGO = locked->gameObject();

    // Press feedback: the sound and a light flash over the plate, only when the tap is accepted.
    Image* flash = Panel("Flash", plate->transform(), Fill(), Color(0.6f, 0.95f, 1, 0.5f), false);
    flash->raycastTarget = false;
    auto* reaction = plate->gameObject()->AddComponent<ButtonReaction>();
    // The reaction does not start on the press itself; the button holds a reference to it and can
    // play it once it has accepted the tap.
    reaction->pointerDown = false;
    reaction->cg = flash->gameObject()->AddComponent<CanvasGroup>();
    // The flash is transparent and inactive at first, so nothing covers the plate before the first
    // tap.
    reaction->cg->alpha = 0;
    flash->gameObject()->SetActive(false);
    button->buttonReaction = reaction;

    // Anchored to the bottom edge with its pivot at the top, so it hangs 120 units down from the
    // plate towards the site.
    Image* line = Icon(rt, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 0}, {6, 120}}, nullptr);
    line->color = Color(0.3f, 0.85f, 0.95f, 0.6f);
    line->raycastTarget = false;
    button->line = line->gameObject();

    // A negative inset makes the glow larger than the plate, by 14 units on each side: 428 by 188
    // against 400 by 160.
    Image* glow = Panel("Highlight", rt, Fill(-14), Color(1, 0.72f, 0.2f, 0.9f), false);
    glow->raycastTarget = false;
    glow->transform()->SetSiblingIndex(0); // behind the plate: an amber rim around it
    auto* blink = glow->gameObject()->AddComponent<BlinkingUI>();
    blink->cg = glow->gameObject()->AddComponent<CanvasGroup>();
    blink->frequency = 6;
    blink->amplitude = Vector2(0.35f, 1);
    button->highlight = glow->gameObject();
    // Starts hidden, and the button switches it through its highlight field.
    glow->gameObject()->SetActive(false);
    return button;
}

// The order matters: the anchors and the camera pose come before the markers that copy them, and
// the buttons before the bindings. Screens built elsewhere should be registered with the UI before
// this call, as their presence decides which buttons work.
GlobalMapScreen* BuildWorldMap(Transform* screens, UI& ui) {
    // The 3D set and its cameras.
    GameObject* sceneRoot = GameObject::Create("WorldMapScene");
    auto* scene = sceneRoot->AddComponent<GlobalMapScene>();
    // Placing the anchors is left to the set, so a marker follows its site's position there
    // without a second table of coordinates.
    const std::vector<Transform*> anchors = WorldMapContent::Build(sceneRoot->transform());

    GameObject* rig = nullptr;
    Transform* sceneCamera = nullptr;
    auto* act = sceneRoot->AddComponent<ActVisualData>();
    {
        BuildScope scope; // the drag camera keeps the position set here as its base
        rig = GameObject::Create("MapDrag", sceneRoot->transform());
        // The rig has to stand at the origin of the set before the pose below it is read in world
        // space.
        rig->transform()->SetPosition(WorldMapContent::kOrigin);
        auto* drag = rig->AddComponent<CameraMapScreenSpace>();
        drag->speed = Vector2(70, 44);
        // The camera sees about 60 by 40 units of ground: these offsets keep the view on the set.
        drag->rangeX = Vector2(-WorldMapContent::kHalfWidth + 44, WorldMapContent::kHalfWidth - 44);
        // The limits are uneven: a half depth of 50 would allow -16 to 10, and a half width of 60
        // would allow -16 to 16. A set too small for these margins would turn the range upside
        // down.
        drag->rangeZ = Vector2(-WorldMapContent::kHalfDepth + 34, WorldMapContent::kHalfDepth - 40);
        scene->mapCamera = drag;

        // Chain of transforms: the rig is dragged, the location sits in the rig and the pose in
        // the location. The drawing camera is no part of this chain and is led by the pose.
        GameObject* location = GameObject::Create("Location", rig->transform());
        auto* controller = location->AddComponent<LocationCameraController>();
        GameObject* pose = GameObject::Create("SceneCamera", location->transform());
        pose->transform()->SetLocalPosition(kCameraOffset);
        pose->transform()->SetLocalRotation(Quaternion::Euler(kCameraPitch, 0, 0));
        auto* poseCam = pose->AddComponent<Camera>();
        poseCam->SetEnabled(false); // a pose for the main camera, never drawn
        // The same camera is the pose at the start and the pose to settle on, so this location has
        // no intro move.
        controller->sceneCamera = poseCam;
        controller->initCamera = poseCam;
        sceneCamera = pose->transform();
        scene->m_currentLocation = controller;
        act->cameraSettings = controller;

        GameObject* camGo = GameObject::Create("MapMainCamera", sceneRoot->transform());
        camGo->tag = "MainCamera";
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.015f, 0.02f, 0.035f, 1);
        cam->fieldOfView = 45;
        cam->farClipPlane = 400;
        cam->depth = 5;
        // Puts the drawing camera where the pose already is, so the map does not open with a long
        // glide.
        camGo->transform()->SetPositionAndRotation(sceneCamera->position(), sceneCamera->rotation());
        auto* controllerCam = camGo->AddComponent<CameraController>();
        controllerCam->GyroscopeEnabled = false;
        scene->mainCamera = controllerCam;
    }
    scene->actsVisualData.emplace_back(act);
    // Hands over the pose's transform with a speed of 4, so a drag moves the target and the camera
    // comes after it.
    scene->mainCamera->cameraLerp()->SetTarget(sceneCamera, GlobalMapScene::kGlideSpeed);

    // The markers: one world-space canvas, each button facing the camera above its site.
    GameObject* markersGo = GameObject::Create("WorldSpaceUI", sceneRoot->transform());
    // The canvas size does not limit the markers, which are placed by world position further down.
    markersGo->AddComponent<RectTransform>()->SetSizeDelta(Vector2(10, 10));
    auto* markers = markersGo->AddComponent<Canvas>();
    markers->renderMode = RenderMode::WorldSpace;
    // The canvas must refer to the camera that draws the map; the pose camera is disabled.
    markers->worldCamera = scene->mainCamera->gameObject()->GetComponent<Camera>();
    markersGo->AddComponent<GraphicRaycaster>();
    markersGo->transform()->SetPosition(WorldMapContent::kOrigin);
    scene->worldSpaceUI = markers;

    // The screen.
    RectTransform* rt = Rect("GlobalMapScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<GlobalMapScreen>();
    screen->scene = scene;
    // Added to the screen's root, so opening or closing the map carries the whole 3D scene with
    // it.
    rt->gameObject()->AddComponent<ShowWhileEnabled>()->target = sceneRoot;
    RectTransform* main = Rect("MainContent", rt, Fill());
    // A briefing hides this object while it is open, so whatever must stay visible then belongs
    // under the screen's root instead.
    screen->mainContent = main->gameObject();
    Bar(main, "WORLD MAP", screen);
    Label("Hint", main, At({0, 1}, {360, -140}, {660, 40}), "DRAG TO EXPLORE THE SURFACE", 24, Palette::Dim,
          TextAnchor::MiddleLeft);
    BuildOlderLayer(*screen, rt);

    // The order is that of the sites, and it also fixes the button indexes used below: 0 for home
    // up to 7 for the codex.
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
    // Read once from the pose. Dragging moves the camera without turning it, so the markers need
    // no update to keep facing it.
    const Quaternion facing = sceneCamera->rotation();
    std::vector<MapButton*> buttons;
    for (size_t i = 0; i < sites.size(); ++i) {
        const Destination& d = destinations[i];
        // The object is named after the site, and opening the map with a list of names picks the
        // markers by this name.
        RectTransform* marker = Rect(d.site, markersGo->transform(), At({0.5f, 0.5f}, {0, 0}, {10, 10}));
        marker->SetPositionAndRotation(anchors[i]->position(), facing);
        auto* scaler = marker->gameObject()->AddComponent<MapPOIscaler>();
        scaler->scaleCurve = AnimationCurve({{0, 1.2f}, {0.7f, 1.0f}, {1.4f, 0.8f}});
        // The face carries the fixed pixel scale, which leaves the marker's own scale free for the
        // scaler: at a curve value of 1.2 a plate is about 13.4 units wide.
        RectTransform* face = Rect("Face", marker, At({0.5f, 0.5f}, {0, 0}, {400, 160}));
        face->SetLocalScale(Vector3(kMarkerScale, kMarkerScale, kMarkerScale));
        face->SetAnchoredPosition(Vector2(0, 0));
        MapButton* button = BuildMapButton(face, "Button", d.title);
        button->levelUnlocked = d.unlockLevel;
        // Rows with an empty text belong to the activity buttons.
        if (button->description) button->description->text = d.info;
        screen->POI.emplace_back(marker->gameObject());
        buttons.push_back(button);
    }
    // Relies on the site list having at least the eight entries of the table, in its order.
    screen->home = buttons[0];
    screen->tower = buttons[1];
    screen->vivadovi = buttons[2];
    screen->challenges = buttons[3];
    screen->baseVirav = buttons[4];
    // Buttons past the fifth have no field of their own in the screen, so they go into the shared
    // list, which the tutorial lock also covers.
    for (size_t i = 5; i < buttons.size(); ++i) screen->sceneButtons.emplace_back(buttons[i]);

    // The bindings. A destination that is not part of the game is drawn dimmed and does nothing.
    auto bind = [](MapButton* button, bool present, std::function<void()> open) {
        // The flag is set for present and absent destinations alike, so the button can show the
        // difference while the handler is added for the present ones.
        button->available = present;
        if (present) button->onClick.Add(std::move(open));
    };
    bind(buttons[0], true, [] { ScreenBase::OpenHomeScreen(); });
    // Either the shared pointer or the field of this UI object is enough to count as present. The
    // handler goes through the shared pointer at tap time, so it holds no screen that might be
    // gone.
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
        // The handler captures nothing from this function and reaches the screen through UI::ME,
        // testing each step for null.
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
    // The button is still made, so the indexes stay the same in every build.
    bind(buttons[6], false, nullptr);
#endif
    // Has to precede the binding, which takes the screen's presence from the returned pointer and
    // keeps it in a Ref that is tested at each tap.
    WikiScreen* codex = BuildCodexScreen(screens, ui);
    bind(buttons[7], codex != nullptr, [codex = Ref<WikiScreen>(codex)] {
        if (codex) codex->Show();
    });
    // The codex badge: a dot on its plate while a reward waits.
    Image* dot = Icon(buttons[7]->transform(), At({1, 1}, {-18, -18}, {36, 36}),
                      Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    // The dot covers a corner of the plate, and without this it would take the taps made there.
    dot->raycastTarget = false;
    auto* badge = buttons[7]->gameObject()->AddComponent<Notification>();
    badge->notification = dot->gameObject();
    // Ties the dot to the codex screen, which decides whether there is something to announce.
    badge->notifier = codex;

    ui.mapScreen = screen;
    // Switched off at the end, when the children exist and the references between the screen and
    // the scene are set.
    rt->gameObject()->SetActive(false);
    sceneRoot->SetActive(false);

    // The older collection layer: registered, reached by nothing in this game.
    RectTransform* content = Rect("BattleContentScreen", screens, Fill());
    auto* list = content->gameObject()->AddComponent<BattleContentScreen>();
    list->screenTitle = Label("Title", content, At({0.5f, 1}, {0, -64}, {900, 56}), "", 40, Palette::Accent,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.battleContentScreen = list;
    content->gameObject()->SetActive(false);

    RectTransform* prep = Rect("PrepareToBattleScreen", screens, Fill());
    ui.prepareToBattleScreen = prep->gameObject()->AddComponent<PrepareToBattleScreen>();
    prep->gameObject()->SetActive(false);

    // Filled in by Modal. The popup component and the final switch-off go on this root, while the
    // labels and buttons go on the panel that Modal returns.
    GameObject* refreshRoot = nullptr;
    // Placed beside the container of the screens when that has a parent, and inside it otherwise.
    Image* refresh =
        Modal("LevelRefresh", screens->parent() ? screens->parent() : screens, {900, 480}, refreshRoot);
    auto* popup = refreshRoot->AddComponent<LevelRefreshPopup>();
    popup->header = Label("Header", refresh->transform(), At({0.5f, 1}, {0, -56}, {820, 56}), "", 38,
                          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->description = Label("Description", refresh->transform(), At({0.5f, 0.5f}, {0, 30}, {820, 220}), "",
                               26, Palette::Text, TextAnchor::MiddleCenter);
    // The text is 820 units wide at most and has to break into lines to stay within the 900 unit
    // panel.
    popup->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    popup->purchaseCost = BuildItemView(refresh->transform(), "Cost");
    ButtonParts buy = MakeButton("Purchase", refresh->transform(), At({0.5f, 0}, {140, 60}, {260, 72}),
                                 "REFRESH", Palette::Amber);
    buy.label->color = Palette::Ink;
    buy.button->onClick.Add(popup, &LevelRefreshPopup::Purchase);
    ButtonParts cancel =
        MakeButton("Cancel", refresh->transform(), At({0.5f, 0}, {-140, 60}, {260, 72}), "CANCEL");
    // Cancelling uses the plain Close of the popup base, so it runs none of the purchase code.
    cancel.button->onClick.Add(popup, &PopupBase::Close);
    ui.levelRefreshPopup = popup;
    refreshRoot->SetActive(false);

    // The item finder lists the levels that give an item as level rows.
    if (ui.findItemScreen)
        ui.findItemScreen->levelPanelFactory = [](Transform* parent, const std::shared_ptr<Level>& level) {
            // Makes one row for one level. It captures nothing, so the finder can go on calling it
            // long after this function has returned.
            LevelPanel* row = nullptr;
            Image* plate = Panel("LevelPanel", parent, At({0.5f, 1}, {0, -120}, {1200, 150}), Palette::Panel);
            row = plate->gameObject()->AddComponent<LevelPanel>();
            row->title = Label("Title", plate->transform(), At({0, 0.5f}, {260, 30}, {460, 48}), "", 32,
                               Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
            row->lockedLabel = Label("Reason", plate->transform(), At({0, 0.5f}, {260, -24}, {460, 40}), "",
                                     24, Palette::Dim, TextAnchor::MiddleLeft);
            row->itemsList = BuildItemsList(plate->transform(), At({0.5f, 0.5f}, {160, 0}, {420, 130}));
            ButtonParts start =
                MakeButton("Start", plate->transform(), At({1, 0.5f}, {-130, 0}, {220, 72}), "");
            // The button is made without a text or a handler here; the row receives both the
            // button and its label and can set them for its level.
            row->startButton = start.button;
            row->startButtonLabel = start.label;
            // Must come last: the row fills the labels, the list and the button assigned above.
            row->Init(level);
            return plate->gameObject();
        };
    return screen;
}

// Builds the codex with its 3D stage and returns the screen, which is also stored in the UI. The
// stage comes first because the screen needs the anchor on which the models stand.
WikiScreen* BuildCodexScreen(Transform* screens, UI& ui) {
    WorldMapContent::RegisterSpeciesIcons();
    // Receives the stage object from the call below, which returns the model anchor separately.
    GameObject* stage = nullptr;
    Transform* modelAnchor = WorldMapContent::BuildCodexStage(stage);
    RectTransform* rt = Rect("CodexScreen", screens, Fill());
    auto* wiki = rt->gameObject()->AddComponent<WikiScreen>();
    wiki->modelAnchor = modelAnchor;
    // The stage is lit and drawn just while the codex is open, like the map's scene.
    rt->gameObject()->AddComponent<ShowWhileEnabled>()->target = stage;
    Bar(rt, "CODEX", wiki);
    wiki->subtitle = Label("Subtitle", rt, At({0, 1}, {420, -150}, {700, 44}), "", 30, Palette::Dim,
                           TextAnchor::MiddleLeft);

    // Reaches from 770 to 70 units off the right edge, which leaves the left part of the screen to
    // the model and the arrows.
    Image* panel = Panel("InfoPanel", rt, At({1, 0.5f}, {-420, 20}, {700, 640}), Palette::Panel);
    auto* info = panel->gameObject()->AddComponent<SpeciesInfo>();
    info->avatar = Icon(panel->transform(), At({0, 1}, {110, -100}, {140, 140}), nullptr);
    info->speciesName = Label("Name", panel->transform(), At({0, 1}, {430, -80}, {460, 60}), "", 44,
                              Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    info->description = Label("Words", panel->transform(), At({0, 1}, {430, -150}, {460, 120}), "", 30,
                              Palette::Text, TextAnchor::UpperLeft);
    info->rangeIcon = Icon(panel->transform(), At({1, 1}, {-70, -150}, {80, 80}), nullptr);
    info->origin = Label("Origin", panel->transform(), At({0, 0.5f}, {190, -60}, {320, 140}), "", 28,
                         Palette::Dim, TextAnchor::MiddleLeft);
    // Spans 360 to 680 across the 700 unit panel. The icon below covers 362 to 406, inside the
    // label's left end, so the text has to keep that space free.
    info->damageType = Label("Vulnerability", panel->transform(), At({0, 0.5f}, {520, -60}, {320, 140}), "",
                             28, Palette::Dim, TextAnchor::MiddleLeft);
    // The vulnerability's second line leaves room for its icon at the start.
    info->damageTypeIcon = Icon(panel->transform(), At({0, 0.5f}, {384, -80}, {44, 44}), nullptr);
    wiki->infoPanel = info;

    wiki->reward = BuildItemView(panel->transform(), "Reward");
    // The shared item view comes with its own placement, so it is moved to the lower left of the
    // panel here, beside the claim button. If its transform is not a RectTransform, it stays where
    // it was.
    if (auto* rewardRt = dynamic_cast<RectTransform*>(wiki->reward->transform()))
        rewardRt->SetAnchoredPosition(Vector2(-180, -230));
    ButtonParts claim = MakeButton("Claim", panel->transform(), At({0.5f, 0}, {120, 80}, {300, 84}), "CLAIM",
                                   Palette::Amber, 34);
    claim.label->color = Palette::Ink;
    claim.button->onClick.Add(wiki, &WikiScreen::Claim);
    // The screen keeps the button as well as the handler, so it can switch the button when there
    // is nothing to claim.
    wiki->claimButton = claim.button;

    ButtonParts prev = MakeButton("Prev", rt, At({0, 0.5f}, {90, 0}, {110, 150}), "<", Palette::Button, 60);
    prev.button->onClick.Add(wiki, &WikiScreen::Prev);
    wiki->PrevButton = prev.button;
    // Has no text of its own: the arrow and the lock are separate children in the same place, so
    // the screen can show one or the other. On a canvas 1920 wide it ends at 1035, clear of the
    // info panel that starts at 1150.
    ButtonParts next = MakeButton("Next", rt, At({0.5f, 0.5f}, {20, 0}, {110, 150}), "", Palette::Button, 60);
    next.button->onClick.Add(wiki, &WikiScreen::Next);
    wiki->NextButton = next.button;
    wiki->nextArrow = Label("Arrow", next.button->transform(), Fill(), ">", 60, Palette::Text,
                            TextAnchor::MiddleCenter, FontStyle::Bold)
                          ->gameObject();
    wiki->nextLocked = LockIcon(next.button->transform(), At({0.5f, 0.5f}, {0, 0}, {100, 36}));

    ui.wikiScreen = wiki;
    // The screen and its stage go off together, and the link component turns the stage on again
    // when the codex opens.
    rt->gameObject()->SetActive(false);
    stage->SetActive(false);
    return wiki;
}

} // namespace Grimward
