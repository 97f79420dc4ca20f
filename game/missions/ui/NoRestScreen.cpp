/*
 * Drives the Vivadovi gate screen and builds its widgets and 3D set in code. The builder fills the
 * screen's public references and leaves everything hidden; Init then copies the activity's state
 * into the labels and picks the open or the completed look. The restore popup takes the place of
 * the main content: opening it fills the card list, a chosen card becomes m_selectedSlot, and
 * RestoreWeapon hands that card's weapon to the activity. The activity is looked up anew in each
 * method, so the screen stores no pointer to it.
 */
#include "game/missions/ui/NoRestScreen.h"

#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/app/GameState.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/VivadoviDailyActivity.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVTimerUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
// Null while GameState::Activities is not set or holds no vivadovi, so callers test the result
// before using it.
VivadoviDailyActivity* Activity() {
    return GameState::Activities ? GameState::Activities->vivadovi.get() : nullptr;
}

void Message(const char* text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Normal);
}

void SetActive(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
} // namespace

void NoRestScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void NoRestScreen::Init() {
    VivadoviDailyActivity* activity = Activity();
    // Without an activity the screen stays as it was: the gate set is not turned on and the labels
    // keep their text.
    if (!activity) return;
    if (gateScene) gateScene->SetActive(true);
    if (timer) timer->Init(activity->timer);
    if (tier) tier->text = std::to_string(activity->tier);
    // Stored before the completed check, so level() follows the activity in both states.
    m_level = activity->level;
    const bool completed = activity->vivadoviCompleted();
    // The two cameras switch on opposite values of one flag. Both are built with the same depth,
    // so depth alone would not choose between them.
    if (defaultCamera) defaultCamera->gameObject()->SetActive(!completed);
    if (completedCamera) completedCamera->gameObject()->SetActive(completed);
    if (description) description->gameObject()->SetActive(!completed);
    if (startButton) startButton->gameObject()->SetActive(!completed);
    if (rewardsList) rewardsList->gameObject()->SetActive(!completed);
    SetActive(rewardCaption, !completed);
    if (completed) {
        if (title) title->text = "VIVADOVI COMPLETED";
        // The gate count and the reward belong to a gate still to be cleared, so the completed
        // state ends here.
        return;
    }
    // The title counts from one and names the gate to play next: with 3 gates cleared out of 9 it
    // reads VIVADOVI 4/9.
    if (title)
        title->text = "VIVADOVI " + std::to_string(activity->completedLevels + 1) + "/" +
                      std::to_string(activity->maxLevels);
    if (rewardsList && m_level && m_level->reward) rewardsList->Init(*m_level->reward);
}

// Undoes what Init turned on. Both cameras, the lamps and the directional light are children of
// gateScene, so hiding it switches them all off together.
void NoRestScreen::Dispose() {
    if (rewardsList) rewardsList->Dispose();
    if (gateScene) gateScene->SetActive(false);
}

void NoRestScreen::StartMission() {
    if (VivadoviDailyActivity* activity = Activity()) activity->StartMission();
}

void NoRestScreen::ShowPerks() {
    Message(kPerksMessage);
}

// Swaps the main content for the popup and fills the list from the activity's used weapons. Both
// references are tested first, so the main content is not hidden when there is nothing to put in
// its place.
void NoRestScreen::ShowWeaponsPopup() {
    VivadoviDailyActivity* activity = Activity();
    if (!activity || !weaponList) return;
    SetActive(mainContent, false);
    SetActive(weaponsPopup, true);
    weaponList->gameObject()->SetActive(true);
    // A card chosen in an earlier opening belongs to an earlier filling of the list, so the
    // selection starts empty.
    m_selectedSlot = nullptr;
    // The callback captures this, so the screen must outlive the list's use of it.
    weaponList->Init(activity->usedWeapons, [this](WeaponCard* card) { OnWeaponSlotSelected(card); });
    weaponList->Sort();
}

// Keeps at most one card marked. The old card is unmarked before the new one is marked, so
// choosing the same card twice leaves it marked; a null card just clears the selection.
void NoRestScreen::OnWeaponSlotSelected(WeaponCard* card) {
    if (m_selectedSlot) m_selectedSlot->DeselectSlot();
    m_selectedSlot = card;
    if (card) card->SelectSlot();
}

