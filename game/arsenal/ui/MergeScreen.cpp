/*
 * Runs the workshop screen, where a weapon is ranked up by giving up others. Init fills the list;
 * taps then reach OnWeaponSlotSelected, which fills the main slot first and the material slots
 * after it, checked against m_requirements. ShowCraftConfirmationPopup tests that the choice is
 * complete and hands Merge to the popup as its action. Merge passes the weapons to the workshop,
 * refreshes the list and clears the choice. The cached craftable list feeds both badges and order,
 * so UpdateCraftable has to run before the list is sorted. BuildMergeScreen assembles the widgets
 * and wires the buttons.
 */
#include "game/arsenal/ui/MergeScreen.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponTag.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/DismantleScreen.h"
#include "game/arsenal/ui/MergeConfirmPopup.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/content/ArmoryModels.h"
#include "game/missions/activities/LevelManager.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/HelpPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Grimward {

namespace {

// Marks material cards in the list, so they differ from the main card, which SelectSlot highlights
// with its default colour.
const Color kMaterialHighlight(1, 0.25f, 0.2f, 1);

void Message(const char* text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Normal);
}

void Hide(const Ref<WeaponCard>& card) {
    if (card) card->gameObject()->SetActive(false);
}

} // namespace

// Compares addresses, so another weapon with the same type and stars does not count as carried.
// Without an activities manager nothing is carried.
bool MergeScreen::CarriedByRun(const Weapon& weapon) {
    if (!GameState::Activities) return false;
    for (const auto& carried : GameState::Activities->GetGridWeapons())
        if (carried.get() == &weapon) return true;
    return false;
}

void MergeScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

bool MergeScreen::notify() const {
    return HasCraftable();
}

// Asks the manager afresh instead of reading the cached craftable member, so the notification
// works even before Init has run.
bool MergeScreen::HasCraftable() {
    return !WeaponManager::CraftableWeapons().empty();
}

// Sorts by four keys in turn: weapons below the star cap first, then craftable ones, then more
// stars, then the lower shardsType value. A craftable weapon at 2 stars therefore comes before one
// at 4 stars that is not craftable, and a capped weapon comes after both. The sort is stable, so
// full ties keep their incoming order. Each card must hold a weapon, as the comparison
// dereferences it unchecked.
std::vector<WeaponCard*> MergeScreen::WorkshopOrder(std::vector<WeaponCard*> cards,
                                                    const std::vector<std::shared_ptr<Weapon>>& craftable) {
    auto isCraftable = [&](const Weapon& w) {
        return std::any_of(craftable.begin(), craftable.end(), [&](const auto& c) { return c.get() == &w; });
    };
    std::stable_sort(cards.begin(), cards.end(), [&](WeaponCard* a, WeaponCard* b) {
        const Weapon& x = *a->weapon();
        const Weapon& y = *b->weapon();
        if (x.starsCapReached() != y.starsCapReached()) return !x.starsCapReached();
        const bool cx = isCraftable(x), cy = isCraftable(y);
        if (cx != cy) return cx;
        if (x.stars.level() != y.stars.level()) return x.stars.level() > y.stars.level();
        return int(x.shardsType) < int(y.shardsType);
    });
    return cards;
}

// Reads the list cached by UpdateCraftable, matching by address; the answer is only as fresh as
// that last update.
bool MergeScreen::IsCraftable(const Weapon& weapon) const {
    return std::any_of(craftable.begin(), craftable.end(), [&](const auto& c) { return c.get() == &weapon; });
}

