/*
 * Builds the crate interface in code: the opening screen with its own 3D stage, the crate info
 * popup and, when a hub is given, its row of crate slots and the merge badge. BuildCrateScreens at
 * the end runs the builders, which create widgets and store references in the screen or view that
 * drives them. The opening screen and the popup are registered in UI and left inactive. A hook on
 * LootboxSlot then leads from a crate to the opening screen. The badge takes its notifier from
 * ui.mergeScreen during the build, so that reference has to be set beforehand.
 */
#include "game/arsenal/ui/CrateScreensBuilder.h"
#include "game/arsenal/LootboxSlot.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/arsenal/ui/ArsenalScreensBuilder.h"
#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/arsenal/ui/LootboxItemUI.h"
#include "game/arsenal/ui/LootboxSlotUI.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/combat/camera/CameraController.h"
#include "game/content/CrateContent.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/RoomBuilder.h"
#include "game/content/WeaponContent.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/render/VisualEffects.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/MainScreen.h"
#include "game/ui/Notification.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

namespace {

using namespace UIKit;

// Far from the hub and every other set, so no other camera or light meets it.
const Vector3 kSetOrigin(0, -60, 700);

// Shows the slot row while a slot holds a crate; checks every real second.
class LootboxSlotsPanel : public Behaviour {
public:
    // Kept apart from the panel's own object, so hiding the row leaves the panel active and its
    // watch running.
    Ref<GameObject> row;

    // Without a profile or its crate data the row counts as empty and is hidden. One slot with a
    // crate is enough to show the whole row, empty slots included.
    void Check() {
        const auto& profile = GameState::profile;
        bool any = false;
        if (profile && profile->lootboxes)
            for (const auto& slot : profile->lootboxes->lootboxSlots) any = any || (slot && slot->lootbox);
        // The row is switched only when its state differs. The null test matters because the panel
        // is added before its row is built, so a check may run with nothing to show yet.
        if (row && row->activeSelf() != any) row->SetActive(any);
    }

protected:
    // The immediate check gives the row its right state at once instead of after the first wait.
    void OnEnable() override {
        Check();
        StartCoroutine(Watch());
    }

private:
    Routine Watch() {
        for (;;) {
            // Waits before checking, since OnEnable has just done the first check.
            co_await Wait::Realtime(1.0f);
            Check();
        }
    }
};

// The crate's stage: a deck with a lit pedestal, the camera gliding in from further back.
void BuildOpeningSet(OpenLootboxScreen& screen) {
    // The stage is a scene object of its own, not a child of the screen's rect, so activating the
    // screen does not activate the stage. The handle for that is screen.scene, set at the end.
    GameObject* root = GameObject::Create("CrateOpeningSet");
    root->transform()->SetPosition(kSetOrigin);
    Transform* set = root->transform();
    const auto deck = WeaponContent::Solid(Color(0.06f, 0.07f, 0.09f, 1));
    const auto steel = WeaponContent::Solid(Color(0.15f, 0.18f, 0.22f, 1));
    RoomBuilder::Decor("Floor", set, {0, -0.05f, 0}, {10, 0.1f, 10}, deck);
    RoomBuilder::Decor("BackWall", set, {0, 1.5f, 2.2f}, {8, 3.2f, 0.1f}, steel);
    // The strips lie against the wall: the wall is centred at z 2.2 and 0.1 thick, so its front is
    // at 2.15, and a strip centred at 2.14 with a depth of 0.02 reaches from 2.13 to 2.15.
    for (float x : {-1.6f, 1.6f})
        RoomBuilder::Decor("Strip", set, {x, 1.2f, 2.14f}, {0.06f, 2.2f, 0.02f},
                           WeaponContent::Glow(Color(0.12f, 0.4f, 0.48f, 1)));
    RoomBuilder::Decor("Pedestal", set, {0, 0.06f, 0}, {1.1f, 0.12f, 1.1f}, steel, true);
    RoomBuilder::Decor("PedestalRim", set, {0, 0.125f, 0}, {1.14f, 0.012f, 1.14f},
                       WeaponContent::Glow(Color(0.2f, 0.6f, 0.7f, 1)), true);
    GameObject* parent = GameObject::Create("LootboxParent", set);
    // This height rests the crate on the pedestal: the rim is centred at 0.125 and 0.012 thick, so
    // its top is at 0.131. Changing the pedestal means moving this parent too.
    parent->transform()->SetLocalPosition({0, 0.13f, 0});
    parent->transform()->SetLocalRotation(Quaternion::Euler(0, -18, 0));
    screen.lootboxParent = parent->transform();

    Transform* from = RoomBuilder::Pose("CameraStart", set, {0, 1.25f, -2.6f}, {0, 0.3f, 0});
    Transform* target = RoomBuilder::Pose("CameraDefault", set, {0, 0.95f, -1.55f}, {0, 0.32f, 0});
    GameObject* camGo = GameObject::Create("OpeningCamera", set);
    // The camera begins at the default pose, so the crate is framed even if no move from
    // CameraStart has been played.
    camGo->transform()->SetPositionAndRotation(target->position(), target->rotation());
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.012f, 0.016f, 0.024f, 1);
    cam->nearClipPlane = 0.05f;
    // The stage is shallow: from the default pose at z -1.55 the wall at 2.2 is 3.75 units away,
    // well within the far plane, which also cuts off whatever lies much further out.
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
    // Switching off the root also switches off the camera and the lights under it, so the stage
    // neither renders nor lights anything until screen.scene is activated.
    root->SetActive(false);
}