// Runs its checks from the general to the particular: no used weapons and no chosen card each have
// their own message. The list changes only after the activity has accepted the weapon, so a
// refused restore keeps both the card and its selection.
void NoRestScreen::RestoreWeapon() {
    VivadoviDailyActivity* activity = Activity();
    if (!activity) return;
    if (activity->usedWeapons.empty()) {
        Message(kNothingToRestore);
        return;
    }
    if (!m_selectedSlot) {
        Message(kSelectToRestore);
        return;
    }
    if (!activity->RestoreWeapon(m_selectedSlot->weapon())) return;
    if (weaponList) {
        // Just the restored card leaves the list, which spares a new filling; the visuals and the
        // order are then brought up to date for the cards that remain.
        weaponList->Remove({m_selectedSlot.get()});
        weaponList->UpdateVisuals();
        weaponList->Sort();
    }
    // The card has left the list, so another press of RESTORE must ask for a new choice.
    m_selectedSlot = nullptr;
}

// Reverses ShowWeaponsPopup: the list is emptied and hidden, the selection dropped, and the main
// content comes back.
void NoRestScreen::CloseWeaponsPopup() {
    if (weaponList) {
        weaponList->Dispose();
        weaponList->gameObject()->SetActive(false);
    }
    m_selectedSlot = nullptr;
    SetActive(weaponsPopup, false);
    SetActive(mainContent, true);
}

namespace {

using namespace UIKit;
using namespace ActivityScreenFrame;

// The gate set lies far below the hub so no other camera sees it.
constexpr float kSetY = -400.0f;

// Position and rotation are applied as given, so the caller must already have included kSetY in
// the height. The dark clear colour fills whatever the set does not cover.
Camera* SetCamera(const std::string& name, Transform* parent, Vector3 position, Vector3 euler, float fov) {
    GameObject* go = GameObject::Create(name, parent);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.03f, 0.01f, 0.02f, 1);
    cam->fieldOfView = fov;
    cam->depth = 5;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
    return cam;
}

// The hellgate: a stone frame with a red field, braziers and a cleared beacon that the
// completed camera frames.
GameObject* BuildGateSet(NoRestScreen& screen) {
    // The root is given no position, so each part, lamp and camera below carries kSetY in its own
    // height. A part added without it would end up far above the set.
    GameObject* root = GameObject::Create("VivadoviGateSet");
    Transform* t = root->transform();
    const auto floor = Lit(Color(0.08f, 0.06f, 0.07f, 1));
    const auto stone = Lit(Color(0.26f, 0.22f, 0.22f, 1));
    const auto dark = Lit(Color(0.12f, 0.1f, 0.11f, 1));
    const auto field = Glow(Color(1.0f, 0.22f, 0.12f, 1));
    const auto ember = Glow(Color(1.0f, 0.55f, 0.15f, 1));
    const auto cleared = Glow(Color(0.3f, 1.0f, 0.45f, 1));
    Solid("Floor", t, Mesh::CreatePlane(), Vector3(0, kSetY, 8), Vector3(6, 1, 6), floor);
    // The pillars are 7 high and centred at 3.5, so they stand on the floor. Their inner faces lie
    // at 3.2 - 0.7 = 2.5 on both sides, which the field, 5 wide, fills exactly; its top at 6.8
    // meets the underside of the lintel, 7.4 - 0.6.
    Solid("PillarL", t, Mesh::CreateCube(), Vector3(-3.2f, kSetY + 3.5f, 12), Vector3(1.4f, 7, 1.4f), stone);
    Solid("PillarR", t, Mesh::CreateCube(), Vector3(3.2f, kSetY + 3.5f, 12), Vector3(1.4f, 7, 1.4f), stone);
    Solid("Lintel", t, Mesh::CreateCube(), Vector3(0, kSetY + 7.4f, 12), Vector3(8.4f, 1.2f, 1.6f), stone);
    Solid("Field", t, Mesh::CreateCube(), Vector3(0, kSetY + 3.4f, 12), Vector3(5, 6.8f, 0.15f), field);
    Solid("Step", t, Mesh::CreateCube(), Vector3(0, kSetY + 0.2f, 10.6f), Vector3(7, 0.4f, 1.6f), dark);
    // side takes the values -1 and 1, which places a brazier, its embers and a lamp at x = -5.6
    // and again at x = 5.6.
    for (int side = -1; side <= 1; side += 2) {
        const float x = float(side) * 5.6f;
        Solid("Brazier", t, Mesh::CreateCylinder(), Vector3(x, kSetY + 0.7f, 9), Vector3(0.8f, 0.7f, 0.8f),
              dark);
        Solid("Embers", t, Mesh::CreateSphere(), Vector3(x, kSetY + 1.5f, 9), Vector3(0.7f, 0.5f, 0.7f),
              ember);
        Lamp(t, Vector3(x, kSetY + 2.5f, 8.6f), Color(1, 0.45f, 0.2f, 1), 12, 2.2f);
    }
    Solid("BackWall", t, Mesh::CreateCube(), Vector3(0, kSetY + 5, 18), Vector3(40, 10, 0.5f), dark);
    Lamp(t, Vector3(0, kSetY + 3.5f, 10.5f), Color(1, 0.2f, 0.1f, 1), 14, 3.0f);
    // The cleared beacon off to the right: what the completed camera looks at.
    Solid("Plinth", t, Mesh::CreateCube(), Vector3(12, kSetY + 0.6f, 12), Vector3(2.4f, 1.2f, 2.4f), stone);
    Solid("Beacon", t, Mesh::CreateSphere(), Vector3(12, kSetY + 2.2f, 12), Vector3(1.4f, 1.4f, 1.4f),
          cleared);
    Lamp(t, Vector3(12, kSetY + 3, 10.5f), Color(0.3f, 1, 0.45f, 1), 12, 2.5f);
    // A directional light shines whatever its distance, so only its rotation is set, and the depth
    // of the set does not confine it. Being a child of the root, it goes out when the set is
    // hidden.
    GameObject* key = GameObject::Create("KeyLight", t);
    auto* sun = key->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = Color(0.5f, 0.4f, 0.5f, 1);
    sun->intensity = 0.5f;
    key->transform()->SetRotation(Quaternion::Euler(45, -20, 0));
    // The gate sits right of the info panel.
    screen.defaultCamera = SetCamera("DefaultCamera", t, Vector3(-4.5f, kSetY + 3.6f, -7), {0, 0, 0}, 50);
    screen.completedCamera = SetCamera("CompletedCamera", t, Vector3(8, kSetY + 3.5f, 3), {12, 12, 0}, 45);
    // The set stays off until Init turns it on, so its cameras and lights cost nothing before
    // that.
    root->SetActive(false);
    return root;
}