void MergeScreen::Init() {
    Hide(headerWeaponCard);
    Hide(mainSelectedWeapon);
    Hide(secondWeaponCard);
    Hide(thirdWeaponCard);
    if (screenHeader) screenHeader->SetActive(true);
    // Must come before the list is set up, because the badges and Sort below read the craftable
    // member.
    UpdateCraftable();
    if (weaponList) {
        std::vector<std::shared_ptr<Weapon>> listed;
        // Weapons at 1 star are left out of this list; they light the dismantle dot below instead.
        for (const auto& weapon : WeaponManager::ALL)
            if (weapon->stars.level() > 1) listed.push_back(weapon);
        weaponList->Init(listed, [this](WeaponCard* card) { OnWeaponSlotSelected(card); });
        weaponList->EnableNotification([this](const Weapon& w) { return IsCraftable(w); });
        Sort();
        DisableMaxed();
    }
    if (dismantleNotification)
        dismantleNotification->SetActive(std::any_of(WeaponManager::ALL.begin(), WeaponManager::ALL.end(),
                                                     [](const auto& w) { return w->stars.level() == 1; }));
}

void MergeScreen::UpdateCraftable() {
    craftable = WeaponManager::CraftableWeapons();
    if (noCraftable) noCraftable->gameObject()->SetActive(craftable.empty());
}

// The cards are ordered with the cached craftable list, so call UpdateCraftable first if the
// weapons have changed.
void MergeScreen::Sort() {
    if (weaponList)
        weaponList->Sort([this](std::vector<WeaponCard*> cards) { return WorkshopOrder(cards, craftable); });
}

void MergeScreen::DisableMaxed() {
    if (weaponList) weaponList->Disable([](const Weapon& w) { return w.starsCapReached(); }, kMax);
}

// Decides what a tap on a list card means from what is already chosen. With no main weapon, an
// enabled card becomes the main one. After that, a chosen card is released, and a new one goes
// into the second slot, then into the third if two materials are needed. Once the needed slots are
// full, a tap on another matching card does nothing.
void MergeScreen::OnWeaponSlotSelected(WeaponCard* card) {
    if (!card || !card->weapon()) return;
    // Checked before the material rules, because the main weapon need not meet its own
    // requirements; tapping it again drops the whole choice.
    if (card == m_mainWeaponCardSelected.get()) return DeselectEverything();
    if (!m_mainWeaponCardSelected) {
        if (!card->cardDisabled) SelectMain(card);
        return;
    }
    const Weapon& weapon = *card->weapon();
    if (!m_requirements.MatchDelegate()(weapon)) return Message("Can't use this weapon as upgrade material.");
    if (card == m_secondCardSelected.get()) return DeselectSecond();
    if (card == m_thirdCardSelected.get()) return DeselectThird();
    // Tested after the two deselect cases, so a material already chosen can still be taken back
    // out. A weapon the current run carries cannot be added.
    if (CarriedByRun(weapon)) return Message(kDeployed);
    if (!m_secondCardSelected)
        SelectSecond(card);
    else if (m_requirements.count == 2 && !m_thirdCardSelected)
        SelectThird(card);
}

// The order matters: m_requirements is set before ShowRequirements draws the placeholders from it,
// and the main card is shown before ShowMainWeaponVisual, which measures that card to place the
// model.
void MergeScreen::SelectMain(WeaponCard* card) {
    if (weaponList) weaponList->DisableNotifications();
    m_mainWeaponCardSelected = card;
    card->SelectSlot();
    const std::shared_ptr<Weapon>& weapon = card->weapon();
    m_requirements = WeaponManager::workshop.GetCraftRequirements(*weapon);
    ShowRequirements();
    if (weaponList) {
        // The lambda holds its own copy of the match delegate, so it does not depend on this local
        // after the method returns.
        auto match = m_requirements.MatchDelegate();
        weaponList->Disable([match](const Weapon& w) { return !match(w); }, "");
    }
    // The filter above may have disabled the main card too, so it is enabled again and stays
    // available for the tap that deselects it.
    card->EnableCard();
    if (mainSelectedWeapon) {
        mainSelectedWeapon->gameObject()->SetActive(true);
        mainSelectedWeapon->Init(weapon, [this](WeaponCard*) { DeselectEverything(); });
    }
    ShowMainWeaponVisual(weapon);
}