// Stacks an item view, a weapon card and a flash in one rect and hands all three to the
// LootboxItemUI. The card and the entry as a whole start inactive, whereas the item view is left
// on inside the entry.
LootboxItemUI* BuildRevealedEntry(Transform* parent) {
    RectTransform* rt = Rect("LootboxItem", parent, At({0.5f, 0.5f}, {0, -90}, {440, 560}));
    auto* entry = rt->gameObject()->AddComponent<LootboxItemUI>();
    // Taps go through to the content behind, which moves on.
    rt->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;

    // The item: a big icon with its amount under it; for a weapon the card takes the icon's place.
    ItemUI* view = BuildItemView(rt, "Item");
    // Anchors in opposite corners with a zero size delta make the view as large as the entry, so
    // the icon and amount below are laid out against the full 440 by 560 rect.
    RT(view)->SetAnchorMin({0, 0});
    RT(view)->SetAnchorMax({1, 1});
    RT(view)->SetSizeDelta({0, 0});
    // The view's background is made transparent rather than removed or deactivated, because the
    // icon and amount belong to the same view and must stay visible.
    view->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    if (Graphic* plate = Body(view->GetComponent<Image>())) plate->color = Color(0, 0, 0, 0);
    RT(view->image.get())->SetAnchorMin({0.5f, 0.5f});
    RT(view->image.get())->SetAnchorMax({0.5f, 0.5f});
    RT(view->image.get())->SetSizeDelta({240, 240});
    RT(view->image.get())->SetAnchoredPosition({0, 40});
    RT(view->amount.get())->SetAnchorMin({0.5f, 0});
    RT(view->amount.get())->SetAnchorMax({0.5f, 0});
    RT(view->amount.get())->SetSizeDelta({400, 64});
    RT(view->amount.get())->SetAnchoredPosition({0, 36});
    // Both sizes are raised together: with best fit on, the maximum limits the text, and with it
    // off, fontSize decides. Changing one alone could leave the amount at another size.
    view->amount->resizeTextMaxSize = 52;
    view->amount->fontSize = 52;
    view->amount->color = Palette::Amber;
    view->amountPrefix = "x";
    // The view serves as a display here, so its own button is off; the weapon card's button is
    // turned off below for the same reason.
    view->button->SetInteractable(false);
    entry->itemUI = view;
    WeaponCard* card = BuildWeaponCard(rt);
    RT(card)->SetAnchoredPosition({0, 40});
    card->GetComponent<Button>()->SetInteractable(false);
    card->gameObject()->SetActive(false);
    entry->weaponCard = card;

    // A warm flash over the entry each time one is shown.
    Image* flashPlate =
        Panel("Flash", rt, At({0.5f, 0.5f}, {0, 40}, {330, 430}), Color(1, 0.92f, 0.7f, 0.85f), false);
    flashPlate->raycastTarget = false;
    auto* group = flashPlate->gameObject()->AddComponent<CanvasGroup>();
    // Starts transparent, and with flashOnEnable off, activating the entry does not play the flash
    // by itself; it has to be started through entry->flash.
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* flash = flashPlate->gameObject()->AddComponent<EnabledFlash>();
    flash->cg = group;
    flash->flashOnEnable = false;
    flash->duration = 0.45f;
    flash->scaleDelta = 0.01f;
    entry->flash = flash;
    rt->gameObject()->SetActive(false);
    return entry;
}

