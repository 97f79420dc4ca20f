/*
 * Builds the Hive screen in code and leaves it hidden until it is opened. BuildTheHiveScreen puts
 * the screen component on a full-size rectangle and passes it by reference to helpers that make
 * the overlay, the 3D map scene and the popups, store pointers to the results on the screen or on
 * a popup component, and wire buttons to their handlers. The map scene is a root object of its own
 * with its own camera and world-space canvases, while the overlay and popups are children of the
 * screen. Tile and enemy-row builders are also handed out as factories, so more can be made later
 * with the same look. The overlay comes first because later siblings are drawn over earlier ones.
 */
#include "game/hive/ui/TheHiveScreenBuilder.h"
#include "game/arsenal/ui/ArsenalScreensBuilder.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/combat/ui/PerkUI.h"
#include "game/content/HiveArt.h"
#include "game/hive/ui/CompletePopup.h"
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/hive/ui/HiveArmoryPopup.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveLootSpinPopup.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/Species.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/missions/ui/SpeciesInfo.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/RankUpdater.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

using namespace UIKit;

namespace {

// The map lies far below the hub's hangar so neither camera sees the other's set.
constexpr float kMapFloorY = -200.0f;
// Tied to the camera's z of -26 and pitch of 49.1 degrees in BuildMapScene: atan(30 / 26) is about
// 49.1, so the view centre meets the floor at z = 0. Changing the height alone shifts that point.
constexpr float kCameraHeight = 30.0f;
// A 280 x 310 hex tile therefore covers 5.6 x 6.2 world units, and the 6000-pixel map canvas is
// 120 units wide.
constexpr float kCanvasScale = 0.02f; // world units per canvas pixel

// The room tints are used by both the tiles and the legend, so a change here keeps the two in
// step. The enemy tint also colours the fallback portrait in the briefing.
const Color kBossTint{1, 0.25f, 0.2f, 1};
const Color kEnemyTint{1, 0.55f, 0.25f, 1};
const Color kEliteTint{0.85f, 0.4f, 1, 1};
const Color kArmoryTint{0.35f, 0.85f, 1, 1};
const Color kLootTint{1, 0.85f, 0.3f, 1};

// Makes a decorative icon with a name and a tint. Raycasts are switched off so that the picture
// does not take a tap meant for what lies under it; a caller that wants the tap, such as the hex
// body, must turn them on again. The parameter type is spelled engine::Sprite because plain Sprite
// means this function here.
Image* Sprite(const std::string& name, Transform* parent, const Place& p, std::shared_ptr<engine::Sprite> s,
              const Color& c = Color(1, 1, 1, 1)) {
    Image* img = Icon(parent, p, std::move(s));
    img->gameObject()->name = name;
    img->color = c;
    img->raycastTarget = false;
    return img;
}

// Creates the floor, light, camera and canvases under one root that is not a child of the screen.
// Hiding the screen object therefore does not hide the map: the root has to be switched through
// the returned pointer, which the caller keeps as gridScene. The function also fills in
// screen.camera and screen.hiveGrid.
GameObject* BuildMapScene(TheHiveCombatScreen& screen) {
    GameObject* root = GameObject::Create("HiveGridScene");
    // Each call creates a new material. The floor gets its own, while the grid lines share one
    // made before their loop.
    auto material = [](const Color& c) {
        auto m = std::make_shared<Material>(Shader::Find("Standard"));
        m->SetColor(c);
        return m;
    };
    GameObject* floor = GameObject::Create("Floor", root->transform());
    floor->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreatePlane();
    floor->AddComponent<MeshRenderer>()->SetSharedMaterial(material(Color(0.05f, 0.06f, 0.08f, 1)));
    floor->transform()->SetPosition(Vector3(0, kMapFloorY - 0.05f, 10));
    floor->transform()->SetLocalScale(Vector3(16, 1, 16));
    // Faint grid lines on the floor so a drag reads as movement.
    const auto lineMat = material(Color(0.09f, 0.16f, 0.2f, 1));
    // Seventeen lines, 8 units apart, from x = -64 to x = 64, each 160 units long in z.
    for (int i = -8; i <= 8; ++i) {
        // The parent is the scene root, reached through the floor. Parenting to the floor itself
        // would multiply the line's size and spacing by the floor's scale of 16.
        GameObject* line = GameObject::Create("GridLine", floor->transform()->parent());
        line->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        line->AddComponent<MeshRenderer>()->SetSharedMaterial(lineMat);
        line->transform()->SetPosition(Vector3(float(i) * 8, kMapFloorY - 0.04f, 10));
        line->transform()->SetLocalScale(Vector3(0.08f, 0.02f, 160));
    }
    // A directional light has no range, so the map's distance from other sets does not confine it.
    // As a child of the root, it goes off together with the map.
    GameObject* light = GameObject::Create("MapLight", root->transform());
    auto* l = light->AddComponent<Light>();
    l->type = LightType::Directional;
    l->color = Color(0.5f, 0.65f, 0.85f, 1);
    l->intensity = 0.8f;
    light->transform()->SetRotation(Quaternion::Euler(60, -20, 0));

    GameObject* camGo = nullptr;
    {
        // The scope stays open until the transform, the drag component and its speed are all set.
        // Keep the SetPosition call inside it.
        BuildScope scope; // the drag camera keeps the position set here as its base
        camGo = GameObject::Create("MapCamera", root->transform());
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.02f, 0.03f, 0.05f, 1);
        cam->fieldOfView = 42;
        // Cameras with a lower depth draw first; this one then clears to its own solid colour and
        // draws the map.
        cam->depth = 5;
        camGo->transform()->SetPosition(Vector3(-0.5f, kMapFloorY + kCameraHeight, -26));
        // Looks down at the point 26 units ahead on the floor.
        camGo->transform()->SetRotation(Quaternion::Euler(49.1f, 0, 0));
        auto* drag = camGo->AddComponent<CameraMapScreenSpace>();
        drag->speed = Vector2(40, 24);
        screen.camera = drag;
    }

