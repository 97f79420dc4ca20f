/*
 * Runs the page for one weapon and, in a second mode, presents a list of weapons one after another
 * as they unlock. The Show overloads and ShowTutorial fill m_settings before ShowThisScreen, and
 * Init picks the mode from them: a weapon leads to SetUpWeapon, anything else to UnlockNext and
 * the Present coroutine. Both modes share the preview model, which LoadModel creates and
 * DestroyModel removes. Actions that change the weapon end in UpdateVisuals, which derives the
 * visible controls from the weapon's state. The builder creates the widgets, wires the tabs and
 * leaves the page hidden.
 */
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponPartUpgradeable.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/arsenal/ui/ModEquipmentUI.h"
#include "game/arsenal/ui/SkillTreeScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/ui/WeaponPartManagerUI.h"
#include "game/arsenal/ui/WeaponRankManagerUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUnlockedScreen.h"
#include "game/arsenal/ui/WeaponUpgradeCompletePopup.h"
#include "game/combat/camera/CameraExt.h"
#include "game/content/ArmoryModels.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/meta/ui/StoreBase.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <string>

namespace Grimward {

namespace {

void Message(const std::string& text, ZVMessageType type = ZVMessageType::Normal) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, type);
}

void Shown(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}

} // namespace

// Each opening starts from new settings, so no part, tutorial or weapon list from an earlier visit
// carries over.
void WeaponUpgradeScreen::Show(std::shared_ptr<Weapon> weapon) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->weapon = std::move(weapon);
    ShowThisScreen();
}

void WeaponUpgradeScreen::Show(std::shared_ptr<Weapon> weapon, std::shared_ptr<WeaponPartUpgradeable> part) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->weapon = std::move(weapon);
    m_settings->weaponPart = std::move(part);
    ShowThisScreen();
}

// The ID travels in int1, where UpdateVisuals reads it; zero or less shows no lesson. The in-place
// path compares pointers, so it needs the very same Weapon object.
void WeaponUpgradeScreen::ShowTutorial(std::shared_ptr<Weapon> weapon, int tutorialID) {
    // Already open on that weapon (the player tapped its card): the page turns into the lesson in
    // place, so BACK still leads where the player came from.
    if (isCurrent() && m_settings && m_weapon && m_weapon == weapon) {
        m_settings->int1 = tutorialID;
        UpdateVisuals();
        return;
    }
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->weapon = std::move(weapon);
    m_settings->int1 = tutorialID;
    ShowThisScreen();
}

// The single weapon stays unset here, which is what sends Init down the presentation path. An
// empty list goes straight to Back.
void WeaponUpgradeScreen::Show(std::vector<std::shared_ptr<Weapon>> weapons) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->weaponArray = std::move(weapons);
    ShowThisScreen();
}

void WeaponUpgradeScreen::Init() {
    if (m_settings && m_settings->weapon) {
        SetUpWeapon();
        return;
    }
    // UnlockNext increments before it reads, so counting starts at -1: two weapons give 0 and 1,
    // and the next call reaches 2 and leaves the page.
    m_unlockCounter = -1;
    m_weapons = m_settings ? m_settings->weaponArray : std::vector<std::shared_ptr<Weapon>>{};
    UnlockNext();
}

// Needs settings with a weapon, which Init has checked. The weapon and the model are in place
// before UpdateVisuals, as it reads both.
void WeaponUpgradeScreen::SetUpWeapon() {
    m_weapon = m_settings->weapon;
    if (unlockNext) unlockNext->gameObject()->SetActive(false);
    LoadModel(*m_weapon, m_weapon->unlocked());
    SetBackdrop(m_weapon->unlocked());
    RenderPipeline::ForceFogRender = true;
    if (weaponInfo) weaponInfo->Init(m_weapon, nullptr);
    if (statsInfoPanel) statsInfoPanel->Init(m_weapon);
    if (modManager) modManager->Init(m_weapon);
    UpdateVisuals();
    const auto& part = m_settings->weaponPart;
    // The part is matched by pointer against the weapon's own parts. With no part, or one from
    // another weapon, the page opens on the level tab.
    const bool ownPart = part && std::find(m_weapon->weaponParts.begin(), m_weapon->weaponParts.end(),
                                           part) != m_weapon->weaponParts.end();
    if (ownPart)
        ShowPart(part);
    else if (levelToggle)
        levelToggle->SetIsOn(true);
}