// Builds the panel for choosing one of three weapons and stores its parts in the screen: the
// choices, the highlight, the detail labels and the pick button. The texts are created empty, and
// the screen has to fill them.
void BuildRewardSelection(OpenLootboxScreen& screen, RectTransform* rt) {
    Image* panel = Panel("RewardSelection", rt, At({0.5f, 0.5f}, {0, -120}, {1200, 560}), Palette::Panel);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -44}, {1100, 52}), "CHOOSE ONE WEAPON", 36,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    // The choices sit at x -260, 0 and 260; at 170 wide that leaves gaps of 90. The count must
    // agree with the size of rewardButtons, which is indexed here without a check.
    for (int i = 0; i < 3; ++i) {
        ItemUI* choice = BuildItemView(panel->transform(), "Choice" + std::to_string(i), true);
        RT(choice)->SetAnchoredPosition({-260 + 260 * float(i), 90});
        RT(choice)->SetSizeDelta({170, 190});
        choice->gameObject()->SetActive(false);
        screen.rewardButtons[size_t(i)] = choice;
    }
    // One highlight is shared by the choices. It is a later sibling, so it would draw over them,
    // and as a raycast target it would take their taps. The negative fill lets it reach 8 units
    // past its parent on each side.
    Image* mark = Panel("Selection", panel->transform(), Fill(-8), Color(1, 0.72f, 0.2f, 0.45f), false);
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    screen.selection = mark->gameObject();
    Transform* p = panel->transform();
    screen.weaponName = Label("WeaponName", p, At({0.5f, 0.5f}, {-120, -60}, {700, 46}), "", 34,
                              Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    screen.weaponTags =
        Label("WeaponTags", p, At({0.5f, 0.5f}, {-120, -104}, {700, 34}), "", 22, Palette::Dim);
    RectTransform* slotRow = Rect("SlotRow", p, At({0.5f, 0.5f}, {-120, -142}, {700, 34}));
    Label("Caption", slotRow, At({0, 0.5f}, {60, 0}, {120, 34}), "SLOT", 22, Palette::Dim);
    screen.weaponSlotType = Label("WeaponSlotType", slotRow, At({0, 0.5f}, {300, 0}, {360, 34}), "", 24,
                                  Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);
    screen.weaponDescription = Label("WeaponDescription", p, At({0.5f, 0.5f}, {-120, -204}, {700, 80}), "",
                                     22, Palette::Text, TextAnchor::UpperLeft);
    // Without wrapping, a long description would run on past its 700 unit box instead of
    // continuing on the next line.
    screen.weaponDescription->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts pick = MakeButton("Pick", p, At({1, 0}, {-170, 70}, {260, 84}), "PICK", Palette::CallToAction, 34);
    pick.button->onClick.Add(&screen, &OpenLootboxScreen::Pick);
    screen.pickButton = pick.image->gameObject();
    panel->gameObject()->SetActive(false);
    screen.rewardSelection = panel->gameObject();
}