    // The canvas is turned 90 degrees about x to lie flat on the floor, so tiles are laid out in
    // ordinary 2D canvas coordinates. It needs the camera made above to turn a screen tap into a
    // point on the canvas, and the raycaster to find the tile there.
    GameObject* canvasGo = GameObject::Create("MapCanvas", root->transform());
    auto* canvasRt = canvasGo->AddComponent<RectTransform>();
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = camGo->GetComponent<Camera>();
    canvasGo->AddComponent<GraphicRaycaster>();
    canvasRt->SetSizeDelta(Vector2(6000, 6000));
    canvasRt->SetPosition(Vector3(0, kMapFloorY, 0));
    canvasRt->SetRotation(Quaternion::Euler(90, 0, 0));
    canvasRt->SetLocalScale(Vector3(kCanvasScale, kCanvasScale, kCanvasScale));

    RectTransform* tiles = Rect("Tiles", canvasRt, Fill());
    auto* map = tiles->gameObject()->AddComponent<HiveMapUI>();
    // The help arrows bob every frame: on a canvas of their own, drawn over the tiles.
    GameObject* arrowsGo = GameObject::Create("ArrowCanvas", root->transform());
    // Size, rotation and scale are copied from the tile canvas, so a local position on one canvas
    // means the same spot on the other. The 0.01 lift and the higher sorting order put the arrows
    // on top. There is no raycaster here, so arrows on this canvas cannot take a tap from the tile
    // below.
    auto* arrowsRt = arrowsGo->AddComponent<RectTransform>();
    auto* arrowCanvas = arrowsGo->AddComponent<Canvas>();
    arrowCanvas->renderMode = RenderMode::WorldSpace;
    arrowCanvas->worldCamera = canvas->worldCamera;
    arrowCanvas->sortingOrder = canvas->sortingOrder + 1;
    arrowsRt->SetSizeDelta(canvasRt->sizeDelta());
    arrowsRt->SetPosition(canvasRt->position() + Vector3(0, 0.01f, 0));
    arrowsRt->SetRotation(canvasRt->rotation());
    arrowsRt->SetLocalScale(canvasRt->localScale());
    map->arrowLayer = arrowsRt;
    // The map gets both a hidden tile to use as a template and a factory that runs BuildHexTile
    // again for a given parent. The template is switched off so that it does not appear as a room.
    HiveHexUI* proto = BuildHexTile(tiles);
    proto->gameObject()->SetActive(false);
    map->hexTemplate = proto;
    map->tileFactory = [](Transform* parent) { return BuildHexTile(parent); };
    screen.hiveGrid = map;
    root->SetActive(false);
    return root;
}

// Places a weapon card by scaling it as a whole instead of resizing its rectangle, so its text and
// pictures shrink together. The scale is the wanted size over 300 x 400: {240, 320} gives 0.8 on
// both axes. A size that is not 3:4 squeezes the card, as {290, 400} does slightly with 0.967 by
// 1. Whatever is later parented to the card is scaled too.
WeaponCard* SmallCard(Transform* parent, const std::string& name, const Place& p) {
    WeaponCard* card = BuildWeaponCard(parent);
    card->gameObject()->name = name;
    auto* rt = static_cast<RectTransform*>(card->transform());
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetAnchoredPosition(p.position);
    rt->SetLocalScale(Vector3(p.size.x / 300, p.size.y / 400, 1));
    return card;
}