// Does not remove an earlier model, and m_weaponScene tracks only one: Present calls DestroyModel
// first, and Dispose does so when the page closes. Without a prefab, or without WeaponInArmory on
// it, the page goes on with no new model.
void WeaponUpgradeScreen::LoadModel(const Weapon& weapon, bool unlockedLook) {
    auto prefab = Resources::LoadPrefab(ArmoryModels::PreviewPath(weapon.shardsType));
    if (!prefab) return;
    GameObject* model = Object::Instantiate(prefab, Scene.get());
    m_weaponScene = model ? model->GetComponent<WeaponInArmory>() : nullptr;
    if (!m_weaponScene) return;
    m_weaponScene->SetUnlockedState(unlockedLook);
    // The page frames the model between its side columns: the camera stands further back.
    if (Camera* camera = m_weaponScene->camera.get())
        camera->transform()->SetLocalPosition(camera->transform()->localPosition() + kCameraPullBack);
    // Needed even though LateUpdate also frames: a second model in an unchanged window matches
    // m_framedFor, so LateUpdate would leave it alone.
    FrameModel();
}

void WeaponUpgradeScreen::LateUpdate() {
    // A window of another size lays the columns out again.
    if (m_weaponScene && m_framedFor != Vector2(float(Screen::width), float(Screen::height))) FrameModel();
}

void WeaponUpgradeScreen::FrameModel() {
    if (!m_weaponScene || !modelArea || Screen::width <= 0 || Screen::height <= 0) return;
    // Recorded only once framing goes ahead. After an early return the old size stays, so
    // LateUpdate tries again as long as it differs from the window.
    m_framedFor = Vector2(float(Screen::width), float(Screen::height));
    // The layout is brought up to date first, as worldRect would otherwise give the area from
    // before the resize.
    Canvas::ForceUpdateCanvases();
    m_weaponScene->FrameIn(modelArea->worldRect());
}

// Clearing the reference makes a second call return at once, so Present and Dispose can both call
// this without tracking whether a model exists.
void WeaponUpgradeScreen::DestroyModel() {
    if (!m_weaponScene) return;
    Object::Destroy(m_weaponScene->gameObject());
    m_weaponScene = nullptr;
    Resources::UnloadUnusedAssets();
}

void WeaponUpgradeScreen::SetBackdrop(bool unlocked) {
    Shown(LockedScene, !unlocked);
    Shown(UnlockedScene, unlocked);
}

// Rebuilds the visible controls from the weapon's current state, so it can be called after any
// change. Both unlock controls are hidden first and at most one is turned back on: the button when
// the weapon can be unlocked now, the text when it cannot. An unlocked weapon gets neither and
// shows the tabs instead.
void WeaponUpgradeScreen::UpdateVisuals() {
    if (!m_weapon) return;
    if (weaponInfo) weaponInfo->UpdateVisuals();
    if (unlockButton) unlockButton->gameObject()->SetActive(false);
    if (lockedText) lockedText->gameObject()->SetActive(false);
    if (m_weapon->locked()) {
        if (pagesToggleGroup) pagesToggleGroup->gameObject()->SetActive(false);
        if (m_weapon->unlockAvailable()) {
            if (unlockButton) unlockButton->gameObject()->SetActive(true);
        } else if (lockedText) {
            lockedText->gameObject()->SetActive(true);
        }
    } else {
        if (m_weaponScene) m_weaponScene->SetUnlockedState(true);
        SetBackdrop(true);
        RenderPipeline::ForceFogRender = true;
        if (pagesToggleGroup) pagesToggleGroup->gameObject()->SetActive(true);
        Shown(upgradePartsAvailable, m_weapon->partUpgradeAvailable());
    }
    Shown(AddShardsButton, GameState::showDebugInfo);
    const int tutorial = m_settings ? m_settings->int1 : 0;
    if (tutorial > 0 && UI::Tutorial) {
        // At level 1 the upgrade hint is shown. From level 2 on it is hidden and WeaponCloseAll is
        // shown, so the first UpdateVisuals after the level-up moves the lesson on.
        const bool first = m_weapon->level.level() == 1;
        Shown(UI::Tutorial->WeaponUpgrade, first);
        if (!first) Shown(UI::Tutorial->WeaponCloseAll, true);
    }
}

