/*
 * Runs the Base Virav map screen and builds everything it shows: a HUD, a locked notice, a perk
 * panel and a separate 3D set with its own camera and world-space canvas. The build functions wire
 * these together once; Init then chooses between notice, map and perk choice. A tapped marker
 * comes back through OpenRoom, which runs the room, refreshes the markers and saves. A pending
 * perk takes the place of the map until ClosePerkScreen hands over the pick. The activity is
 * fetched from GameState at each use, not stored.
 */
#include "game/missions/ui/BaseViravScreen.h"

#include "game/combat/ui/PerkUI.h"
#include "game/app/GameState.h"
#include "game/foundation/EventManager.h"
#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/ViravBaseRoom.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/missions/ui/BaseViravRoomUI.h"
#include "game/missions/ui/CameraBaseVirav.h"
#include "game/ui/HelpPopup.h"
#include "game/ui/ScreenHistory.h"
#include "game/ui/ScreenSettings.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
// Null while GameState has no activities, so callers test the result before using it.
BaseViravDailyActivity* Activity() {
    return GameState::Activities ? GameState::Activities->baseVirav.get() : nullptr;
}

void SetShown(const Ref<Canvas>& canvas, bool state) {
    if (canvas) canvas->gameObject()->SetActive(state);
}
} // namespace

void BaseViravScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void BaseViravScreen::Init() {
    BaseViravDailyActivity* activity = Activity();
    // A missing activity counts as locked, which also makes the activity pointer valid for
    // everything after the early return below.
    const bool locked = !activity || activity->locked;
    if (lockedNotice) lockedNotice->SetActive(locked);
    if (mapScene) mapScene->SetActive(!locked);
    SetShown(mapCanvas, !locked);
    // The main canvas and perk panel are set on every opening, because an earlier visit may have
    // ended during the perk choice, with the canvas hidden and the panel open.
    SetShown(mainCanvas, true);
    if (perkPanel) perkPanel->SetActive(false);
    if (locked) return;
    UpdateVisuals();
    // Comes last because it hides the canvases that were switched on above.
    if (activity->perksAvailable > 0) ShowPerkSelection();
}

// The map set is a root object, not a child of the screen, so hiding the screen would leave it and
// its camera running; it has to be switched off here.
void BaseViravScreen::Dispose() {
    if (mapScene) mapScene->SetActive(false);
}

void BaseViravScreen::ShowPerkSelection() {
    BaseViravDailyActivity* activity = Activity();
    if (!activity) return;
    SetShown(mainCanvas, false);
    // Only the canvas goes, and the markers' taps with it; the wall, decks and lamps stay visible
    // behind the perk panel.
    SetShown(mapCanvas, false);
    const auto offer = activity->GetRandomPerks();
    if (perkPanel) perkPanel->SetActive(true);
    if (perkList) {
        perkList->gameObject()->SetActive(true);
        perkList->Init(offer, [this](std::shared_ptr<Perk> perk) { OnFirstPerkPicked(std::move(perk)); });
    }
    // Hidden until the list reports a pick through OnFirstPerkPicked, so an offer cannot be
    // confirmed before a card is chosen.
    if (PickPerkButton) PickPerkButton->gameObject()->SetActive(false);
    // The bonus tag follows the size of the offer: three cards show it, two do not.
    if (bonusPerk) bonusPerk->SetActive(offer.size() == 3);
}

// The perk passed in is ignored. ClosePerkScreen asks the list for its selection at the time of
// confirming, so this call only has to reveal the button.
void BaseViravScreen::OnFirstPerkPicked(std::shared_ptr<Perk>) {
    if (PickPerkButton) PickPerkButton->gameObject()->SetActive(true);
}

void BaseViravScreen::ClosePerkScreen() {
    BaseViravDailyActivity* activity = Activity();
    // The selection is read before the list is disposed, and handed to the activity before
    // SaveProfile below so that the saved profile comes after the choice.
    if (activity && perkList) activity->PickAPerk(perkList->GetSelectedPerk());
    if (perkList) perkList->Dispose();
    if (perkPanel) perkPanel->SetActive(false);
    SetShown(mainCanvas, true);
    SetShown(mapCanvas, true);
    GameState::SaveProfile();
    // Refreshed after the pick, so that the markers and health label show the activity as it
    // stands once the perk is applied.
    UpdateVisuals();
}

// Called by a marker's Press, which has already checked that the room is Available; here only null
// is turned away. The refresh follows ExecuteRoom so that a room cleared at once shows its new
// state.
void BaseViravScreen::OpenRoom(ViravBaseRoom* room) {
    if (!room) return;
    room->ExecuteRoom();
    UpdateVisuals();
    // Armory and MedBay rooms clear at once: the day moved on and must survive a restart.
    GameState::SaveProfile();
}