// Builds the popup for choosing the weapons to carry. Modal returns the inner panel and sets root
// through its last argument; the popup component goes on root, so switching root off hides the
// panel and its contents at once.
void BuildWeaponPick(TheHiveCombatScreen& screen, Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("WeaponSelection", parent, {1760, 900}, root);
    auto* pick = root->AddComponent<HexCombatSelectWeapon>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -56}, {1400, 60}), "CHOOSE THE WEAPONS YOU CARRY INTO THE HIVE", 40,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("PowerCaption", t, At({0.5f, 1}, {-120, -120}, {400, 40}), "RECOMMENDED POWER", 26, Palette::Dim,
          TextAnchor::MiddleRight);
    pick->recommendedPower = Label("RecommendedPower", t, At({0.5f, 1}, {200, -120}, {200, 44}), "0", 34,
                                   Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);
    // One picker serves all five slots. It is parented to the screen and not to this modal, so
    // hiding the modal does not hide the picker.
    WeaponPicker* picker = BuildWeaponPicker(parent);
    for (int i = 0; i < 5; ++i) {
        // Slots are centred on the middle one: i = 0 to 4 gives x = -660, -330, 0, 330 and 660. At
        // 310 wide they leave gaps of 20.
        const float x = float(i - 2) * 330;
        Image* slotPlate = Panel("Slot" + std::to_string(i), t, At({0.5f, 0.5f}, {x, 0}, {310, 420}),
                                 Color(0.05f, 0.07f, 0.1f, 0.9f));
        auto* slot = slotPlate->gameObject()->AddComponent<HexCombatSelectWeaponSlot>();
        auto* button = slotPlate->gameObject()->AddComponent<Button>();
        button->targetGraphic = Body(slotPlate);
        slot->slotButton = button;
        slot->emptyLabel =
            Label("Empty", slotPlate->transform(), Fill(), "+", 28, Palette::Dim, TextAnchor::MiddleCenter);
        WeaponCard* card = SmallCard(slotPlate->transform(), "Card", At({0.5f, 0.5f}, {0, 0}, {290, 400}));
        // The card is only a display here. Its button is disabled and its image ignores raycasts,
        // so the tap goes to the button of the slot that holds it.
        card->GetComponent<Button>()->SetInteractable(false);
        card->GetComponent<Image>()->raycastTarget = false;
        slot->weaponCard = card;
        Image* avail = Panel("Available", slotPlate->transform(), At({0.5f, 0}, {0, -28}, {290, 40}),
                             Color(0.1f, 0.3f, 0.15f, 0.95f), false);
        Label("Text", avail->transform(), Fill(), "WEAPON AVAILABLE", 22, Color(0.5f, 1, 0.6f, 1),
              TextAnchor::MiddleCenter, FontStyle::Bold);
        slot->weaponAvailableLabel = avail->gameObject();
        slot->weaponPicker = picker;
        // Slots are appended from left to right, so the index in pick->slot matches the position
        // on screen and the number in the object's name.
        pick->slot.emplace_back(slot);
    }
    ButtonParts deploy =
        MakeButton("Deploy", t, At({0.5f, 0}, {170, 70}, {300, 80}), "DEPLOY", Palette::Amber, 34);
    // Black lettering is set by hand on the amber buttons throughout; buttons made without a
    // colour keep the default label.
    deploy.label->color = Color(0, 0, 0, 1);
    deploy.button->onClick.Add(pick, &HexCombatSelectWeapon::Deploy);
    ButtonParts cancel = MakeButton("Cancel", t, At({0.5f, 0}, {-170, 70}, {300, 80}), "CANCEL");
    cancel.button->onClick.Add(pick, &HexCombatSelectWeapon::Cancel);
    root->SetActive(false);
    screen.weaponSelectionPopup = pick;
}

// An enemy row of the briefing: the codex's species panel (portrait and name) in a small plate.
GameObject* BuildSpeciesPanel(Transform* parent, const std::shared_ptr<Species>& species) {
    // The starting size is 300 x 64. In the briefing the column stretches the width to 340 and
    // leaves the height alone, and the name label, anchored to both sides, grows with it.
    Image* plate = Panel("Species", parent, At({0.5f, 0.5f}, {0, 0}, {300, 64}), Palette::Panel);
    plate->raycastTarget = false;
    auto* info = plate->gameObject()->AddComponent<SpeciesInfo>();
    info->avatar = Sprite("Icon", plate->transform(), At({0, 0.5f}, {34, 0}, {48, 48}),
                          HiveArt::RoomIcon(HiveHexType::Enemy), Color(1, 1, 1, 1));
    info->speciesName = Label("Name", plate->transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {66, 0}, {-74, 0}}, "",
                              22, Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    // A null species gives a bare plate with the enemy icon and an empty name. That is how the
    // briefing makes its template row, and Init is never called with null.
    if (!species) return plate->gameObject();
    info->Init(species);
    // A species without a portrait keeps the enemy room's mark rather than a blank plate.
    if (!info->avatar->sprite) {
        // The tint is applied only to this fallback mark; a real portrait is not recoloured by
        // this function.
        info->avatar->sprite = HiveArt::RoomIcon(HiveHexType::Enemy);
        info->avatar->color = kEnemyTint;
    }
    return plate->gameObject();
}