// Swaps the screen title for the header card, which occupies the same strip, then places a preview
// model under the stage. Only FrameModel decides where in the view the model sits.
void MergeScreen::ShowMainWeaponVisual(const std::shared_ptr<Weapon>& weapon) {
    if (headerWeaponCard) {
        headerWeaponCard->gameObject()->SetActive(true);
        headerWeaponCard->Init(weapon, nullptr);
    }
    if (screenHeader) screenHeader->SetActive(false);
    auto prefab = Resources::LoadPrefab(ArmoryModels::PreviewPath(weapon->shardsType));
    // Without a prefab the prompt panel stays visible and m_weaponScene stays null, so
    // DisposeMainWeaponVisual later has nothing to undo. The selection itself remains usable.
    if (!prefab) {
        Debug::LogError(kNoModel);
        return;
    }
    if (noSelectionScene) noSelectionScene->SetActive(false);
    GameObject* model = Object::Instantiate(prefab, scene.get());
    m_weaponScene = model ? model->GetComponent<WeaponInArmory>() : nullptr;
    if (m_weaponScene) {
        m_weaponScene->SetUnlockedState(true);
        if (m_weaponScene->camera) m_weaponScene->camera->rect = Rect(0, kViewportY, 1, kViewportHeight);
        FrameModel();
    }
    RenderPipeline::ForceFogRender = true;
}

void MergeScreen::FrameModel() {
    // Between the chosen weapon's card and the materials, under the header: a long weapon would
    // otherwise reach behind the material cards.
    Transform* top = transform()->Find("Top");
    // The side panel is found as the parent of the second card, and the upper area by the name
    // "Top". BuildMergeScreen sets up both, so renaming or nesting them there stops the framing.
    Transform* materials = secondWeaponCard ? secondWeaponCard->transform()->parent() : nullptr;
    auto* topRt = top ? dynamic_cast<RectTransform*>(top) : nullptr;
    auto* materialsRt = materials ? dynamic_cast<RectTransform*>(materials) : nullptr;
    auto* cardRt =
        mainSelectedWeapon ? dynamic_cast<RectTransform*>(mainSelectedWeapon->transform()) : nullptr;
    if (!m_weaponScene || !topRt || !materialsRt || !cardRt) return;
    // Recorded only once all the pieces are found. LateUpdate compares it with the window size and
    // frames again when they differ.
    m_framedFor = Vector2(float(Screen::width), float(Screen::height));
    // The cards may have been activated or moved in this same frame; the layout has to be brought
    // up to date before their world rectangles are read.
    Canvas::ForceUpdateCanvases();
    const Rect area = topRt->worldRect(), card = cardRt->worldRect(), side = materialsRt->worldRect();
    // The free area runs from the main card's right edge to the left edge of the materials. With
    // the card ending at x 400 and the materials starting at 1400, the model gets a width of 1000.
    m_weaponScene->FrameIn(Rect(card.xMax(), area.y, side.x - card.xMax(), area.height));
}

void MergeScreen::LateUpdate() {
    // A window of another size moves the cards: the model is framed between them again.
    if (m_weaponScene && m_framedFor != Vector2(float(Screen::width), float(Screen::height))) FrameModel();
}

// Takes down the model and brings the prompt back. A second call returns at once, because
// m_weaponScene is cleared on the first.
void MergeScreen::DisposeMainWeaponVisual() {
    if (!m_weaponScene) return;
    Object::Destroy(m_weaponScene->gameObject());
    m_weaponScene = nullptr;
    Resources::UnloadUnusedAssets();
    if (noSelectionScene) noSelectionScene->SetActive(true);
    RenderPipeline::ForceFogRender = true;
}