void BaseViravScreen::UpdateVisuals() {
    // Runs even without an activity: the markers then find no room and hide themselves.
    for (const auto& marker : rooms)
        if (marker) marker->UpdateVisuals();
    BaseViravDailyActivity* activity = Activity();
    if (healthLabel && activity) {
        // Negative health is the mark for full health, not an amount. Other values are rounded to
        // the nearest whole number, so 72.6 reads as 73.
        healthLabel->text = activity->health < 0
                                ? "HEALTH <color=lime>FULL</color>"
                                : "HEALTH " + std::to_string(static_cast<int>(std::lround(activity->health)));
    }
}

void BaseViravScreen::Help() {
    if (UI::HelpPopup) UI::HelpPopup->Show(kHelpTitle, kHelpText);
}

namespace {

using namespace UIKit;
using namespace ActivityScreenFrame;

constexpr float kSetY = -600.0f;
// Ties the canvas to the 3D set: 300 pixels between lines become 3 world units, the same step the
// decks use.
constexpr float kCanvasScale = 0.01f; // world units per canvas pixel
constexpr float kLineSpacing = 300;   // canvas pixels between lines
constexpr float kRoomSpacing = 420;
constexpr float kCameraDistance = 16;

// Rooms of each line, in id order; the map is centred on x = 0.
constexpr int kLineStart[BaseViravDailyActivity::kLines + 1] = {0, 2, 5, 7, 10, 12, 15, 17, 20, 22, 23};

Vector2 MarkerPosition(int id) {
    int line = 0;
    while (kLineStart[line + 1] <= id) ++line;
    const int count = kLineStart[line + 1] - kLineStart[line];
    const float x = (float(id - kLineStart[line]) - float(count - 1) * 0.5f) * kRoomSpacing;
    return Vector2(x, float(line) * kLineSpacing);
}

// A corridor between two markers on the map canvas.
void Corridor(Transform* parent, Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    // The strip is built upright, as tall as the distance and centred on the midpoint, then turned
    // into place. From room 0 at (-210, 0) to room 3 at (0, 300), d is (210, 300) and the length
    // about 366.
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    RectTransform* rt = Rect("Corridor", parent, At({0.5f, 0}, (from + to) * 0.5f, {18, length}));
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = Color(0.2f, 0.35f, 0.42f, 0.7f);
    image->raycastTarget = false;
    // With d.x first, atan2 measures the lean from the vertical: about 35 degrees for (210, 300).
    // A positive turn about z goes anticlockwise, so the sign is flipped to lean right.
    const float angle = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
    rt->SetLocalRotation(Quaternion::Euler(0, 0, -angle));
}

// Builds one marker and connects it to its widgets. The handlers sit on the outer rect, while the
// plate and the ENTER tag are the parts that catch the finger; the text and icons let touches
// through to the plate.
BaseViravRoomUI* BuildMarker(Transform* parent, int id, BaseViravScreen& screen) {
    RectTransform* rt =
        Rect("Room" + std::to_string(id), parent, At({0.5f, 0}, MarkerPosition(id), {300, 200}));
    auto* marker = rt->gameObject()->AddComponent<BaseViravRoomUI>();
    marker->id = id;
    marker->baseViravScreen = &screen;
    // White is only a start value: the marker's UpdateVisuals tints this plate with the status
    // colour, while the body keeps its own dark one.
    Image* plate = Panel("Plate", rt, Fill(), Color(1, 1, 1, 1));
    plate->raycastTarget = true;
    marker->image = plate;
    Image* body = static_cast<Image*>(Body(plate));
    if (body) body->color = Color(0.05f, 0.07f, 0.1f, 0.92f);
    Text* text = Label("Text", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -26}, {-20, -70}}, "", 28,
                       Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    text->raycastTarget = false;
    marker->text = text;
    // Three slots, hidden until a refresh finds species for them. UpdateVisuals recomputes x for
    // the icons it shows and keeps the y of -40 set here.
    for (int i = 0; i < 3; ++i) {
        Image* icon = Icon(rt, At({0.5f, 1}, {float(i - 1) * 64, -40}, {56, 56}), nullptr);
        icon->raycastTarget = false;
        icon->gameObject()->SetActive(false);
        marker->enemyIcons.emplace_back(icon);
    }
    Image* active = Panel("ActiveLabel", rt, At({0.5f, 0}, {0, -24}, {200, 44}), Palette::Amber, false);
    // The tag hangs below the plate: it takes the finger too, and the marker above hears it.
    active->raycastTarget = true;
    Label("Text", active->transform(), Fill(), "ENTER", 26, Palette::Ink, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->raycastTarget = false;
    marker->activeLabel = active->gameObject();
    return marker;
}

// The base seen from the front: a dark bulkhead wall, deck plates per line and lamps, with the
// map canvas standing in front of it.
GameObject* BuildMapScene(BaseViravScreen& screen) {
    GameObject* root = GameObject::Create("BaseViravMapScene");
    Transform* t = root->transform();
    // Height of the last line above kSetY in world units: 27 for a final line of 9.
    const float top = float(BaseViravDailyActivity::kFinalLine) * kLineSpacing * kCanvasScale;
    const auto wall = Lit(Color(0.07f, 0.08f, 0.1f, 1));
    const auto deck = Lit(Color(0.14f, 0.16f, 0.19f, 1));
    const auto strip = Glow(Color(0.25f, 0.7f, 0.85f, 1));
    // Centred halfway up and 12 units taller than the climb, so the wall reaches 6 units past the
    // first and last line.
    Solid("Wall", t, Mesh::CreateCube(), Vector3(0, kSetY + top * 0.5f, 1.5f), Vector3(30, top + 12, 0.5f),
          wall);
    for (int line = 0; line < BaseViravDailyActivity::kLines; ++line) {
        // Each deck lies 1.3 units below the height at which the canvas places that line's
        // markers.
        const float y = kSetY + float(line) * kLineSpacing * kCanvasScale - 1.3f;
        Solid("Deck", t, Mesh::CreateCube(), Vector3(0, y, 0.6f), Vector3(18, 0.25f, 1.8f), deck);
        Solid("Strip", t, Mesh::CreateCube(), Vector3(0, y + 0.14f, -0.3f), Vector3(18, 0.05f, 0.05f), strip);
    }
    for (int i = 0; i < 4; ++i)
        Lamp(t, Vector3(0, kSetY + float(i) * 8 + 2, -4), Color(0.6f, 0.75f, 0.9f, 1), 16, 1.6f);
    GameObject* key = GameObject::Create("KeyLight", t);
    auto* sun = key->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = Color(0.45f, 0.55f, 0.7f, 1);
    sun->intensity = 0.7f;
    key->transform()->SetRotation(Quaternion::Euler(30, 20, 0));

    GameObject* camGo = nullptr;
    {
        BuildScope scope;
        camGo = GameObject::Create("BaseViravCamera", t);
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.02f, 0.03f, 0.05f, 1);
        cam->fieldOfView = 50;
        cam->depth = 5;
        // Starts on the bottom lines; the range covers line 0 to line 9.
        camGo->transform()->SetPosition(Vector3(0, kSetY + 3, -kCameraDistance));
        auto* drag = camGo->AddComponent<CameraBaseVirav>();
        drag->speed = Vector2(12, 14);
        // The camera component copies both ranges into its filters in Start, so they have to be
        // set before Start runs; later changes to them would not reach the filters.
        drag->rangeX = Vector2(-2, 2);
        // For a top of 27 the camera travels from 3 to 25 units above kSetY, and its start height
        // equals the lower end.
        drag->rangeY = Vector2(kSetY + 3, kSetY + top - 2);
        screen.mapCamera = drag;
    }