// Builds the room briefing in three columns: enemies on the left, the five carried weapons in the
// middle, and the details of the chosen weapon on the right. The fields are left with placeholder
// text such as "0" or an empty string, and the popup component holds pointers to the ones that
// change.
void BuildBriefing(TheHiveCombatScreen& screen, Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("EnterCombatPopup", parent, {1800, 940}, root);
    auto* popup = root->AddComponent<EnterHexCombatPopup>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -50}, {1200, 56}), "ROOM BRIEFING", 42, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);

    // Enemies of the room, left.
    Label("EnemiesCaption", t, At({0, 1}, {190, -120}, {320, 40}), "ENEMIES", 28, Palette::Dim);
    // Anchored to the full height of the panel less 420, starting 150 below its top. On the
    // 940-high modal that makes a column of 520 and leaves 270 at the bottom for the power figure
    // and CANCEL.
    RectTransform* enemies = Rect("Enemies", t, {{0, 0}, {0, 1}, {0, 1}, {40, -150}, {340, -420}});
    auto* column = enemies->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    // Width is controlled by the layout, so rows fill the column; height is not, so each row keeps
    // its own 64.
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    // The template is hidden so that no blank row shows. The factory builds a fresh panel for a
    // real species, with the portrait fallback applied, which a plain copy of the template would
    // not have.
    GameObject* speciesTemplate = BuildSpeciesPanel(enemies, nullptr);
    speciesTemplate->SetActive(false);
    popup->speciesTemplate = speciesTemplate;
    popup->speciesFactory = [](Transform* at, const std::shared_ptr<Species>& s) {
        return BuildSpeciesPanel(at, s);
    };

    Label("PowerCaption", t, At({0, 0}, {190, 250}, {320, 36}), "RECOMMENDED POWER", 24, Palette::Dim);
    popup->recommendedPower = Label("RecommendedPower", t, At({0, 0}, {190, 205}, {320, 56}), "0", 48,
                                    Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);

    // Carried weapons, middle.
    Label("WeaponsCaption", t, At({0.5f, 1}, {-60, -120}, {900, 40}),
          "CARRIED WEAPONS: TAP ONE TO TAKE IT IN", 28, Palette::Dim, TextAnchor::MiddleCenter);
    for (int i = 0; i < 5; ++i) {
        // Three cards go in the top row and two in the bottom. For i = 4, x = -240 + 1 * 230 = -10
        // and y = -150; the extra -60 in each placement shifts the whole block left, away from the
        // selection column.
        const float x = -240 + float(i % 3) * 230, y = i < 3 ? 150 : -150;
        WeaponCard* card =
            SmallCard(t, "Weapon" + std::to_string(i), At({0.5f, 0.5f}, {x - 60, y}, {200, 266}));
        // weaponSlot, ammoLabel, ammoSlider and bestWeaponLabel are parallel lists: each pass adds
        // one entry to all four, so the same index means the same weapon. These cards keep their
        // buttons enabled, unlike the display-only cards elsewhere.
        popup->weaponSlot.emplace_back(card);
        Transform* ct = card->transform();
        // The ammo text is parented to the panel, so it keeps its full size. The bar and the badge
        // are children of the card and shrink with it: the bar's 260 units show as about 173 at a
        // card scale of 0.667.
        popup->ammoLabel.emplace_back(Label("Ammo", t, At({0.5f, 0.5f}, {x - 60, y - 160}, {200, 34}), "", 26,
                                            Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold));
        Slider* bar = Bar("AmmoBar", ct, At({0.5f, 0}, {0, 14}, {260, 14}), Palette::Amber);
        popup->ammoSlider.emplace_back(bar);
        Image* badge =
            Panel("Best", ct, At({0.5f, 1}, {0, 20}, {240, 44}), Color(0.15f, 0.5f, 0.2f, 1), false);
        // The badge and its text ignore raycasts, so they do not get in the way of tapping the
        // card.
        badge->raycastTarget = false;
        Label("Text", badge->transform(), Fill(), "BEST VS ENEMY", 26, Color(0.8f, 1, 0.8f, 1),
              TextAnchor::MiddleCenter, FontStyle::Bold)
            ->raycastTarget = false;
        popup->bestWeaponLabel.emplace_back(badge->gameObject());
    }

    // Selection, right.
    RectTransform* side = Rect("Side", t, {{1, 0}, {1, 1}, {1, 0.5f}, {-30, 0}, {440, -150}});
    Image* none = Panel("NoSelection", side, Fill(), Color(0.05f, 0.07f, 0.1f, 0.9f));
    Label("Text", none->transform(), Fill(20), "SELECT A WEAPON", 32, Palette::Dim, TextAnchor::MiddleCenter);
    popup->noSelection = none->gameObject();
    Image* sel = Panel("SelectionPanel", side, Fill(), Color(0.05f, 0.07f, 0.1f, 0.9f));
    WeaponCard* info = SmallCard(sel->transform(), "Selected", At({0.5f, 1}, {0, -230}, {300, 400}));
    info->GetComponent<Button>()->SetInteractable(false);
    popup->selectedWeaponInfo = info;
    Label("PowerCaption", sel->transform(), At({0.5f, 0}, {-90, 250}, {200, 34}), "POWER", 24, Palette::Dim,
          TextAnchor::MiddleCenter);
    popup->weaponPower = Label("Power", sel->transform(), At({0.5f, 0}, {-90, 210}, {200, 48}), "0", 40,
                               Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("AmmoCaption", sel->transform(), At({0.5f, 0}, {90, 250}, {200, 34}), "ROUNDS", 24, Palette::Dim,
          TextAnchor::MiddleCenter);
    popup->selectedWeaponAmmo = Label("Rounds", sel->transform(), At({0.5f, 0}, {90, 210}, {200, 48}), "0",
                                      40, Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    Image* glow = Panel("Warning", sel->transform(), At({0.5f, 0}, {0, 150}, {420, 44}),
                        Color(0.5f, 0.1f, 0.08f, 1), false);
    Label("Text", glow->transform(), Fill(), "WEAKER THAN RECOMMENDED", 21, Color(1, 0.75f, 0.7f, 1),
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->warningGlow = glow->gameObject();
    popup->selectionPanel = sel->gameObject();
    // DEPLOY belongs to the column and not to SelectionPanel, so it does not vanish with that
    // panel. It is made after both panels and is therefore drawn over them.
    ButtonParts deploy =
        MakeButton("Deploy", side, At({0.5f, 0}, {0, 60}, {380, 84}), "DEPLOY", Palette::Amber, 36);
    deploy.label->color = Color(0, 0, 0, 1);
    deploy.button->onClick.Add(popup, &EnterHexCombatPopup::ConfirmSelection);
    // The same button is given to the popup and to the screen, so either can change its state and
    // both see the result.
    popup->deployButton = deploy.button;
    screen.deployButton = deploy.button;
    ButtonParts cancel = MakeButton("Cancel", t, At({0, 0}, {190, 70}, {300, 76}), "CANCEL");
    cancel.button->onClick.Add(popup, &EnterHexCombatPopup::Cancel);
    root->SetActive(false);
    screen.enterCombatPopup = popup;
}

// Builds the shared frame of a yes-or-no style popup: title, wrapped text and no buttons. The
// caller adds the buttons to panelOut and keeps rootOut to show the popup. The root is already
// inactive on return, so children added afterwards stay hidden with it.
GameObject* BuildChoice(Transform* parent, const std::string& name, const std::string& title,
                        const std::string& text, GameObject*& rootOut, Transform*& panelOut) {
    Image* panel = Modal(name, parent, {1000, 520}, rootOut);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -60}, {900, 60}), title, 44, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Text* body = Label("Text", panel->transform(), At({0.5f, 0.5f}, {0, 30}, {860, 160}), text, 30,
                       Palette::Text, TextAnchor::MiddleCenter);
    body->horizontalOverflow = HorizontalWrapMode::Wrap;
    panelOut = panel->transform();
    rootOut->SetActive(false);
    return rootOut;
}