// Builds the restore popup and wires it to the screen. The mask, the scroll view and the
// WeaponsList share one object, so hiding weaponList's object hides the whole scrolling area,
// while weaponsPopup is the root around it.
void BuildRestorePopup(NoRestScreen& screen, Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("RestorePopup", parent, {1500, 880}, root);
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -50}, {1200, 56}), "RESTORE A USED WEAPON", 42, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Hint", t, At({0.5f, 1}, {0, -104}, {1300, 40}),
          "Weapons that won a gate today rest until midnight. Restore one for 29 crystals.", 26, Palette::Dim,
          TextAnchor::MiddleCenter);
    Image* view = Panel("Scroll", t, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-60, -300}},
                        Color(0.03f, 0.04f, 0.06f, 0.6f), false);
    // Clips cards that are scrolled out of the view; without it they would be drawn over the title
    // and the buttons.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(300, 400);
    grid->spacing = Vector2(20, 20);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Four cells of 300, three gaps of 20 and 16 of padding on both sides take 1292, which fits
    // the view's 1440 (the panel's 1500 less 60). A fifth column would not.
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = grid->padding.bottom = grid->padding.left = grid->padding.right = 16;
    // The content grows with its rows of cards, which gives the scroll view its range; the width
    // stays tied to the view by the anchors.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* list = view->gameObject()->AddComponent<WeaponsList>();
    WeaponCard* cardTemplate = BuildWeaponCard(content);
    // The template lives in the same grid as the real cards, so it is switched off to take up no
    // cell.
    cardTemplate->gameObject()->SetActive(false);
    list->weaponCard = cardTemplate;
    list->contentParent = content;
    list->cardFactory = [](Transform* at) { return BuildWeaponCard(at); };
    screen.weaponList = list;
    Counter(t, At({0, 0}, {190, 70}, {260, 72}), ItemType::crystals);
    // The price is plain text here and in the hint above, so both must change along with what the
    // activity charges.
    ButtonParts restore =
        MakeButton("Restore", t, At({0.5f, 0}, {170, 70}, {320, 84}), "RESTORE  29", Palette::Amber, 34);
    restore.label->color = Palette::Ink;
    restore.button->onClick.Add(&screen, &NoRestScreen::RestoreWeapon);
    ButtonParts close = MakeButton("Close", t, At({0.5f, 0}, {-170, 70}, {320, 84}), "CLOSE");
    close.button->onClick.Add(&screen, &NoRestScreen::CloseWeaponsPopup);
    root->SetActive(false);
    screen.weaponsPopup = root;
}

} // namespace