    GameObject* canvasGo = GameObject::Create("MapCanvas", t);
    auto* canvasRt = canvasGo->AddComponent<RectTransform>();
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    // The canvas stands in the world, so touches are matched to its markers through this camera,
    // not the main one.
    canvas->worldCamera = camGo->GetComponent<Camera>();
    canvasGo->AddComponent<GraphicRaycaster>();
    canvasRt->SetSizeDelta(Vector2(2400, (float(BaseViravDailyActivity::kLines) + 1) * kLineSpacing));
    canvasRt->SetPivot(Vector2(0.5f, 0));
    canvasRt->SetPosition(Vector3(0, kSetY - kLineSpacing * 0.5f * kCanvasScale, 0));
    canvasRt->SetLocalScale(Vector3(kCanvasScale, kCanvasScale, kCanvasScale));
    screen.mapCanvas = canvas;
    RectTransform* map = Rect("Map", canvasRt, {{0, 0}, {1, 1}, {0.5f, 0}, {0, kLineSpacing * 0.5f}, {0, 0}});
    // Corridors get a loop of their own before the markers, so that they are drawn beneath all
    // plates. The table needs one row per room id and serves the drawing alone: room status comes
    // from ViravBaseRoom.
    for (int id = 0; id < BaseViravDailyActivity::kRooms; ++id) {
        // The corridors of the graph: each room to the rooms below that open it.
        static const std::vector<std::vector<int>> kLinks = {
            {},       {},   {0},      {0, 1}, {1},      {2, 3},   {3, 4},  {5},
            {5, 6},   {6},  {7, 8},   {8, 9}, {10},     {10, 11}, {11},    {12, 13},
            {13, 14}, {15}, {15, 16}, {16},   {17, 18}, {18, 19}, {20, 21}};
        for (int link : kLinks[size_t(id)]) Corridor(map, MarkerPosition(link), MarkerPosition(id));
    }
    // Markers are added in id order, so the index in rooms equals the room id.
    for (int id = 0; id < BaseViravDailyActivity::kRooms; ++id)
        screen.rooms.emplace_back(BuildMarker(map, id, screen));
    // Stays off until Init finds the activity unlocked.
    root->SetActive(false);
    return root;
}

} // namespace