// Turning the toggle on opens the parts page through its listener, and the part is then selected
// on the open page. A toggle already on is left as it is.
void WeaponUpgradeScreen::ShowPart(const std::shared_ptr<WeaponPartUpgradeable>& part) {
    if (partPageToggle && !partPageToggle->isOn()) partPageToggle->SetIsOn(true);
    if (weaponPartsManager) weaponPartsManager->SelectPart(part);
}

void WeaponUpgradeScreen::ShowUpgradeComplete() {
    if (upgradeComplete && m_weapon) upgradeComplete->Init(m_weapon);
}

// Ends with no tab on, so SetUpWeapon chooses the tab for the next visit, and with the preview
// model destroyed.
void WeaponUpgradeScreen::Dispose() {
    if (upgradeCost) upgradeCost->Dispose();
    // Through the group: a group that keeps one toggle on would turn the last one back on.
    if (pagesToggleGroup)
        pagesToggleGroup->SetAllTogglesOff();
    else
        for (const auto& toggle : tabToggles)
            if (toggle) toggle->SetIsOn(false);
    if (modManager) modManager->Dispose();
    // Stopped before the model goes: a presentation still waiting would otherwise resume on the
    // closed page, change the backdrop and fade the camera.
    if (m_presentation) StopCoroutine(m_presentation);
    DestroyModel();
}

// WeaponTag holds more than damage types, so any other tag gets the general sentence.
std::string WeaponUpgradeScreen::DamageTypeHelp(WeaponTag damageType) {
    switch (damageType) {
    case WeaponTag::Impact:
        return "Impact damage. This weapon deals 50% more damage against Possessed enemies";
    case WeaponTag::Puncture:
        return "Puncture damage. This weapon deals 50% more damage against Hell enemies";
    case WeaponTag::Slash:
        return "Slash damage. This weapon deals 50% more damage against Void enemies";
    default:
        return "Weapon damage type.";
    }
}

// Weapon::Unlock decides; if it returns false the page stays as it was. On success the tabs, model
// and backdrop are switched before the fade begins, so the fade reveals the finished state.
void WeaponUpgradeScreen::Unlock() {
    if (!m_weapon || !m_weapon->Unlock()) return;
    UpdateVisuals();
    CameraExt::FadeIn(Camera::main(), kUnlockFadeSeconds);
    if (UI::BigMessage) UI::BigMessage->Show("WEAPON UNLOCKED");
}

void WeaponUpgradeScreen::FindShards() {
    if (m_weapon && UI::FindItem) UI::FindItem->Show(m_weapon->shardsType);
}

void WeaponUpgradeScreen::HelpDamageType() {
    if (m_weapon) Message(DamageTypeHelp(m_weapon->damageType));
}

void WeaponUpgradeScreen::HelpLevel() {
    Message(
        "Upgrade the weapon to increase its level and damage. Rank up the weapon to raise the level cap.");
}

void WeaponUpgradeScreen::HelpPower() {
    Message("Overall power of this weapon.");
}

void WeaponUpgradeScreen::hack_keep_playing_to_unclock() {
    Message("Keep playing to unlock");
}

// Adds shards straight to the inventory with no price. UpdateVisuals shows its button only while
// GameState::showDebugInfo is set, and runs again here because the new count can change what is
// available.
void WeaponUpgradeScreen::AddShards() {
    if (!m_weapon || !GameState::profile || !GameState::profile->inventory) return;
    GameState::profile->inventory->Add(m_weapon->shardsType, kDeveloperShards);
    UpdateVisuals();
}