NoRestScreen* BuildNoRestScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    Text* titleText = nullptr;
    auto* screen =
        ActivityScreenFrame::Build<NoRestScreen>("NoRestScreen", screens, "VIVADOVI", rt, &titleText, 0.1f);
    screen->title = titleText;
    // The set has no parent and is not part of the canvas, so hiding the screen object does not
    // hide it; Init and Dispose switch it.
    screen->gateScene = BuildGateSet(*screen);

    RectTransform* main = Rect("MainContent", rt, Fill());
    // The info panel and the start button both sit under this object, so the popup can hide them
    // with one call.
    screen->mainContent = main->gameObject();
    Image* info = Panel("Info", main, {{0, 0}, {0, 1}, {0, 0.5f}, {24, -40}, {700, -200}}, Palette::Panel);
    info->raycastTarget = false;
    Transform* t = info->transform();
    Label("TierCaption", t, At({0, 1}, {150, -56}, {240, 40}), "TIER", 28, Palette::Dim);
    screen->tier = Label("Tier", t, At({0, 1}, {150, -110}, {240, 70}), "1", 64, Palette::Amber,
                         TextAnchor::MiddleLeft, FontStyle::Bold);
    Label("ResetCaption", t, At({1, 1}, {-180, -56}, {300, 40}), "RESETS IN", 28, Palette::Dim,
          TextAnchor::MiddleRight);
    Text* timerText = Label("Timer", t, At({1, 1}, {-180, -110}, {300, 60}), "", 40, Palette::Text,
                            TextAnchor::MiddleRight, FontStyle::Bold);
    auto* countdown = timerText->gameObject()->AddComponent<ZVTimerUI>();
    // The countdown writes into the label on its own object, which is empty until Init hands over
    // the activity's timer.
    countdown->text = timerText;
    screen->timer = countdown;
    Text* body = Label("Description", t, At({0.5f, 1}, {0, -260}, {620, 200}),
                       "Nine hellgates open every day. Each gate is a hidden run that grows longer and "
                       "harder; clear all nine to climb a tier. Gates reset at midnight (UTC).",
                       28, Palette::Text, TextAnchor::UpperLeft);
    // The text is far longer than the 620 of its box, so it has to wrap.
    body->horizontalOverflow = HorizontalWrapMode::Wrap;
    screen->description = body;
    screen->rewardCaption =
        Label("RewardCaption", t, At({0, 0}, {170, 420}, {300, 40}), "GATE REWARD", 28, Palette::Dim)
            ->gameObject();
    screen->rewardsList = BuildItemsList(t, At({0.5f, 0}, {0, 320}, {640, 150}));
    ButtonParts restore = MakeButton("RestoreWeapons", t, At({0.5f, 0}, {-160, 150}, {300, 76}),
                                     "RESTORE WEAPONS", Palette::Button, 24);
    restore.button->onClick.Add(screen, &NoRestScreen::ShowWeaponsPopup);
    ButtonParts perks =
        MakeButton("Perks", t, At({0.5f, 0}, {160, 150}, {300, 76}), "PERKS", Palette::Button, 24);
    perks.button->onClick.Add(screen, &NoRestScreen::ShowPerks);

    // Bottom, right of the middle (the info panel, 724 wide from the left, reaches past the middle
    // of a 4:3 screen), where the tutorial's pointer stands.
    ButtonParts start =
        MakeButton("Start", main, At({0.5f, 0}, {200, 200}, {420, 100}), "ENTER THE GATE", Palette::Amber, 38);
    start.label->color = Palette::Ink;
    start.button->onClick.Add(screen, &NoRestScreen::StartMission);
    screen->startButton = start.button;

    // Built after MainContent under the same parent, so the popup is drawn above it.
    BuildRestorePopup(*screen, rt);
    ui.vivadoviScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