// Draws placeholders in the material slots that are still empty, leaving filled ones as they are.
// The third slot appears only when two materials are required. With exactType the placeholder also
// names the shardsType; otherwise stars and damage type are enough.
void MergeScreen::ShowRequirements() {
    if (secondWeaponCard) {
        secondWeaponCard->gameObject()->SetActive(true);
        if (!m_secondCardSelected) {
            if (m_requirements.exactType)
                secondWeaponCard->InitAsPlaceholder(m_requirements.stars, m_requirements.damageType,
                                                    m_requirements.shardsType, nullptr);
            else
                secondWeaponCard->InitAsPlaceholder(m_requirements.stars, m_requirements.damageType, nullptr);
        }
    }
    if (thirdWeaponCard && m_requirements.count == 2 && !m_thirdCardSelected) {
        thirdWeaponCard->gameObject()->SetActive(true);
        if (m_requirements.exactType)
            thirdWeaponCard->InitAsPlaceholder(m_requirements.stars, m_requirements.damageType,
                                               m_requirements.shardsType, nullptr);
        else
            thirdWeaponCard->InitAsPlaceholder(m_requirements.stars, m_requirements.damageType, nullptr);
    }
}

// Does no checking of its own: the card has passed OnWeaponSlotSelected, or is moving over from
// the third slot. Tapping the large card releases the material again.
void MergeScreen::SelectSecond(WeaponCard* card) {
    m_secondCardSelected = card;
    card->SelectSlot(kMaterialHighlight);
    if (secondWeaponCard) {
        secondWeaponCard->gameObject()->SetActive(true);
        secondWeaponCard->Init(card->weapon(), [this](WeaponCard*) { DeselectSecond(); });
    }
}

void MergeScreen::SelectThird(WeaponCard* card) {
    m_thirdCardSelected = card;
    card->SelectSlot(kMaterialHighlight);
    if (thirdWeaponCard) {
        thirdWeaponCard->gameObject()->SetActive(true);
        thirdWeaponCard->Init(card->weapon(), [this](WeaponCard*) { DeselectThird(); });
    }
}

// Keeps the rule that the third slot is filled only while the second is. With A in the second slot
// and B in the third, releasing A moves B to the second and leaves a placeholder in the third.
void MergeScreen::DeselectSecond() {
    if (m_secondCardSelected) m_secondCardSelected->DeselectSlot();
    m_secondCardSelected = nullptr;
    Hide(secondWeaponCard);
    // The pointer is taken out first because DeselectThird clears m_thirdCardSelected.
    if (WeaponCard* third = m_thirdCardSelected.get()) {
        DeselectThird();
        SelectSecond(third);
    }
    ShowRequirements();
}

void MergeScreen::DeselectThird() {
    if (m_thirdCardSelected) m_thirdCardSelected->DeselectSlot();
    m_thirdCardSelected = nullptr;
    Hide(thirdWeaponCard);
    ShowRequirements();
}

// Returns the screen to its state before a main weapon was chosen: badges back on, all three slots
// empty, the title shown again and the model removed.
void MergeScreen::DeselectEverything() {
    if (weaponList) weaponList->EnableNotification([this](const Weapon& w) { return IsCraftable(w); });
    // The loop goes over pointers to the members, so assigning null clears the slots themselves
    // and not copies of them.
    for (Ref<WeaponCard>* chosen : {&m_mainWeaponCardSelected, &m_secondCardSelected, &m_thirdCardSelected}) {
        if (*chosen) (*chosen)->DeselectSlot();
        *chosen = nullptr;
    }
    if (weaponList) weaponList->EnableAll();
    // Comes after EnableAll so that capped weapons end up disabled again once the material filter
    // is lifted.
    DisableMaxed();
    Hide(mainSelectedWeapon);
    Hide(secondWeaponCard);
    Hide(thirdWeaponCard);
    Hide(headerWeaponCard);
    if (screenHeader) screenHeader->SetActive(true);
    DisposeMainWeaponVisual();
}

// Turning a filter on narrows the list to one damage type. Turning one off shows everything only
// if no other toggle is on. When Slash replaces Impact, the off event from Impact thus does not
// undo the filter Slash has set.
void MergeScreen::SetFilter(WeaponTag tag, bool state) {
    if (!weaponList) return;
    if (state) {
        weaponList->HideExcept([tag](const Weapon& w) { return w.damageType == tag; });
        return;
    }
    if (!toggleGroup || !toggleGroup->AnyTogglesOn()) weaponList->Unhide();
}