// Builds the four popups that interrupt or end a run. The root variable is reused for each, so it
// must be stored on the screen, or copied, before the next popup overwrites it.
void BuildResultPopups(TheHiveCombatScreen& screen, Transform* parent) {
    // Failed run.
    GameObject* root = nullptr;
    Transform* panel = nullptr;
    BuildChoice(parent, "FailedPopup", "RUN FAILED",
                "Your soldier fell in The Hive. Leave to start this run again with a new map.", root, panel);
    ButtonParts leave =
        MakeButton("Leave", panel, At({0.5f, 0}, {0, 80}, {320, 84}), "LEAVE", Palette::Amber, 34);
    leave.label->color = Color(0, 0, 0, 1);
    // The lambda holds a reference to the screen, so the screen must live as long as the button.
    // The button sits under the screen's own object. The LEAVE button of the confirmation below
    // makes the same call.
    leave.button->onClick.Add([&screen] { screen.ExitHive(false); });
    screen.failedPopup = root;

    // Leave confirmation.
    BuildChoice(parent, "ExitPopup", "LEAVE THE HIVE?",
                "Leaving ends this run: the map, health, weapons and perks are lost.", root, panel);
    ButtonParts stay = MakeButton("Stay", panel, At({0.5f, 0}, {-190, 80}, {320, 84}), "STAY");
    stay.button->onClick.Add(&screen, &TheHiveCombatScreen::CancelExit);
    ButtonParts go =
        MakeButton("Leave", panel, At({0.5f, 0}, {190, 80}, {320, 84}), "LEAVE", Palette::Amber, 34);
    go.label->color = Color(0, 0, 0, 1);
    go.button->onClick.Add([&screen] { screen.ExitHive(false); });
    screen.exitPopup = root;

    // Armory room.
    Image* armoryPanel = Modal("ArmoryPopup", parent, {760, 760}, root);
    auto* armory = root->AddComponent<HiveArmoryPopup>();
    Label("Title", armoryPanel->transform(), At({0.5f, 1}, {0, -50}, {700, 56}), "ARMORY", 42,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    // The card only shows a weapon, so its button is disabled; the label below starts empty.
    WeaponCard* card = SmallCard(armoryPanel->transform(), "Card", At({0.5f, 0.5f}, {0, 70}, {240, 320}));
    card->GetComponent<Button>()->SetInteractable(false);
    armory->weaponCard = card;
    armory->label = Label("Label", armoryPanel->transform(), At({0.5f, 0}, {0, 200}, {700, 90}), "", 32,
                          Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    ButtonParts cont = MakeButton("Continue", armoryPanel->transform(), At({0.5f, 0}, {0, 70}, {320, 80}),
                                  "CONTINUE", Palette::Amber, 32);
    cont.label->color = Color(0, 0, 0, 1);
    // The handler runs long after this function has returned and captures its own copy of the
    // pointer. Capturing root by reference would leave it pointing at a dead local variable.
    GameObject* armoryRoot = root;
    cont.button->onClick.Add([&screen, armoryRoot] {
        // The popup is hidden first and then CancelExit runs, the same method that STAY calls. The
        // loot popup's CONTINUE follows the same order.
        armoryRoot->SetActive(false);
        screen.CancelExit();
    });
    root->SetActive(false);
    screen.armoryPopup = armory;

    // Completed run.
    Image* donePanel = Modal("CompletePopup", parent, {1300, 820}, root);
    auto* complete = root->AddComponent<CompletePopup>();
    Transform* d = donePanel->transform();
    Label("Title", d, At({0.5f, 1}, {0, -60}, {1100, 70}), "HIVE CLEARED", 56, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* xp = Rect("Rank", d, At({0.5f, 1}, {0, -210}, {1000, 160}));
    auto* rank = xp->gameObject()->AddComponent<RankUpdater>();
    // The updater hides its content while it waits, so the content is a child, not its own object.
    RectTransform* xpContent = Rect("Content", xp, Fill());
    rank->content = xpContent->gameObject();
    // From here xp means the content child, so the labels and the bar below are hidden along with
    // it. Parenting them to the outer object would leave them on screen while the updater waits.
    xp = xpContent;
    Label("XPCaption", xp, At({0, 1}, {110, -30}, {220, 40}), "EXPERIENCE", 26, Palette::Dim);
    rank->missionXP = Label("XP", xp, At({0, 1}, {330, -30}, {200, 50}), "0", 40, Palette::Text,
                            TextAnchor::MiddleLeft, FontStyle::Bold);
    rank->rankLabel = Label("RankName", xp, At({1, 1}, {-200, -30}, {400, 40}), "", 28, Palette::Accent,
                            TextAnchor::MiddleRight, FontStyle::Bold);
    rank->progressSlider = Bar("Progress", xp, At({0.5f, 0}, {0, 50}, {1000, 26}), Palette::Accent);
    rank->progressCounter = Label("Counter", xp, At({0.5f, 0}, {0, 12}, {1000, 30}), "", 22, Palette::Dim,
                                  TextAnchor::MiddleCenter);
    complete->rankUpdater = rank;
    // The promotion overlay: the new rank's insignia; closing it shows the reward and CONTINUE.
    Image* promote = Panel("Promotion", d, Fill(), Palette::Panel);
    Label("Title", promote->transform(), At({0.5f, 1}, {0, -90}, {1100, 70}), "PROMOTED", 56, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    rank->rankLogo = Icon(promote->transform(), At({0.5f, 0.5f}, {0, 20}, {220, 220}), nullptr);
    ButtonParts promoted = MakeButton("Close", promote->transform(), At({0.5f, 0}, {0, 80}, {320, 84}), "OK");
    GameObject* promoteRoot = promote->gameObject();
    promoted.button->onClick.Add([promoteRoot, rank] {
        // The overlay is closed before the updater is told, so whatever PromotionScreenClosed
        // shows is not covered by it.
        promoteRoot->SetActive(false);
        rank->PromotionScreenClosed();
    });
    rank->promoteScreen = promoteRoot;
    promoteRoot->SetActive(false);
    // A strip over the full width and the lowest 480 units, grouped under one object so that the
    // reward and both buttons can be shown or hidden together. It is made after the promotion
    // overlay, so it would be drawn over it if both were active.
    RectTransform* items = Rect("ItemsAndContinue", d, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 480}});
    Label("RewardCaption", items, At({0.5f, 1}, {0, -30}, {600, 40}), "REWARD", 30, Palette::Dim,
          TextAnchor::MiddleCenter);
    complete->itemsListUI = BuildItemsList(items, At({0.5f, 1}, {0, -150}, {1100, 170}));
    ButtonParts toArmory = MakeButton("Armory", items, At({0.5f, 0}, {-190, 70}, {320, 84}), "ARMORY");
    // Both buttons complete the run through the same method; the flag is true for ARMORY and false
    // for CONTINUE.
    toArmory.button->onClick.Add([&screen] { screen.CompleteHiveAndClose(true); });
    screen.armoryButton = toArmory.button;
    ButtonParts next =
        MakeButton("Continue", items, At({0.5f, 0}, {190, 70}, {320, 84}), "CONTINUE", Palette::Amber, 34);
    next.label->color = Color(0, 0, 0, 1);
    next.button->onClick.Add([&screen] { screen.CompleteHiveAndClose(false); });
    complete->ItemsAndContinue = items->gameObject();
    complete->onOpenAudio = AudioClip::Tone("HiveCompleted", 660, 0.35f, 0.25f);
    root->SetActive(false);
    screen.completedPopup = complete;
}

// Builds the supply popup: three face-down cards above a result plate that can describe an item,
// ammunition for a weapon, or a medkit. The card faces are looked up once here and kept on the
// popup, so the spinning cards can share them.
void BuildLootPopup(TheHiveCombatScreen& screen, Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("LootPopup", parent, {1400, 900}, root);
    auto* popup = root->AddComponent<HiveLootSpinPopup>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -50}, {1200, 56}), "SUPPLY CACHE: OPEN ONE CARD", 42, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->ammo = HiveArt::LootFace(int(HiveLootType::ammo));
    popup->crystals = HiveArt::LootFace(int(HiveLootType::crystals));
    popup->energy = HiveArt::LootFace(int(HiveLootType::energy));
    popup->health = HiveArt::LootFace(int(HiveLootType::health));
    popup->lootbox = HiveArt::LootFace(int(HiveLootType::lootbox));
    popup->cardBack = HiveArt::CardBack();
    RectTransform* row = Rect("Cards", t, At({0.5f, 0.5f}, {0, 90}, {1300, 420}));
    auto* hlg = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The spacing comes from the popup's own constant, and the popup keeps the layout group, so
    // the distance between cards can be changed while it runs. The group positions the cards
    // without resizing them from 260 x 370.
    hlg->spacing = HiveLootSpinPopup::kSpacingApart;
    hlg->childAlignment = TextAnchor::MiddleCenter;
    hlg->childControlWidth = hlg->childControlHeight = false;
    hlg->childForceExpandWidth = hlg->childForceExpandHeight = false;
    popup->hlg = hlg;
    for (int i = 0; i < 3; ++i) {
        RectTransform* cardRt = Rect("Card" + std::to_string(i), row, At({0.5f, 0.5f}, {0, 0}, {260, 370}));
        auto* card = cardRt->gameObject()->AddComponent<HiveLootSpinUI>();
        // The index equals the card's place in popup->spins, because both follow the loop counter.
        // The card also points back to the popup that owns the list.
        card->index = i;
        card->popup = popup;
        auto* img = cardRt->gameObject()->AddComponent<Image>();
        img->sprite = HiveArt::CardBack();
        card->image = img;
        RectTransform* nextRt = Rect("Next", cardRt, Fill());
        auto* next = nextRt->gameObject()->AddComponent<Image>();
        // Fully transparent at first, so the card back beneath stays visible. It ignores raycasts
        // so that the tap reaches the button's own image.
        next->color = Color(1, 1, 1, 0); // the face waiting for the next flip
        next->raycastTarget = false;
        card->nextImage = next;
        auto* button = cardRt->gameObject()->AddComponent<Button>();
        button->targetGraphic = img;
        button->onClick.Add(card, &HiveLootSpinUI::OnTap);
        popup->spins.emplace_back(card);
    }
    // The item view, the weapon card with its text, and the medkit group all share this one plate
    // and overlap. None is hidden here, and the popup has a pointer to each so that it can choose.
    Image* result = Panel("LootPanel", t, At({0.5f, 0}, {0, 190}, {900, 150}), Palette::Panel);
    popup->lootPanel = result->gameObject();
    ItemUI* item = BuildItemView(result->transform(), "LootItem");
    popup->lootItem = item;
    WeaponCard* weapon = SmallCard(result->transform(), "LootWeapon", At({0, 0.5f}, {90, 0}, {105, 140}));
    weapon->GetComponent<Button>()->SetInteractable(false);
    popup->lootAmmoWeapon = weapon;
    popup->lootAmmoInfo =
        Label("AmmoInfo", result->transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {190, 0}, {-210, 0}}, "", 30,
              Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform* medkit = Rect("Medkit", result->transform(), Fill());
    Sprite("Icon", medkit, At({0, 0.5f}, {80, 0}, {100, 100}), HiveArt::LootFace(int(HiveLootType::health)));
    // The healing amount is fixed text and is not read from game data, so a change to the amount
    // also needs a change here.
    Label("Caption", medkit, At({0.5f, 0.5f}, {60, 30}, {600, 40}), "MEDKIT: +20 HEALTH", 30, Palette::Text,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->lootHealthSlider =
        Bar("Health", medkit, At({0.5f, 0.5f}, {60, -25}, {600, 26}), Color(0.3f, 1, 0.4f, 1));
    popup->lootMedkit = medkit->gameObject();
    ButtonParts cont =
        MakeButton("Continue", t, At({0.5f, 0}, {0, 70}, {320, 80}), "CONTINUE", Palette::Amber, 32);
    cont.label->color = Color(0, 0, 0, 1);
    GameObject* lootRoot = root;
    cont.button->onClick.Add([&screen, lootRoot] {
        lootRoot->SetActive(false);
        screen.CancelExit();
    });
    // Stored as an object and not as a button, so the popup can show or hide it as a whole.
    popup->continueButton = cont.button->gameObject();
    root->SetActive(false);
    screen.lootPopup = popup;
}

// Builds the permanent part of the screen: the top bar, the legend and the hint. MainScreen itself
// has no image, and the bar, the legend and the hint ignore raycasts, so touches outside the
// buttons can pass through to the map.
void BuildOverlay(TheHiveCombatScreen& screen, RectTransform* rt) {
    RectTransform* main = Rect("MainScreen", rt, Fill());
    Image* top = Panel("TopBar", main, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 110}}, Palette::Panel);
    top->raycastTarget = false;
    // Name and rank both start 260 from the left, clear of the BACK button, which ends at 220. The
    // name uses the upper part of the bar and the rank the strip along the bottom.
    screen.gridName = Label("GridName", top->transform(), {{0, 0}, {0.5f, 1}, {0, 0.5f}, {260, 14}, {0, -40}},
                            "", 40, Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    screen.rank = Label("Rank", top->transform(), {{0, 0}, {0.5f, 0}, {0, 0}, {260, 10}, {0, 36}}, "", 24,
                        Palette::Dim, TextAnchor::MiddleLeft);
    // Right of the middle, so the run's name (up to "CAMPAIGN // ACT 15 LEVEL 40") ends before it.
    Label("HealthCaption", top->transform(), At({0.5f, 0.5f}, {30, 0}, {140, 40}), "HEALTH", 26, Palette::Dim,
          TextAnchor::MiddleRight);
    screen.health =
        Bar("Health", top->transform(), At({0.5f, 0.5f}, {234, 0}, {240, 24}), Color(0.3f, 1, 0.45f, 1));
    InventoryItemUI* energy =
        Counter(top->transform(), At({1, 0.5f}, {-430, 0}, {220, 72}), ItemType::yellowEnergy);
    // Only the counter's object is kept, which is enough to show or hide it; the LEAVE button is
    // stored the same way.
    screen.energy = energy->gameObject();
    ButtonParts leave = MakeButton("Leave", top->transform(), At({1, 0.5f}, {-150, 0}, {240, 72}), "LEAVE");
    leave.button->onClick.Add(&screen, &TheHiveCombatScreen::ExitHivePopup);
    screen.exitButton = leave.button->gameObject();
    ButtonParts back = MakeButton("Back", top->transform(), At({0, 0.5f}, {120, 0}, {200, 72}), "BACK");
    back.button->onClick.Add(&screen, &ScreenBase::Back);
    screen.backButton = back.button;

    // Legend of the room icons, bottom left.
    Image* legend = Panel("Legend", main, At({0, 0}, {190, 250}, {330, 430}), Palette::Panel);
    legend->raycastTarget = false;
    struct Entry {
        HiveHexType type;
        const char* name;
        Color tint;
    };
    // Tints match those given to the tiles in BuildHexTile. UNKNOWN has no tint of its own and
    // uses the text colour.
    const Entry entries[] = {
        {HiveHexType::Enemy, "ENEMIES", kEnemyTint}, {HiveHexType::Elite, "ELITE", kEliteTint},
        {HiveHexType::Boss, "BOSS", kBossTint},      {HiveHexType::Armory, "ARMORY", kArmoryTint},
        {HiveHexType::Loot, "SUPPLIES", kLootTint},  {HiveHexType::Unknown, "UNKNOWN", Palette::Text}};
    // Rows step down by 66 from -44, so the sixth is at -374 and its 52-high icon ends at -400,
    // inside the 430-high plate. A seventh would be centred at -440, below the edge, so a new
    // entry needs a taller legend.
    float y = -44;
    for (const Entry& e : entries) {
        Sprite("Icon", legend->transform(), At({0, 1}, {52, y}, {52, 52}), HiveArt::RoomIcon(e.type), e.tint);
        Label("Name", legend->transform(), At({0, 1}, {200, y}, {220, 44}), e.name, 26, Palette::Text);
        y -= 66;
    }
    screen.legend = legend->gameObject();
    Label("Hint", main, At({0.5f, 0}, {0, 40}, {1200, 40}),
          "DRAG TO LOOK AROUND. TAP A GLOWING ROOM TO ENTER IT.", 24, Palette::Dim, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    screen.mainScreen = main->gameObject();
}

} // namespace

