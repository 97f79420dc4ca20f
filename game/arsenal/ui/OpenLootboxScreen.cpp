/*
 * Runs the screen that opens a crate or offers weapons to choose from, and builds its UI and 3D
 * set. Show stores fresh settings, Init turns them into m_items, and Open starts the coroutine for
 * the mode, which is decided by whether m_crate is set. In crate mode the items are granted in
 * Init, before the reveal, and Next only displays them. In choice mode nothing is granted until
 * OnRewardSelected has set the index and Pick adds that item. The settings object carries the roll
 * across repeated visits.
 */
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/app/UI.h"
#include "game/arsenal/Lootbox.h"
#include "game/arsenal/LootboxSlot.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/arsenal/ui/LootboxItemUI.h"
#include "game/arsenal/ui/LootboxSlotUI.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/combat/camera/CameraController.h"
#include "game/content/CrateContent.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/RoomBuilder.h"
#include "game/content/WeaponContent.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/MainScreen.h"
#include "game/ui/Notification.h"
#include "game/ui/UIKit.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Grimward {

namespace {

// Null references are skipped, so Init and Dispose also work on a screen with parts left unbuilt.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
// Switches the component's whole game object, children included. A Ref<GameObject> argument still
// goes to the overload above, since a plain function wins over a template that matches equally
// well.
template <class T> void SetShown(const Ref<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

std::string Upper(std::string s) {
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// The returned pointer is borrowed from the profile and is null when there is no profile, so
// callers test it before each use.
ItemManager* Inventory() {
    return GameState::profile ? GameState::profile->inventory.get() : nullptr;
}

} // namespace

// A new settings object per call starts with rolled = false, which gives each shown crate its own
// roll. It is stored before the screen is shown, because Init reads it from m_settings.
void OpenLootboxScreen::Show(std::shared_ptr<const Lootbox> crate) {
    auto settings = std::make_shared<OpenLootboxScreenSettings>();
    settings->crate = std::move(crate);
    m_settings = settings;
    ShowThisScreen();
}

// Leaves crate null, which is what puts Init and Open into choice mode. The items are copied, so
// the caller's list need not outlive the call.
void OpenLootboxScreen::Show(const ItemsCollection& items) {
    auto settings = std::make_shared<OpenLootboxScreenSettings>();
    settings->items = items;
    m_settings = settings;
    ShowThisScreen();
}

// Gives null when there are no settings or they are of another type; Init then carries on with no
// crate and an empty item list.
OpenLootboxScreenSettings* OpenLootboxScreen::openSettings() const {
    return dynamic_cast<OpenLootboxScreenSettings*>(m_settings.get());
}

void OpenLootboxScreen::Init() {
    SetShown(scene, true);
    SetShown(openButton, true);
    SetShown(rewardSelection, false);
    if (camController) camController->StartDefaultLerp();
    // The marker, the texts and the pick button stay hidden until OnRewardSelected has a weapon to
    // describe.
    SetShown(selection, false);
    SetShown(weaponName, false);
    SetShown(weaponTags, false);
    // The slot text shares a row with its caption, so the parent row is switched to hide both
    // together.
    if (weaponSlotType && weaponSlotType->transform()->parent())
        weaponSlotType->transform()->parent()->gameObject()->SetActive(false);
    SetShown(weaponDescription, false);
    SetShown(pickButton, false);
    for (const auto& button : rewardButtons) SetShown(button, false);
    // Every visit starts from the closed crate.
    if (animator) animator->SetBool("Open", false);
    m_completed = false;
    m_count = 0;

    OpenLootboxScreenSettings* settings = openSettings();
    m_crate = settings ? settings->crate : nullptr;
    if (m_crate) {
        // Rolled and granted once per opening; a Back to the screen reveals the same roll.
        if (!settings->rolled) {
            // The act is forced into 0 to 7 for the roll: 9 becomes 7, -1 becomes 0, and a missing
            // profile counts as act 0.
            const int act = GameState::profile ? GameState::profile->currentAct : 0;
            settings->roll = m_crate->OpenLootbox(std::clamp(act, 0, 7));
            settings->rolled = true;
            // Grant and save both come before the first entry is revealed, so leaving in the
            // middle of the reveal does not cost the player the items.
            if (ItemManager* inventory = Inventory()) inventory->Add(settings->roll);
            GameState::SaveProfile();
        }
        m_items = settings->roll;
        LoadModel();
        return;
    }
    m_items = settings ? settings->items : ItemsCollection();
    for (size_t i = 0; i < rewardButtons.size(); ++i) {
        if (!rewardButtons[i] || i >= m_items.items.size()) continue;
        // The lambda keeps its own copy of the index, since i has moved on by the time a button is
        // pressed. It also keeps a raw pointer to the screen, so the buttons must not outlive it;
        // they are built beneath it.
        const int index = int(i);
        rewardButtons[i]->Init(m_items.items[i], [this, index] { OnRewardSelected(index); });
    }
}

void OpenLootboxScreen::LoadModel() {
    // Needs m_crate set, as it is read without a test; Init calls this in the crate branch only.
    // If the prefab or the parent is missing, no model appears, but the reveal still works because
    // Open tests the model's animator first.
    auto prefab = Resources::LoadPrefab("Lootboxes/" + m_crate->resourceName);
    if (!prefab || !lootboxParent) return;
    GameObject* model = Object::Instantiate(prefab, lootboxParent.get());
    if (!model) return;
    m_lootboxModel = model;
    m_lootBoxAnimator = model->GetComponentInChildren<Animator>(true);
    RenderPipeline::ForceFogRender = true;
}

// The button is hidden before anything else, so a second press cannot start a second coroutine.
// Screen and crate model are separate animators that both listen to a bool named "Open".
void OpenLootboxScreen::Open() {
    SetShown(openButton, false);
    if (animator) animator->SetBool("Open", true);
    if (m_lootBoxAnimator) m_lootBoxAnimator->SetBool("Open", true);
    StartCoroutine(m_crate ? RevealRoutine() : ChoiceRoutine());
}

// The content holds the full-screen tap button, so keeping it hidden during the delay also keeps
// taps from reaching Next too early. The Next call at the end shows the first entry without a tap.
Routine OpenLootboxScreen::RevealRoutine() {
    co_await Wait::Realtime(kRevealDelay);
    SetShown(lootboxContent, true);
    m_count = 0;
    m_completed = false;
    Next();
}

// Each call moves one stage on. With two items, the coroutine's call shows the first, one tap
// shows the second, the next tap shows the whole list, and the one after that goes Back. An empty
// roll goes straight to the list.
void OpenLootboxScreen::Next() {
    if (m_completed) {
        Back();
        return;
    }
    const int entries = int(m_items.items.size());
    if (m_count >= entries) {
        m_completed = true;
        SetShown(lootboxItem, false);
        if (itemsList) {
            itemsList->gameObject()->SetActive(true);
            itemsList->Init(m_items);
        }
        return;
    }
    if (lootboxItem) lootboxItem->Init(m_items.items[size_t(m_count)]);
    // m_count is both the number of entries already shown and the index of the next one.
    ++m_count;
}

// The panel must be shown first, since the buttons are its children and would stay invisible
// beneath an inactive parent. The waits add up, so the buttons appear 1.3, 1.5 and 1.7 seconds
// after Open.
Routine OpenLootboxScreen::ChoiceRoutine() {
    co_await Wait::Realtime(1.0f);
    SetShown(rewardSelection, true);
    co_await Wait::Realtime(0.3f);
    SetShown(rewardButtons[0], true);
    co_await Wait::Realtime(0.2f);
    SetShown(rewardButtons[1], true);
    co_await Wait::Realtime(0.2f);
    SetShown(rewardButtons[2], true);
}

// Can be called again for another button before Pick: it moves the marker, rewrites the texts and
// replaces the index, and grants nothing.
void OpenLootboxScreen::OnRewardSelected(int index) {
    if (index < 0 || size_t(index) >= m_items.items.size()) return;
    if (selection && rewardButtons[size_t(index)]) {
        selection->SetActive(true);
        // One marker serves the three buttons and is moved by making it a child of the chosen one.
        selection->transform()->SetParent(rewardButtons[size_t(index)]->transform(), false);
    }
    SetShown(weaponName, true);
    SetShown(weaponTags, true);
    if (weaponSlotType && weaponSlotType->transform()->parent())
        weaponSlotType->transform()->parent()->gameObject()->SetActive(true);
    SetShown(weaponDescription, true);
    SetShown(pickButton, true);
    if (auto proto = WeaponManager::GetWeaponProto(m_items.items[size_t(index)].itemType)) {
        if (weaponName) weaponName->text = Upper(proto->name);
        if (weaponTags) {
            std::vector<std::string> names;
            // Tags are enum values, so their names are collected first, then joined with commas
            // and upper-cased in one go.
            for (WeaponTag tag : proto->tags) names.emplace_back(EnumName(tag));
            weaponTags->text = Upper(ExtMethods::Flatten(names, ", "));
        }
        if (weaponSlotType) weaponSlotType->text = Upper(std::string(EnumName(proto->slotType)));
        if (weaponDescription) weaponDescription->text = proto->description;
    }
    m_itemSelected = index;
}

void OpenLootboxScreen::Pick() {
    // The cast turns a negative index into a huge number, so this one comparison rejects both ends
    // of the range and an empty list too.
    if (size_t(m_itemSelected) >= m_items.items.size()) return;
    // Adding a weapon-model item makes the weapon; a second add through the registry would double it.
    if (ItemManager* inventory = Inventory()) inventory->Add(m_items.items[size_t(m_itemSelected)]);
    // Saving follows the grant and precedes Back, so the choice is stored before the screen is
    // left.
    GameState::SaveProfile();
    Back();
}

// Takes down what the visit showed and created but leaves m_settings alone, which lets a later
// Init find the crate already rolled.
void OpenLootboxScreen::Dispose() {
    SetShown(rewardSelection, false);
    if (itemsList) {
        itemsList->Dispose();
        itemsList->gameObject()->SetActive(false);
    }
    SetShown(lootboxContent, false);
    // Choice mode has no model to remove. The animator belongs to the model, so both references
    // are cleared together and neither points at a destroyed object.
    if (m_lootboxModel) {
        Object::Destroy(m_lootboxModel.get());
        m_lootboxModel = nullptr;
        m_lootBoxAnimator = nullptr;
        RenderPipeline::ForceFogRender = true;
    }
    Resources::UnloadUnusedAssets();
    SetShown(scene, false);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

namespace {

// Far from the hub and every other set, so no other camera or light meets it.
const Vector3 kSetOrigin(0, -60, 700);

// The crate's stage: a deck with a lit pedestal, the camera gliding in from further back.
void BuildOpeningSet(OpenLootboxScreen& screen) {
    GameObject* root = GameObject::Create("CrateOpeningSet");
    // The parts below are placed relative to this root, so changing kSetOrigin moves the whole
    // stage, camera and lights included.
    root->transform()->SetPosition(kSetOrigin);
    Transform* set = root->transform();
    const auto deck = WeaponContent::Solid(Color(0.06f, 0.07f, 0.09f, 1));
    const auto steel = WeaponContent::Solid(Color(0.15f, 0.18f, 0.22f, 1));
    RoomBuilder::Decor("Floor", set, {0, -0.05f, 0}, {10, 0.1f, 10}, deck);
    RoomBuilder::Decor("BackWall", set, {0, 1.5f, 2.2f}, {8, 3.2f, 0.1f}, steel);
    // The strips are mirrored at either side of the wall. The wall's front face is at z = 2.2 -
    // 0.05 = 2.15, and a strip 0.02 deep centred on 2.14 ends exactly there, so it sits on the
    // face and is not buried in it.
    for (float x : {-1.6f, 1.6f})
        RoomBuilder::Decor("Strip", set, {x, 1.2f, 2.14f}, {0.06f, 2.2f, 0.02f},
                           WeaponContent::Glow(Color(0.12f, 0.4f, 0.48f, 1)));
    RoomBuilder::Decor("Pedestal", set, {0, 0.06f, 0}, {1.1f, 0.12f, 1.1f}, steel, true);
    RoomBuilder::Decor("PedestalRim", set, {0, 0.125f, 0}, {1.14f, 0.012f, 1.14f},
                       WeaponContent::Glow(Color(0.2f, 0.6f, 0.7f, 1)), true);
    GameObject* parent = GameObject::Create("LootboxParent", set);
    // The crate stands just over the pedestal, whose top is at 0.06 + 0.06 = 0.12, and level with
    // the glowing rim. LoadModel instantiates the model beneath this object, so it takes over the
    // position and the slight turn.
    parent->transform()->SetLocalPosition({0, 0.13f, 0});
    parent->transform()->SetLocalRotation(Quaternion::Euler(0, -18, 0));
    screen.lootboxParent = parent->transform();

    Transform* from = RoomBuilder::Pose("CameraStart", set, {0, 1.25f, -2.6f}, {0, 0.3f, 0});
    Transform* target = RoomBuilder::Pose("CameraDefault", set, {0, 0.95f, -1.55f}, {0, 0.32f, 0});
    GameObject* camGo = GameObject::Create("OpeningCamera", set);
    // The camera is created at its resting pose. The controller gets that pose and the one further
    // back, and Init starts the glide.
    camGo->transform()->SetPositionAndRotation(target->position(), target->rotation());
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.012f, 0.016f, 0.024f, 1);
    cam->nearClipPlane = 0.05f;
    // A range of 30 covers the 10-unit stage and keeps the distant hub out of the picture.
    cam->farClipPlane = 30;
    cam->fieldOfView = 45;
    auto* ctrl = camGo->AddComponent<CameraController>();
    ctrl->GyroscopeEnabled = false;
    ctrl->fromTransform = from;
    ctrl->defaultTarget = target;
    ctrl->defaultSpeed = 1.5f;
    screen.camController = ctrl;

    RoomBuilder::AimedLight("KeyLight", set, LightType::Spot, {0.4f, 2.2f, -1.2f}, {0, 0.2f, 0},
                            Color(1, 0.9f, 0.75f, 1), 2.2f, 5, 45);
    RoomBuilder::AimedLight("FillLight", set, LightType::Point, {-1.2f, 0.8f, -0.8f}, {0, 0, 0},
                            Color(0.35f, 0.55f, 0.75f, 1), 1.2f, 3.5f);
    RoomBuilder::AimedLight("RimLight", set, LightType::Point, {0.8f, 0.9f, 1.2f}, {0, 0, 0},
                            Color(0.3f, 0.8f, 0.95f, 1), 1.4f, 3);
    screen.scene = root;
    // The set stays inactive between visits, so its camera and lights work only from Init to
    // Dispose.
    root->SetActive(false);
}

void BuildRewardSelection(OpenLootboxScreen& screen, RectTransform* rt) {
    Image* panel = Panel("RewardSelection", rt, At({0.5f, 0.5f}, {0, -120}, {1200, 560}), Palette::Panel);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -44}, {1100, 52}), "CHOOSE ONE WEAPON", 36,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    // The choices stand at x = -260, 0 and 260. The loop fills the fixed array of three, which
    // ChoiceRoutine and OnRewardSelected index in the same order.
    for (int i = 0; i < 3; ++i) {
        ItemUI* choice = BuildItemView(panel->transform(), "Choice" + std::to_string(i), true);
        RT(choice)->SetAnchoredPosition({-260 + 260 * float(i), 90});
        RT(choice)->SetSizeDelta({170, 190});
        choice->gameObject()->SetActive(false);
        screen.rewardButtons[size_t(i)] = choice;
    }
    Image* mark = Panel("Selection", panel->transform(), Fill(-8), Color(1, 0.72f, 0.2f, 0.45f), false);
    // The marker ends up on top of the chosen button, where it would otherwise catch the presses
    // meant for it.
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    screen.selection = mark->gameObject();
    Transform* p = panel->transform();
    screen.weaponName = Label("WeaponName", p, At({0.5f, 0.5f}, {-120, -60}, {700, 46}), "", 34,
                              Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    screen.weaponTags =
        Label("WeaponTags", p, At({0.5f, 0.5f}, {-120, -104}, {700, 34}), "", 22, Palette::Dim);
    // The slot text must remain a direct child of this row, because the screen shows and hides the
    // row through the text's parent.
    RectTransform* slotRow = Rect("SlotRow", p, At({0.5f, 0.5f}, {-120, -142}, {700, 34}));
    Label("Caption", slotRow, At({0, 0.5f}, {60, 0}, {120, 34}), "SLOT", 22, Palette::Dim);
    screen.weaponSlotType = Label("WeaponSlotType", slotRow, At({0, 0.5f}, {300, 0}, {360, 34}), "", 24,
                                  Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);
    screen.weaponDescription = Label("WeaponDescription", p, At({0.5f, 0.5f}, {-120, -204}, {700, 80}), "",
                                     22, Palette::Text, TextAnchor::UpperLeft);
    // Long descriptions break into lines within the 700-unit width.
    screen.weaponDescription->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts pick = MakeButton("Pick", p, At({1, 0}, {-170, 70}, {260, 84}), "PICK", Palette::CallToAction, 34);
    pick.button->onClick.Add(&screen, &OpenLootboxScreen::Pick);
    screen.pickButton = pick.image->gameObject();
    panel->gameObject()->SetActive(false);
    screen.rewardSelection = panel->gameObject();
}

void AddMergeBadge(MainScreen& hub) {
    // A hub without a merge button gets no badge, and hub.mergeNotification is left as it was.
    if (!hub.mergeButton) return;
    GameObject* dot = Icon(hub.mergeButton->transform(), At({1, 1}, {-8, -8}, {22, 22}),
                           Resources::Load<Sprite>(PlaceholderSprites::kCircle))
                          ->gameObject();
    // The dot overlaps the button's corner, so it must let presses through to it.
    dot->GetComponent<Image>()->color = Color(1, 0.3f, 0.25f, 1);
    dot->GetComponent<Image>()->raycastTarget = false;
    auto* badge = hub.mergeButton->gameObject()->AddComponent<Notification>();
    badge->notification = dot;
    // Read from the arsenal, so the badge needs no merge screen built.
    badge->condition = &MergeScreen::HasCraftable;
    // The dot starts hidden; the Notification component holds both the dot and the condition for
    // showing it.
    dot->SetActive(false);
    hub.mergeNotification = badge;
}

} // namespace

OpenLootboxScreen* BuildOpenLootboxScreen(Transform* screens, UI& ui) {
    CrateContent::Register();
    RectTransform* rt = Rect("OpenLootboxScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<OpenLootboxScreen>();
    // The set is a root object of its own, outside the UI tree, so hiding the screen does not hide
    // it. That is why Init and Dispose switch screen.scene separately.
    BuildOpeningSet(*screen);

    // The flare behind the revealed entries and the open hint: the screen's animator drives both.
    RectTransform* flareRt = Rect("Flare", rt, At({0.5f, 0.5f}, {0, -120}, {760, 760}));
    auto* flare = flareRt->gameObject()->AddComponent<Image>();
    flare->sprite = Resources::Load<Sprite>(PlaceholderSprites::kCircle);
    flare->color = Color(1, 0.8f, 0.45f, 0.14f);
    flare->raycastTarget = false;
    // At a hundredth of its size the flare is practically invisible until the animator enlarges
    // it.
    flare->transform()->SetLocalScale(Vector3(0.01f, 0.01f, 1));
    Text* hint = Label("Hint", rt, At({0.5f, 0}, {0, 300}, {900, 50}), "A CRATE HAS ARRIVED", 34,
                       Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    hint->raycastTarget = false;
    auto* animator = rt->gameObject()->AddComponent<Animator>();
    // The controller loaded here has to define the bool "Open", which Init clears and Open sets.
    animator->SetRuntimeAnimatorController(
        AnimatorController::LoadFile(Resources::FindFile("Animators/OpenLootboxScreen", {".json"})));
    screen->animator = animator;

    ButtonParts open =
        MakeButton("Open", rt, At({0.5f, 0}, {0, 170}, {420, 110}), "OPEN", Palette::CallToAction, 44);
    open.button->onClick.Add(screen, &OpenLootboxScreen::Open);
    screen->openButton = open.image->gameObject();

    // The revealed entries: every tap anywhere moves on.
    RectTransform* content = Rect("LootboxContent", rt, Fill());
    // The content has no picture of its own, so this component is what lets its whole area receive
    // presses for the button added next.
    content->gameObject()->AddComponent<RaycastTarget>();
    auto* next = content->gameObject()->AddComponent<Button>();
    // There is no graphic here whose colour could react to a press.
    next->transition = Selectable::Transition::None;
    next->onClick.Add(screen, &OpenLootboxScreen::Next);
    screen->lootboxItem = BuildLootboxItemUI(content);
    ItemsListUI* list = BuildItemsList(content, At({0.5f, 0.5f}, {0, -150}, {1700, 170}));
    list->animatedAppearence = true;
    list->gameObject()->SetActive(false);
    screen->itemsList = list;
    Label("TapHint", content, At({0.5f, 0}, {0, 70}, {800, 44}), "TAP TO CONTINUE", 28, Palette::Dim,
          TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    content->gameObject()->SetActive(false);
    screen->lootboxContent = content->gameObject();

    BuildRewardSelection(*screen, rt);

    // Added after the content, so it lies above the full-screen tap area and a press on it does
    // not count as a tap to continue.
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    // Back is a ScreenBase method, and the cast makes the object pointer match the type of the
    // method pointer.
    back.button->onClick.Add(static_cast<ScreenBase*>(screen), &ScreenBase::Back);
    screen->backButton = back.button;

    ui.openLootboxScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

void BuildCrateScreens(Transform* screens, Transform* popups, UI& ui, MainScreen* hub) {
    BuildOpenLootboxScreen(screens, ui);
    BuildLootboxInfoUI(popups, ui);
    // The hub is optional: with null, the screen, the popup and the opening callback are still set
    // up.
    if (hub) BuildHubCrateSlots(*hub);
    ConnectCrateOpening();
}

void BuildHubCrateSlots(MainScreen& hub) {
    BuildHubLootboxSlots(hub);
    AddMergeBadge(hub);
}

// The callback captures nothing and looks up UI::OpenLootbox when a crate is opened, so it may be
// connected before the screen exists. A missing screen or a null crate makes the call do nothing.
void ConnectCrateOpening() {
    // The slots open their crates through the opening screen.
    LootboxSlot::showOpeningScreen = [](std::shared_ptr<const Lootbox> crate) {
        if (UI::OpenLootbox && crate) UI::OpenLootbox->Show(std::move(crate));
    };
}

} // namespace Grimward