// Expects to run once per UI: it creates the screen, the separate map set and an event listener,
// and leaves the screen inactive until it is shown.
BaseViravScreen* BuildBaseViravScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen =
        ActivityScreenFrame::Build<BaseViravScreen>("BaseViravScreen", screens, "BASE VIRAV", rt, nullptr, 0);
    // The frame's clear backdrop is drawn over the map: it must leave the markers their taps. The
    // camera follows the finger itself, so the map drags without a surface to catch it.
    rt->gameObject()->GetComponent<Image>()->raycastTarget = false;
    screen->mapScene = BuildMapScene(*screen);

    // The screen's own canvas: hint, health and help over the map.
    RectTransform* hud = Rect("MainCanvas", rt, Fill());
    // A canvas of its own lets the perk choice hide the HUD while the perk panel and the locked
    // notice, which hang directly under the screen, stay independent of it.
    screen->mainCanvas = hud->gameObject()->AddComponent<Canvas>();
    Image* status = Panel("Status", hud, At({0, 1}, {260, -170}, {460, 80}), Palette::Panel);
    status->raycastTarget = false;
    screen->healthLabel = Label("Health", status->transform(), Fill(20), "HEALTH", 32, Palette::Text,
                                TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts help = MakeButton("Help", hud, At({1, 1}, {-130, -170}, {200, 72}), "HELP");
    help.button->onClick.Add(screen, &BaseViravScreen::Help);
    Label("Hint", hud, At({0.5f, 0}, {0, 40}, {1400, 40}),
          "DRAG TO CLIMB THE BASE. TAP A LIT ROOM TO ENTER IT. ONE ROOM PER LINE.", 24, Palette::Dim,
          TextAnchor::MiddleCenter)
        ->raycastTarget = false;

    Image* notice = Panel("LockedNotice", rt, At({0.5f, 0.5f}, {0, 0}, {1000, 300}), Palette::Panel);
    Text* noticeText = Label("Text", notice->transform(), Fill(30), BaseViravScreen::kLockedText, 36,
                             Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    noticeText->horizontalOverflow = HorizontalWrapMode::Wrap;
    notice->gameObject()->SetActive(false);
    screen->lockedNotice = notice->gameObject();

    // The perk choice after a won room.
    Image* perkPanel = Panel("PerkChoice", rt, At({0.5f, 0.5f}, {0, -20}, {1500, 860}), Palette::Panel);
    Label("Title", perkPanel->transform(), At({0.5f, 1}, {0, -56}, {1200, 60}), "ROOM CLEARED: CHOOSE A PERK",
          42, Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->perkList = BuildPerkList(perkPanel->transform(), "PerkList");
    Image* bonus = Panel("BonusPerk", perkPanel->transform(), At({0.5f, 1}, {0, -120}, {520, 48}),
                         Color(0.45f, 0.3f, 0.05f, 1), false);
    bonus->raycastTarget = false;
    Label("Text", bonus->transform(), Fill(), "HARD ROOM BONUS: THIRD CARD", 26, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->bonusPerk = bonus->gameObject();
    ButtonParts pick = MakeButton("PickPerk", perkPanel->transform(), At({0.5f, 0}, {0, 80}, {360, 90}),
                                  "TAKE PERK", Palette::Amber, 36);
    pick.label->color = Palette::Ink;
    // The button only confirms: the chosen perk is read from perkList inside ClosePerkScreen.
    pick.button->onClick.Add(screen, &BaseViravScreen::ClosePerkScreen);
    screen->PickPerkButton = pick.button;
    perkPanel->gameObject()->SetActive(false);
    screen->perkPanel = perkPanel->gameObject();

    ui.baseViravScreen = screen;
    // A won room is done with its loadout: the battle's CONTINUE leads past the planning screen
    // straight back to the map, where the perk choice waits.
    Ref<BaseViravScreen> self = screen;
    // Not come from the map, Back stays as it is.
    EventManager::StartListening(ZVEvent::BaseViravLevelCompleted, [self] {
        // The listener stays registered while the screen is closed, so it holds a Ref and tests it
        // before use.
        if (self) PassOverScreensAbove(self.get());
    });
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