// Builds the screen from back to front, since later siblings draw over earlier ones and are hit
// first: flare and hint, the open button, the revealed content, the weapon choice and finally the
// back button.
OpenLootboxScreen* BuildOpenLootbox(Transform* screens, UI& ui) {
    CrateContent::Register();
    RectTransform* rt = Rect("OpenLootboxScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<OpenLootboxScreen>();
    BuildOpeningSet(*screen);

    // The flare behind the revealed entries and the open hint: the screen's animator drives both.
    RectTransform* flareRt = Rect("Flare", rt, At({0.5f, 0.5f}, {0, -120}, {760, 760}));
    auto* flare = flareRt->gameObject()->AddComponent<Image>();
    flare->sprite = Resources::Load<Sprite>(PlaceholderSprites::kCircle);
    flare->color = Color(1, 0.8f, 0.45f, 0.14f);
    flare->raycastTarget = false;
    // At a hundredth of its size the 760 unit flare measures 7.6 units, so it is all but gone
    // until the animator scales it up. The z scale stays at 1.
    flare->transform()->SetLocalScale(Vector3(0.01f, 0.01f, 1));
    Text* hint = Label("Hint", rt, At({0.5f, 0}, {0, 300}, {900, 50}), "A CRATE HAS ARRIVED", 34,
                       Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    hint->raycastTarget = false;
    // The animator sits on the screen's root, which has both Flare and Hint below it. Its
    // controller is read from a JSON file, looked up by a name without the extension.
    auto* animator = rt->gameObject()->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(
        AnimatorController::LoadFile(Resources::FindFile("Animators/OpenLootboxScreen", {".json"})));
    screen->animator = animator;

    ButtonParts open = MakeButton("Open", rt, At({0.5f, 0}, {0, 170}, {420, 110}), "OPEN", Palette::CallToAction, 44);
    open.button->onClick.Add(screen, &OpenLootboxScreen::Open);
    screen->openButton = open.image->gameObject();

    // The revealed entries: every tap anywhere moves on.
    RectTransform* content = Rect("LootboxContent", rt, Fill());
    // A bare rect has no graphic to hit, so this component gives the full-screen button a surface
    // for taps. For the same reason the transition is None: there is nothing to tint.
    content->gameObject()->AddComponent<RaycastTarget>();
    auto* next = content->gameObject()->AddComponent<Button>();
    next->transition = Selectable::Transition::None;
    next->onClick.Add(screen, &OpenLootboxScreen::Next);
    screen->lootboxItem = BuildRevealedEntry(content);
    ItemsListUI* list = BuildItemsList(content, At({0.5f, 0.5f}, {0, -150}, {1700, 170}));
    list->animatedAppearence = true;
    list->gameObject()->SetActive(false);
    screen->itemsList = list;
    Label("TapHint", content, At({0.5f, 0}, {0, 70}, {800, 44}), "TAP TO CONTINUE", 28, Palette::Dim,
          TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    content->gameObject()->SetActive(false);
    screen->lootboxContent = content->gameObject();

    // Has to come after the content: both lie under the same rect, and the full-screen Next button
    // would otherwise cover the choices and take their taps.
    BuildRewardSelection(*screen, rt);

    // Added last so that it stays on top and can be tapped while the full-screen content is
    // showing.
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    // The cast makes the receiver's type match the member pointer, because Back belongs to
    // ScreenBase. The popup's close button below does the same with PopupBase.
    back.button->onClick.Add(static_cast<ScreenBase*>(screen), &ScreenBase::Back);
    screen->backButton = back.button;

    ui.openLootboxScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

// Modal returns the inner panel and hands back the popup's root through its last argument. The
// component goes on the root, which is also the object that is deactivated, while the widgets go
// on the panel.
LootboxInfoUI* BuildLootboxInfo(Transform* popups, UI& ui) {
    GameObject* root = nullptr;
    Image* panel = Modal("LootboxInfoPopup", popups, {1100, 640}, root);
    auto* popup = root->AddComponent<LootboxInfoUI>();
    Transform* p = panel->transform();
    popup->lootboxTitle = Label("Title", p, At({0.5f, 1}, {120, -56}, {760, 56}), "", 42, Palette::Accent,
                                TextAnchor::MiddleLeft, FontStyle::Bold);
    popup->lootboxSubtitle =
        Label("Subtitle", p, At({0.5f, 1}, {120, -104}, {760, 36}), "", 24, Palette::Dim);
    popup->lootboxImage = Icon(p, At({0, 1}, {170, -200}, {240, 240}), nullptr);

    // Contents: cards on the left, the better cards beside them, the credits range under both.
    popup->content1 = Label("Content1", p, At({0.5f, 0.5f}, {-20, 90}, {220, 80}), "Weapon\ncards", 28,
                            Palette::Text, TextAnchor::UpperLeft);
    // A caption and its values are separate labels with equal height, vertical centre, font size
    // and top alignment, so their lines stay level. A change to one of the pair has to be made to
    // the other.
    popup->values1 = Label("Values1", p, At({0.5f, 0.5f}, {130, 90}, {100, 80}), "", 28, Palette::Amber,
                           TextAnchor::UpperLeft, FontStyle::Bold);
    popup->content2 = Label("Content2", p, At({0.5f, 0.5f}, {260, 90}, {180, 110}), "", 28, Palette::Text,
                            TextAnchor::UpperLeft);
    popup->values2 = Label("Values2", p, At({0.5f, 0.5f}, {410, 90}, {100, 110}), "", 28, Palette::Amber,
                           TextAnchor::UpperLeft, FontStyle::Bold);
    ItemUI* credits = BuildItemView(p, "Credits");
    RT(credits)->SetAnchoredPosition({-330, -110});
    credits->SetSprite(ItemType::credits);
    credits->button->SetInteractable(false);
    popup->creditsValue = credits;

    Image* timerPanel = Panel("TimerPanel", p, At({0.5f, 0.5f}, {180, -90}, {520, 80}), Palette::Panel);
    Label("Caption", timerPanel->transform(), At({0, 0.5f}, {110, 0}, {200, 40}), "UNLOCK TIME", 22,
          Palette::Dim);
    popup->timer = Label("Timer", timerPanel->transform(), At({1, 0.5f}, {-150, 0}, {260, 44}), "", 30,
                         Palette::Text, TextAnchor::MiddleRight, FontStyle::Bold);
    // Anchored to the left edge with x -24, the 30 unit spinner stands just outside the timer
    // panel. It is still a child of the panel, so it disappears along with it.
    Image* spinner = Icon(timerPanel->transform(), At({0, 0.5f}, {-24, 0}, {30, 30}),
                          Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    spinner->color = Palette::Accent;
    spinner->gameObject()->AddComponent<Rotate>()->speed = Vector3(0, 0, -180);
    popup->loadingAnimation = spinner->gameObject();
    popup->timerPanel = timerPanel->gameObject();
    // Has the same position and size as TimerPanel, so the two are alternatives. This one starts
    // hidden, and code that shows it must hide the timer, or they overlap.
    Image* another = Panel("AnotherUnlock", p, At({0.5f, 0.5f}, {180, -90}, {520, 80}), Palette::Panel);
    Label("Text", another->transform(), Fill(12), "Another crate is unlocking", 26, Palette::Amber,
          TextAnchor::MiddleCenter);
    popup->anotherUnlockPanel = another->gameObject();
    another->gameObject()->SetActive(false);

    ButtonParts action = MakeButton("Action", p, At({0.5f, 0}, {0, 80}, {460, 96}), "", Palette::CallToAction, 34);
    action.button->onClick.Add(popup, &LootboxInfoUI::OnTap);
    popup->buttonText = action.label;
    // Shifts the caption left to leave room for the price, which is anchored to the button's right
    // edge.
    RT(action.label)->SetAnchoredPosition({-60, 0});
    ItemUI* cost = BuildItemView(action.image->transform(), "Cost");
    cost->isPrice = true;
    RT(cost)->SetAnchorMin({1, 0.5f});
    RT(cost)->SetAnchorMax({1, 0.5f});
    RT(cost)->SetAnchoredPosition({-80, 0});
    RT(cost)->SetSizeDelta({110, 84});
    RT(cost->image.get())->SetSizeDelta({40, 40});
    RT(cost->image.get())->SetAnchoredPosition({0, -24});
    // The price is only a picture on the action button: with its own button off and its background
    // out of raycasts, a tap there is meant for Action.
    cost->button->SetInteractable(false);
    cost->GetComponent<Image>()->raycastTarget = false;
    popup->forceOpenCost = cost;

    ButtonParts close = MakeButton("X", p, At({1, 1}, {-50, -50}, {64, 64}), "X");
    close.button->onClick.Add(static_cast<PopupBase*>(popup), &PopupBase::Close);
    ui.lootboxInfoPopup = popup;
    root->SetActive(false);
    return popup;
}

// Builds one crate slot with the widgets for its different states stacked in the same rect. Only
// the flash is switched off here, so LootboxSlotUI has to decide which of the others are visible.
LootboxSlotUI* BuildSlotView(Transform* row, int id, float x) {
    RectTransform* rt = Rect("LootboxSlot" + std::to_string(id), row, At({0.5f, 0.5f}, {x, 0}, {220, 250}));
    auto* view = rt->gameObject()->AddComponent<LootboxSlotUI>();
    view->slotID = id;
    // The state colours are set before the background is built, because the background takes
    // defaultColor as its first colour.
    view->emptyColor = Color(0.08f, 0.1f, 0.13f, 0.7f);
    view->defaultColor = Color(0.12f, 0.17f, 0.22f, 1);
    view->unlockingColor = Color(0.1f, 0.22f, 0.28f, 1);
    view->unlockedColor = Color(0.34f, 0.25f, 0.06f, 1);
    // Stretched to the slot's size and shifted 6 units right and 6 down. It is created before the
    // background so that it is drawn beneath it and shows only along two edges.
    Image* shadow =
        Panel("Shadow", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {6, -6}, {0, 0}}, Color(0, 0, 0, 0.5f), false);
    shadow->raycastTarget = false;
    view->shadow = shadow;
    Image* bg = Panel("Bg", rt, Fill(), view->defaultColor, false);
    view->bg = bg;
    Image* glow = Panel("ReadyGlow", rt, Fill(-8), Color(1, 0.75f, 0.25f, 0.35f), false);
    glow->raycastTarget = false;
    view->readyToOpenGlow = glow;
    Image* icon = Icon(rt, At({0.5f, 0.5f}, {0, 20}, {150, 150}), nullptr);
    icon->raycastTarget = false;
    view->lootbox = icon;
    view->slotEmpty = Label("Empty", rt, Fill(), "EMPTY\nSLOT", 26, Palette::Locked, TextAnchor::MiddleCenter,
                            FontStyle::Bold);
    view->tapToUnlock = Label("TapToUnlock", rt, At({0.5f, 1}, {0, -22}, {210, 32}), "TAP TO UNLOCK", 20,
                              Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    // The duration, the open button and the ready label share one spot at the bottom, as
    // TapToUnlock and TimeLeftBG nearly do at the top. Showing two from the same group at once
    // would overlap them.
    Image* duration =
        Panel("DurationBG", rt, At({0.5f, 0}, {0, 32}, {120, 44}), Color(0, 0, 0, 0.55f), false);
    duration->raycastTarget = false;
    view->durationBG = duration;
    view->unlockingDuration = Label("Duration", duration->transform(), Fill(), "", 28, Palette::Text,
                                    TextAnchor::MiddleCenter, FontStyle::Bold);
    Image* left = Panel("TimeLeftBG", rt, At({0.5f, 1}, {0, -24}, {200, 40}), Color(0, 0, 0, 0.55f), false);
    left->raycastTarget = false;
    view->timeLeftBG = left;
    view->timeLeft = Label("TimeLeft", left->transform(), Fill(), "", 24, Palette::Text,
                           TextAnchor::MiddleCenter, FontStyle::Bold);
    // Only looks like a button: it takes no raycasts, and a tap on it is handled by the slot's own
    // Button, so LootboxSlotUI::OnTap must tell the states apart.
    Image* open = Panel("OpenButton", rt, At({0.5f, 0}, {0, 32}, {190, 48}), Palette::CallToAction, false);
    open->raycastTarget = false;
    Label("Text", open->transform(), At({0, 0.5f}, {52, 0}, {90, 40}), "OPEN", 22, Palette::Text,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    view->openButton = open->gameObject();
    ItemUI* cost = BuildItemView(open->transform(), "Cost");
    cost->isPrice = true;
    RT(cost)->SetAnchorMin({1, 0.5f});
    RT(cost)->SetAnchorMax({1, 0.5f});
    RT(cost)->SetAnchoredPosition({-50, 0});
    RT(cost)->SetSizeDelta({90, 46});
    RT(cost->image.get())->SetSizeDelta({30, 30});
    RT(cost->image.get())->SetAnchoredPosition({-24, -23});
    RT(cost->amount.get())->SetSizeDelta({50, 40});
    RT(cost->amount.get())->SetAnchoredPosition({18, 23});
    cost->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    cost->GetComponent<Image>()->raycastTarget = false;
    cost->button->SetInteractable(false);
    view->forceUnlockCost = cost;
    view->readyToOpen = Label("Ready", rt, At({0.5f, 0}, {0, 32}, {210, 44}), "READY!", 30, Palette::Amber,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    // The whole slot is one tap target. The background is the one Panel here whose raycastTarget
    // is not switched off, so it must stay enabled for taps to land.
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = bg;
    button->onClick.Add(view, &LootboxSlotUI::OnTap);
    // The reaction gets both the flash's group and the background. The flash covers the slot, so
    // it is kept out of raycasts; otherwise it could block the next tap while it fades.
    auto* reaction = rt->gameObject()->AddComponent<ButtonReaction>();
    Image* flashImage = Panel("Flash", rt, Fill(), Color(1, 1, 1, 0.6f), false);
    flashImage->raycastTarget = false;
    auto* group = flashImage->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    reaction->cg = group;
    reaction->image = bg;
    flashImage->gameObject()->SetActive(false);
    view->flash = reaction;
    return view;
}

// Adds the crate row to the hub, under the main menu when there is one so that it hides along with
// the menu, or else directly under the hub. The holder stays active and only the inner row is
// toggled.
void BuildHubSlots(MainScreen& hub) {
    Transform* body = hub.MainMenuUI ? hub.MainMenuUI->transform() : hub.transform();
    RectTransform* holder = Rect("LootboxSlots", body, At({0.5f, 1}, {0, -290}, {980, 300}));
    auto* panel = holder->gameObject()->AddComponent<LootboxSlotsPanel>();
    RectTransform* row = Rect("Row", holder, Fill());
    Label("Caption", row, At({0.5f, 1}, {0, 6}, {900, 34}), "CRATES", 24, Palette::Dim,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // The centres are 240 apart, so 220 wide slots leave gaps of 20. Starting at -360, four slots
    // land at -360, -120, 120 and 360, which is centred; another count needs another start.
    for (int i = 0; i < ProfileLootboxes::kSlots; ++i)
        BuildSlotView(row, i, -360 + 240 * float(i))->transform()->SetSiblingIndex(i + 1);
    panel->row = row->gameObject();
    // Starts hidden; a later Check brings the row up once it finds a crate.
    row->gameObject()->SetActive(false);
}

// Puts a red dot on the merge button's corner and ties it to the merge screen through a
// Notification. A hub without a merge button gets no badge, and its mergeNotification is left as
// it was.
void AddMergeBadge(MainScreen& hub, UI& ui) {
    if (!hub.mergeButton) return;
    GameObject* dot = Icon(hub.mergeButton->transform(), At({1, 1}, {-8, -8}, {22, 22}),
                           Resources::Load<Sprite>(PlaceholderSprites::kCircle))
                          ->gameObject();
    dot->GetComponent<Image>()->color = Color(1, 0.3f, 0.25f, 1);
    // The dot overlaps the merge button, so it must not take taps meant for the button.
    dot->GetComponent<Image>()->raycastTarget = false;
    auto* badge = hub.mergeButton->gameObject()->AddComponent<Notification>();
    badge->notification = dot;
    badge->notifier = ui.mergeScreen.get();
    dot->SetActive(false);
    hub.mergeNotification = badge;
}

} // namespace

// The hub may be null: the screen, the popup and the opening hook are still set up, but no slots
// or badge are added.
void BuildCrateScreens(Transform* screens, Transform* popups, UI& ui, MainScreen* hub) {
    BuildOpenLootbox(screens, ui);
    BuildLootboxInfo(popups, ui);
    if (hub) {
        BuildHubSlots(*hub);
        AddMergeBadge(*hub, ui);
    }
    // The slots open their crates through the opening screen.
    LootboxSlot::showOpeningScreen = [](std::shared_ptr<const Lootbox> crate) {
        // The screen is looked up at each call rather than captured, so the hook follows whatever
        // UI::OpenLootbox refers to at that moment. With no screen or no crate the call does
        // nothing.
        if (UI::OpenLootbox && crate) UI::OpenLootbox->Show(std::move(crate));
    };
}

} // namespace Grimward