// The toggle event passes only a bool, so each damage type needs a handler of its own to supply
// the tag.
void MergeScreen::SetFilterImpact(bool state) {
    SetFilter(WeaponTag::Impact, state);
}
void MergeScreen::SetFilterPuncture(bool state) {
    SetFilter(WeaponTag::Puncture, state);
}
void MergeScreen::SetFilterSlash(bool state) {
    SetFilter(WeaponTag::Slash, state);
}

// Reports the first missing piece and stops, so the popup opens only with a full set. The third
// weapon is required just when the count is 2; otherwise null is passed and the popup hides that
// card.
void MergeScreen::ShowCraftConfirmationPopup() {
    if (!m_mainWeaponCardSelected) return Message("Select a weapon you'd like to rank up");
    if (!m_secondCardSelected) return Message("Select a second weapon as material for the rank up");
    if (m_requirements.count == 2 && !m_thirdCardSelected)
        return Message("Select a third weapon as material for the rank up");
    if (!mergeConfirmPopup) return;
    mergeConfirmPopup->Init(m_mainWeaponCardSelected->weapon(), m_secondCardSelected->weapon(),
                            m_requirements.count == 2 ? m_thirdCardSelected->weapon() : nullptr,
                            [this] { Merge(); });
}

void MergeScreen::Merge() {
    // Tested again because this runs later, from the popup's confirm button, and not at the moment
    // the choice was checked.
    if (!m_mainWeaponCardSelected || !m_secondCardSelected) return;
    // The card pointers are copied here because the slots are cleared below, before the list is
    // told which cards to remove.
    std::vector<WeaponCard*> materials{m_secondCardSelected.get()};
    if (m_requirements.count == 2 && m_thirdCardSelected) materials.push_back(m_thirdCardSelected.get());
    WeaponManager::workshop.Merge(m_mainWeaponCardSelected->weapon(), materials[0]->weapon(),
                                  materials.size() > 1 ? materials[1]->weapon() : nullptr);
    // The materials' cards go with them; the slots forget them first.
    m_secondCardSelected = m_thirdCardSelected = nullptr;
    if (weaponList) weaponList->Remove(materials);
    // Recomputed after the merge has changed the weapons, and before DeselectEverything and Sort,
    // which restore the badges and the order from it.
    UpdateCraftable();
    if (weaponList) weaponList->UpdateVisuals();
    DeselectEverything();
    // Sorted last because the merge can change the keys of the remaining cards: stars, cap and
    // craftability.
    Sort();
    if (UI::BigMessage) UI::BigMessage->Show("CRAFT COMPLETE");
}

void MergeScreen::Dismantle() {
    if (dismantleScreen) dismantleScreen->Show();
}

void MergeScreen::Help() {
    if (UI::HelpPopup)
        UI::HelpPopup->Show(
            "WORKSHOP",
            "- You can strengthen your weapons at the Workshop. To increase the rank of a weapon you need to "
            "dismantle other weapon.\n\n- A certain quantity of weapons are required to rank up your weapon. "
            "Weapons will have different rank requirements depending on their current rank level.\n\n- "
            "Dismantled "
            "weapons will then be desintegrated and lost forever. All experience and resources will be "
            "placed back "
            "in the player's inventory.");
}