void WeaponUpgradeScreen::UpgradeStars() {
    Debug::LogError(kDeprecated);
    if (!m_weapon || !UI::DialogBox) return;
    // The dialog's callback holds this copy, so PROMOTE acts on the weapon the dialog was opened
    // for, even if m_weapon has changed by then.
    auto weapon = m_weapon;
    if (weapon->stars.upgradeAvailable()) {
        const Price& price = weapon->stars.upgradeCost();
        UI::DialogBox->Show("Improve this Weapon?", "Would you like to Promote this Weapon?")
            ->SetLeftButton(
                "FIND SHARDS", [this] { FindShards(); }, false)
            ->SetRightButton(
                "PROMOTE",
                [this, weapon] {
                    // Availability was checked when the dialog opened; the result of Upgrade
                    // decides at the tap, and a refusal changes nothing on the page.
                    if (!weapon->stars.Upgrade()) return;
                    Message("Weapon upgraded!");
                    UpdateVisuals();
                },
                true)
            ->SetPrice(Item(ItemType::credits, price.AmountOf(ItemType::credits)));
        return;
    }
    UI::DialogBox
        ->Show("INSUFFICIENT CREDITS",
               "Insufficient credits. Collect more credits by completing Battles or purchasing "
               "a Credit Pack from the Store.")
        ->SetLeftButton(
            "FIND SHARDS", [this] { FindShards(); }, false)
        ->SetRightButton(
            "BUY CREDITS",
            [] {
                if (UI::Store) UI::Store->Show(StorePage::Credits);
            },
            false);
}

void WeaponUpgradeScreen::UpgradeTier() {
    Debug::LogError(kDeprecated);
    if (!m_weapon) return;
    // Message returns void, so it can stand in the return: the warning is shown and the page is
    // left unchanged.
    if (!m_weapon->UpgradeTier()) return Message("Not enough resources", ZVMessageType::Warning);
    UpdateVisuals();
    Message("Weapon tier upgraded");
    ShowUpgradeComplete();
}

// Moves to the next weapon of the list; Init calls it for the first one and the NEXT button for
// the rest. The button is hidden at once and comes back only when Present finishes, so a
// presentation cannot be skipped halfway by a tap.
void WeaponUpgradeScreen::UnlockNext() {
    if (unlockNext) unlockNext->gameObject()->SetActive(false);
    ++m_unlockCounter;
    if (m_unlockCounter < int(m_weapons.size())) {
        // The handle is kept so that Dispose can stop the coroutine.
        m_presentation = StartCoroutine(Present());
        return;
    }
    Back();
}