// Builds one room tile with its parts stacked from back to front: glow, body, frame, icon, cover,
// level text, tap flash and arrow. The order of creation is the drawing order, so moving a block
// changes what covers what. Sprites for all the room kinds are stored on the tile, so one tile can
// show any of them without being rebuilt.
HiveHexUI* BuildHexTile(Transform* parent) {
    RectTransform* rt = Rect("Hex", parent, At({0.5f, 0.5f}, {0, 0}, {280, 310}));
    auto* tile = rt->gameObject()->AddComponent<HiveHexUI>();
    Transform* t = rt;
    // Larger than the 270 x 300 body drawn over it, so it shows as a rim about 30 units wide
    // around the tile.
    Image* glow = Sprite("ActiveHex", t, At({0.5f, 0.5f}, {0, 0}, {330, 365}), HiveArt::HexFill(),
                         Color(1, 0.9f, 0.1f, 0.22f));
    tile->activeHex = glow->gameObject();
    // The body catches the tap; the frame ring is drawn over it.
    Image* body = Sprite("Body", t, At({0.5f, 0.5f}, {0, 0}, {270, 300}), HiveArt::HexFill(),
                         Color(0.07f, 0.09f, 0.12f, 0.92f));
    body->raycastTarget = true;
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = body;
    // The button would otherwise recolour the body when pressed. Feedback comes from the separate
    // TapHighlight object, which starts hidden.
    button->transition = Selectable::Transition::None;
    button->onClick.Add(tile, &HiveHexUI::Press);
    tile->frame = Sprite("Frame", t, At({0.5f, 0.5f}, {0, 0}, {280, 310}), HiveArt::HexFrame());
    tile->icon =
        Sprite("Icon", t, At({0.5f, 0.5f}, {0, 16}, {150, 150}), HiveArt::RoomIcon(HiveHexType::Enemy));
    tile->cover = Sprite("Cover", t, At({0.5f, 0.5f}, {0, 0}, {250, 280}), HiveArt::Cover());
    tile->label = Label("Level", t, At({0.5f, 0.5f}, {0, -88}, {200, 50}), "", 40, Palette::Text,
                        TextAnchor::MiddleCenter, FontStyle::Bold);
    tile->label->raycastTarget = false;
    Image* flash = Sprite("TapHighlight", t, At({0.5f, 0.5f}, {0, 0}, {280, 310}), HiveArt::HexFill(),
                          Color(1, 1, 1, 0.5f));
    flash->gameObject()->SetActive(false);
    tile->tapHighlight = flash->gameObject();
    {
        // As with the map camera, the scope covers both placing the arrow and adding its
        // animation, so keep the two together. The arrow starts 230 above the centre, clear of the
        // 310-high tile.
        BuildScope scope;
        Image* arrow =
            Sprite("Arrow", t, At({0.5f, 0.5f}, {0, 230}, {120, 120}), HiveArt::Arrow(), Palette::Amber);
        arrow->gameObject()->AddComponent<HexArrowAnimation>();
        tile->arrow = arrow;
    }
    tile->BossSprite = HiveArt::RoomIcon(HiveHexType::Boss);
    tile->EnemySprite = HiveArt::RoomIcon(HiveHexType::Enemy);
    tile->EliteSprite = HiveArt::RoomIcon(HiveHexType::Elite);
    tile->ArmorySprite = HiveArt::RoomIcon(HiveHexType::Armory);
    tile->LootSprite = HiveArt::RoomIcon(HiveHexType::Loot);
    tile->UnknownSprite = HiveArt::RoomIcon(HiveHexType::Unknown);
    tile->bossColor = kBossTint;
    tile->enemyColor = kEnemyTint;
    tile->eliteColor = kEliteTint;
    tile->armoryColor = kArmoryTint;
    tile->lootColor = kLootTint;
    // Static, so the clip is made on the first call and shared by every tile after that, instead
    // of being generated again for each room.
    static std::shared_ptr<AudioClip> tap = AudioClip::Tone("HexTap", 880, 0.08f, 0.2f);
    tile->onTapAudio = tap;
    return tile;
}

// Assembles the screen under the given parent and registers it with the UI object. The component
// must exist before the helpers run, since they write into it. The returned pointer is the same
// one stored in ui.theHiveScreen, and the object that holds the component belongs to the scene
// under screens.
TheHiveCombatScreen* BuildTheHiveScreen(Transform* screens, UI& ui) {
    RectTransform* rt = Rect("TheHiveCombatScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<TheHiveCombatScreen>();
    BuildOverlay(*screen, rt);
    // The map root comes back inactive and is stored here as the handle for showing it, because
    // switching the screen's own object has no effect on it.
    screen->gridScene = BuildMapScene(*screen);
    BuildWeaponPick(*screen, rt);
    BuildBriefing(*screen, rt);
    auto* perks = BuildPerkSelectionPopupBasic(rt);
    screen->perkSelectionPopup = perks;
    BuildResultPopups(*screen, rt);
    BuildLootPopup(*screen, rt);
    ui.theHiveScreen = screen;
    // Switched off last, after the children are built and the pointers stored, so the screen stays
    // out of sight until something activates it.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