void MergeScreen::Dispose() {
    // Materials and a preview model exist only alongside a main card, so testing that one is
    // enough. This precedes the list's Dispose because deselecting still works on the list's
    // cards.
    if (m_mainWeaponCardSelected) DeselectEverything();
    if (weaponList) weaponList->Dispose();
    // Switches the filters off so that the next opening does not start with one still set.
    for (const auto& toggle : filterToggles)
        if (toggle) toggle->SetIsOn(false);
    Resources::UnloadUnusedAssets();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

// Builds the screen once under the given parent, registers it in the UI and leaves it hidden.
MergeScreen* BuildMergeScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = OpenFrame<MergeScreen>("MergeScreen", screens, "WORKSHOP", rt);

    // The stage is created without a UI parent; ShowMainWeaponVisual instantiates the models
    // beneath it.
    GameObject* stage = GameObject::Create("MergeStage");
    screen->scene = stage->transform();
    ArmoryModels::BuildStageBackdrop(stage->transform(), false);

    // The top 70% belongs to the model; without one, a plain bay with a prompt.
    RectTransform* top = Rect("Top", rt, {{0, 0.3f}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {0, -120}});
    // Placed as first sibling so the cards added to this area later draw over it, and with
    // raycasts off so it does not catch taps.
    Image* empty = Panel("NoSelectionScene", top, Fill(), Color(0.03f, 0.045f, 0.06f, 0.92f), false);
    empty->raycastTarget = false;
    empty->transform()->SetAsFirstSibling();
    Label("Prompt", empty->transform(), At({0.5f, 0.5f}, {0, 0}, {900, 60}), "SELECT A WEAPON TO RANK UP", 34,
          Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->noSelectionScene = empty->gameObject();
    Text* header = Label("ScreenHeader", rt, At({0, 1}, {640, -64}, {520, 50}), "MERGE WEAPONS FOR STARS", 26,
                         Palette::Dim, TextAnchor::MiddleLeft, FontStyle::Bold);
    screen->screenHeader = header->gameObject();
    // The header card: the chosen weapon's name and rank beside the title.
    Image* headerPlate =
        Panel("HeaderWeaponCard", rt, At({0, 1}, {820, -64}, {520, 72}), Palette::PanelLight);
    // A cut-down WeaponCard: only the name and star icon are assigned here, so the usual Init can
    // fill the header from a weapon.
    auto* headerCard = headerPlate->gameObject()->AddComponent<WeaponCard>();
    headerCard->weaponName =
        Label("Name", headerPlate->transform(), {{0, 0}, {0.62f, 1}, {0, 0.5f}, {20, 0}, {0, 0}}, "", 28,
              Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    headerCard->starsRank = Icon(headerPlate->transform(), At({1, 0.5f}, {-100, 0}, {170, 30}), nullptr);
    headerPlate->gameObject()->SetActive(false);
    screen->headerWeaponCard = headerCard;

    auto slotCard = [&](const char* name, Vector2 at, float scale) {
        WeaponCard* c = BuildWeaponCard(top);
        c->gameObject()->name = name;
        RT(c)->SetAnchorMin({0, 0.5f});
        RT(c)->SetAnchorMax({0, 0.5f});
        RT(c)->SetAnchoredPosition(at);
        c->transform()->SetLocalScale(Vector3(scale, scale, 1));
        c->gameObject()->SetActive(false);
        return c;
    };
    screen->mainSelectedWeapon = slotCard("MainSelected", {190, 0}, 0.95f);
    // The panel is 520 wide and ends 24 short of the right edge, so its left side lies 544 from
    // that edge. FrameModel uses that side as the limit for the model.
    RectTransform* materials = Rect("Materials", top, {{1, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {520, 0}});
    auto matCard = [&](const char* name, float x) {
        WeaponCard* c = BuildWeaponCard(materials);
        c->gameObject()->name = name;
        RT(c)->SetAnchoredPosition({x, 20});
        c->transform()->SetLocalScale(Vector3(0.78f, 0.78f, 1));
        c->gameObject()->SetActive(false);
        return c;
    };
    Label("MaterialsCaption", materials, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 40}}, "MATERIALS", 24,
          kCaption, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->secondWeaponCard = matCard("Material1", -125);
    screen->thirdWeaponCard = matCard("Material2", 125);
    ButtonParts merge = MakeButton("Merge", materials, At({0.5f, 0}, {0, 64}, {400, 84}), "RANK UP",
                                   Palette::CallToAction, 32);
    merge.label->color = Palette::Ink;
    // The button opens the confirmation; Merge is reached only through the popup's action.
    merge.button->onClick.Add(screen, &MergeScreen::ShowCraftConfirmationPopup);
    screen->noCraftable =
        Label("NoCraftable", top, At({0.5f, 0}, {0, 50}, {1000, 50}), "NO WEAPON CAN BE RANKED UP YET", 28,
              Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);

    // The bottom 30%: the filters and the grid.
    RectTransform* bottom = Rect("Bottom", rt, {{0, 0}, {1, 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Image* bar = Panel("Bar", bottom, Fill(), Palette::Panel, false);
    bar->raycastTarget = false;
    auto* filters = bottom->gameObject()->AddComponent<ToggleGroup>();
    // Lets the player tap the active filter off, which leaves no toggle on and makes SetFilter
    // show all weapons again.
    filters->allowSwitchOff = true;
    screen->toggleGroup = filters;
    // The names, handlers and tags are read with the same index, so the three arrays must keep the
    // same order.
    const char* names[] = {"IMPACT", "PUNCTURE", "SLASH"};
    void (MergeScreen::*handlers[])(bool) = {&MergeScreen::SetFilterImpact, &MergeScreen::SetFilterPuncture,
                                             &MergeScreen::SetFilterSlash};
    const WeaponTag tags[] = {WeaponTag::Impact, WeaponTag::Puncture, WeaponTag::Slash};
    for (int i = 0; i < 3; ++i) {
        // The tabs are stacked 78 apart, at offsets -44, -122 and -200; with a height of 66 that
        // leaves 12 between them.
        Toggle* t = Tab(std::string("Filter_") + names[i], bottom,
                        At({0, 1}, {140, -44 - 78 * float(i)}, {250, 66}), names[i], filters);
        t->onValueChanged.Add(screen, handlers[i]);
        // Room for the damage-type icon before the label.
        if (auto* label = t->GetComponentInChildren<Text>()) {
            label->fontSize = 24;
            dynamic_cast<RectTransform*>(label->transform())->SetAnchoredPosition({22, 0});
        }
        Icon(t->transform(), At({0, 0.5f}, {28, 0}, {32, 32}), SpriteManager::GetSprite(tags[i]))
            ->raycastTarget = false;
        screen->filterToggles.emplace_back(t);
    }
    // The list starts 290 from the left to clear the filters. Being 560 narrower than its parent,
    // it also leaves 560 - 290 = 270 on the right for the dismantle and help buttons.
    screen->weaponList =
        BuildWeaponsList(bottom, {{0, 0}, {1, 1}, {0, 0.5f}, {290, 0}, {-560, -16}}, 0, 0.74f, true);
    ButtonParts dismantle = MakeButton("Dismantle", bottom, At({1, 0.5f}, {-130, 36}, {220, 80}), "DISMANTLE",
                                       Palette::Button, 26);
    dismantle.button->onClick.Add(screen, &MergeScreen::Dismantle);
    Image* dot = Panel("DismantleNotification", dismantle.image->transform(),
                       At({1, 1}, {-12, -12}, {22, 22}), Color(1, 0.3f, 0.25f, 1), false);
    // The dot overlaps the corner of the button, so it must let taps through to it.
    dot->raycastTarget = false;
    screen->dismantleNotification = dot->gameObject();
    ButtonParts help =
        MakeButton("Help", bottom, At({1, 0.5f}, {-130, -60}, {220, 64}), "HELP", Palette::Button, 24);
    help.button->onClick.Add(screen, &MergeScreen::Help);

    // Created after the other widgets in the frame, so it comes later in sibling order and draws
    // over them. The dismantle screen is instead a sibling of this one, under the same parent.
    screen->mergeConfirmPopup = BuildMergeConfirmPopup(rt);
    screen->dismantleScreen = BuildDismantleScreen(screens);
    ui.mergeScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