// Shows one weapon locked, waits, switches model and backdrop to the unlocked look under a fade,
// waits again and then offers NEXT. UnlockNext starts it only with the counter inside the list, so
// the index is valid.
Routine WeaponUpgradeScreen::Present() {
    DestroyModel();
    const std::shared_ptr<Weapon> weapon = m_weapons[size_t(m_unlockCounter)];
    // The locked look is forced whatever the weapon's own state, since the reveal comes later. A
    // null entry has no model but still runs through the backdrops and waits.
    if (weapon) LoadModel(*weapon, false);
    SetBackdrop(false);
    co_await Wait::Realtime(kPresentLockedSeconds);
    if (m_weaponScene) m_weaponScene->SetUnlockedState(true);
    SetBackdrop(true);
    CameraExt::FadeIn(Camera::main(), kUnlockFadeSeconds);
    co_await Wait::Realtime(kPresentUnlockedSeconds);
    if (unlockNext) unlockNext->gameObject()->SetActive(true);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

// Creation order matters here: the stats panel and the stage area exist before the tab managers
// that take them, and the tab managers before the toggles that switch them.
WeaponUpgradeScreen* BuildWeaponUpgradeScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* page = OpenFrame<WeaponUpgradeScreen>("WeaponUpgradeScreen", screens, "WEAPON", rt);

    // The model's stage, far from the hub: the preview camera sees only the bay.
    GameObject* stage = GameObject::Create("WeaponUpgradeStage");
    page->Scene = stage->transform();
    page->UnlockedScene = ArmoryModels::BuildStageBackdrop(stage->transform(), false);
    page->LockedScene = ArmoryModels::BuildStageBackdrop(stage->transform(), true);
    page->LockedScene->SetActive(false);

    // Left column: the card, the stats panel.
    WeaponCard* card = BuildWeaponCard(rt);
    RT(card)->SetAnchorMin({0, 1});
    RT(card)->SetAnchorMax({0, 1});
    RT(card)->SetAnchoredPosition({170, -290});
    card->transform()->SetLocalScale(Vector3(0.85f, 0.85f, 1));
    // The card only displays the weapon on this page, so its button is turned off.
    card->GetComponent<Button>()->SetInteractable(false);
    page->weaponInfo = card;
    ButtonParts power =
        MakeButton("HelpPower", rt, At({0, 1}, {380, -160}, {56, 48}), "?", Palette::Button, 26);
    power.button->onClick.Add(page, &WeaponUpgradeScreen::HelpPower);
    ButtonParts damage =
        MakeButton("HelpDamageType", rt, At({0, 1}, {380, -220}, {56, 48}), "i", Palette::Button, 26);
    damage.button->onClick.Add(page, &WeaponUpgradeScreen::HelpDamageType);
    WeaponStatsPanelUI* stats = BuildWeaponStatsPanelUI(rt, {{0, 0}, {0, 1}, {0, 0}, {24, 24}, {500, -500}});
    // Hidden until the mods tab is turned on; that tab's second listener switches it.
    stats->gameObject()->SetActive(false);
    page->statsInfoPanel = stats;

    // The middle: what sits over the model's stage.
    RectTransform* centre = Rect("Stage", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-50, -60}, {-1160, -160}});
    page->modelArea = centre;
    ButtonParts shards = MakeButton("AddShards", centre, At({0.5f, 1}, {0, -30}, {260, 56}), "+50 SHARDS",
                                    Palette::Button, 22);
    shards.button->onClick.Add(page, &WeaponUpgradeScreen::AddShards);
    page->AddShardsButton = shards.image->gameObject();
    ButtonParts unlock =
        MakeButton("Unlock", centre, At({0.5f, 0}, {0, 80}, {320, 84}), "UNLOCK", Palette::CallToAction);
    unlock.label->color = Palette::Ink;
    unlock.button->onClick.Add(page, &WeaponUpgradeScreen::Unlock);
    page->unlockButton = unlock.button;
    page->lockedText = Label("Locked", centre, At({0.5f, 0}, {0, 80}, {600, 60}), "KEEP PLAYING TO UNLOCK",
                             30, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    // A button on the label lets a tap on the locked text answer with a message.
    auto* lockedButton = page->lockedText->gameObject()->AddComponent<Button>();
    lockedButton->onClick.Add(page, &WeaponUpgradeScreen::hack_keep_playing_to_unclock);
    ButtonParts next =
        MakeButton("UnlockNext", centre, At({0.5f, 0}, {0, 80}, {320, 84}), "NEXT", Palette::CallToAction);
    next.label->color = Palette::Ink;
    next.button->onClick.Add(page, &WeaponUpgradeScreen::UnlockNext);
    page->unlockNext = next.button;
    // All four start hidden; UpdateVisuals and Present turn on the ones that apply.
    for (GameObject* go : {shards.image->gameObject(), unlock.image->gameObject(),
                           page->lockedText->gameObject(), next.image->gameObject()})
        go->SetActive(false);

    // Right column: the tabs and their contents.
    Image* side = Panel("Tabs", rt, {{1, 0}, {1, 1}, {1, 0}, {-24, 24}, {600, -140}}, Palette::Panel);
    RectTransform* tabsRow =
        Rect("TabToggles", side->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, 68}});
    auto* group = tabsRow->gameObject()->AddComponent<ToggleGroup>();
    page->pagesToggleGroup = group;
    // The 92 taken off the top is the tab row's 12 offset and 68 height plus a gap of 12.
    RectTransform* body = Rect("TabBody", side->transform(), {{0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -92}});
    // Popups are parented to the page and not to the tab body, so they can cover all the columns.
    Transform* popups = rt;

    page->weaponLevelManager = BuildWeaponLevelManagerUI(body, page, stats, popups);
    page->weaponPartsManager = BuildWeaponPartManagerUI(body, page, stats);
    page->weaponRankManager = BuildWeaponRankManagerUI(body, page, stats, popups);
    page->modManager = BuildModEquipmentUI(body, centre, page, stats, popups);

    const char* names[] = {"LEVEL", "PARTS", "RANK", "MODS"};
    // Must keep the order of names: the loop pairs caption and content by index, and the special
    // cases for 1 and 3 depend on it too.
    GameObject* contents[] = {page->weaponLevelManager->gameObject(), page->weaponPartsManager->gameObject(),
                              page->weaponRankManager->gameObject(), page->modManager->gameObject()};
    // Each tab takes a quarter of the row less 8 units; PARTS, at index 1, spans 0.25 to 0.5.
    for (int i = 0; i < 4; ++i) {
        Toggle* tab = Tab(std::string("Tab_") + names[i], tabsRow,
                          {{0.25f * float(i), 0}, {0.25f * float(i + 1), 1}, {0.5f, 0.5f}, {0, 0}, {-8, 0}},
                          names[i], group);
        page->tabToggles.emplace_back(tab);
        if (i == 1) {
            // The parts tab hands its on and off state to WeaponPartManagerUI::ShowPage, where the
            // other tabs simply switch their content object.
            tab->onValueChanged.Add(page->weaponPartsManager.get(), &WeaponPartManagerUI::ShowPage);
            Image* dot = Panel("UpgradeAvailable", tab->transform(), At({1, 1}, {-12, -12}, {20, 20}),
                               Color(1, 0.3f, 0.25f, 1), false);
            dot->raycastTarget = false;
            dot->gameObject()->SetActive(false);
            page->upgradePartsAvailable = dot->gameObject();
        } else {
            // The content is captured by value, as the contents array is gone by the time a tab is
            // tapped.
            tab->onValueChanged.Add([content = Ref<GameObject>(contents[i])](bool on) {
                if (content) content->SetActive(on);
            });
        }
        if (i == 3) {
            // The mods tab previews its mods in the stats panel; leaving it leaves mod management.
            tab->onValueChanged.Add([mods = Ref<ModEquipmentUI>(page->modManager),
                                     panel = Ref<WeaponStatsPanelUI>(stats)](bool on) {
                if (panel) panel->gameObject()->SetActive(on);
                // Turning the tab off before the mods page reports itself initialised skips Close.
                if (!on && mods && mods->screenInitialized) mods->Close();
            });
        }
    }
    // These positions follow from names: LEVEL is 0 and PARTS is 1.
    page->levelToggle = page->tabToggles[0];
    page->partPageToggle = page->tabToggles[1];

    // The popups are created after the columns, so as later children of the page they draw above
    // them.
    BuildDetailedStatsPopup(rt, stats);
    page->upgradeComplete = BuildWeaponUpgradeCompletePopup(rt);
    ui.weaponUpgradeScreen = page;
    rt->gameObject()->SetActive(false);
    return page;
}

// The results of BuildWeaponUpgradeScreen and BuildWeaponUnlockedScreen can be dropped, because
// both register their screen in ui.
void BuildWeaponPageScreens(Transform* screens, UI& ui) {
    BuildWeaponUpgradeScreen(screens, ui);
    BuildMergeScreen(screens, ui);
    BuildWeaponUnlockedScreen(screens, ui);
    BuildSkillTreeScreen(screens, ui);
    // Over every screen: the story and the shipments show it above their own.
    BuildWeaponInfoPopup(screens, ui);
}

} // namespace Grimward
