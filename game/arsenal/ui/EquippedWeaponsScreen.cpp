/*
 * Shows the three loadout slots with their total power, and lets the player fill, inspect or clear
 * each one. Each slot looks up its weapon in the profile's EquippedWeapons whenever it is redrawn
 * and caches it in m_slotWeapon, which then decides what a tap or the remove button does. The
 * screen and the smaller EquippedWeaponPanel both push tags into their slots through Redraw. The
 * build functions at the end create the widgets, wire the clicks and register the screen with the
 * UI.
 */
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/SkillTreeScreen.h"
#include "game/arsenal/ui/WeaponSelectionScreen.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Grimward {

namespace {

// Null while there is no profile or it has no loadout, so each caller tests the result. The
// profile keeps ownership.
EquippedWeapons* Loadout() {
    return GameState::profile ? GameState::profile->equippedWeapons.get() : nullptr;
}

// Switches the component's whole game object, and ignores a reference that was never set.
template <class T> void Show(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// The tag is set on each redraw, which is why BuildLoadoutSlot does not have to assign one.
void Redraw(const Ref<EquippedWeaponsScreenSlot>& slot, WeaponTag tag) {
    if (!slot) return;
    slot->m_tag = tag;
    slot->UpdateVisuals();
}

} // namespace

void EquippedWeaponsScreenSlot::Init(WeaponTag tag) {
    m_tag = tag;
    UpdateVisuals();
}

// The loadout's weapon of this slot type. After a run the entries hold the run's weapons in its own
// order, so the slot's entry may carry a weapon of another type: the slot then shows the entry that
// holds one of its type, or nothing, never a rifle under SIDEARM.
std::shared_ptr<Weapon> EquippedWeaponsScreenSlot::WeaponOfSlot() const {
    EquippedWeapons* loadout = Loadout();
    if (!loadout) return nullptr;
    // The slot's own entry wins if its type fits; otherwise the first fitting entry is taken. If
    // the sidearm entry holds a rifle and the primary entry a pistol, the sidearm slot finds the
    // pistol by the scan.
    auto weapon = loadout->GetEquippedWeapon(m_tag);
    if (weapon && weapon->slotType == m_tag) return weapon;
    for (const auto& entry : loadout->GetEquippedWeapons())
        if (entry && entry->slotType == m_tag) return entry;
    return nullptr;
}

void EquippedWeaponsScreenSlot::UpdateVisuals() {
    // Looked up before anything is drawn, since OnSlotSelected and RemoveSlotWeapon act on this
    // cached weapon.
    m_slotWeapon = WeaponOfSlot();
    if (m_slotWeapon) {
        Show(noWeaponAvailable, false);
        Show(tapToEquip, false);
        if (removeButton) removeButton->SetActive(true);
        if (weaponCard) {
            weaponCard->gameObject()->SetActive(true);
            // No callback is passed, because taps are handled by the slot's own button.
            weaponCard->Init(m_slotWeapon, nullptr);
        }
        return;
    }
    Show(weaponCard, false);
    if (removeButton) removeButton->SetActive(false);
    // Owning a fitting weapon is not enough, it must be unlocked too; otherwise the slot would
    // invite a tap with nothing to equip.
    const bool available =
        std::any_of(WeaponManager::ALL.begin(), WeaponManager::ALL.end(),
                    [this](const auto& w) { return w && w->HasTag(m_tag) && w->unlocked(); });
    if (available)
        Show(tapToEquip, true);
    else
        Show(noWeaponAvailable, true);
}

// A filled slot opens the weapon's upgrade page, an empty one the selection for its tag. The
// callback captures this slot, so the slot must outlive the selection's use of it.
void EquippedWeaponsScreenSlot::OnSlotSelected() {
    if (m_slotWeapon) {
        if (UI::WeaponUpgrade) UI::WeaponUpgrade->Show(m_slotWeapon);
        return;
    }
    if (UI::WeaponSelection)
        UI::WeaponSelection->Show(m_tag,
                                  [this](std::shared_ptr<Weapon> weapon) { EquipSlot(std::move(weapon)); });
}

void EquippedWeaponsScreenSlot::RemoveSlotWeapon() {
    if (EquippedWeapons* loadout = Loadout()) {
        // The weapon shown may sit in another entry (a run's order): that entry is the one cleared.
        if (m_slotWeapon && loadout->GetEquippedWeapon(m_tag) != m_slotWeapon)
            loadout->RemoveWeapon(m_slotWeapon);
        else
            loadout->UnequipWeapon(m_tag);
    }
    // Looks the weapon up again rather than just blanking the slot, as another entry may still
    // hold one of this type.
    UpdateVisuals();
}

void EquippedWeaponsScreenSlot::EquipSlot(std::shared_ptr<Weapon> weapon) {
    if (!weapon) return;
    if (EquippedWeapons* loadout = Loadout()) loadout->EquipWeapon(weapon);
    if (weaponCard) weaponCard->Init(weapon, nullptr);
}

void EquippedWeaponsScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

// The tags must follow the same order as the SIDEARM, PRIMARY and SPECIAL titles given to the
// slots in BuildEquippedWeaponsScreen. Without a loadout the power reads 0.
void EquippedWeaponsScreen::Init() {
    Redraw(slot1, WeaponTag::Sidearm);
    Redraw(slot2, WeaponTag::Primary);
    Redraw(slot3, WeaponTag::Special);
    EquippedWeapons* loadout = Loadout();
    if (power) power->text = ArsenalText::Whole(loadout ? loadout->GetEquippedWeaponsPower() : 0);
    // Checked on each Init, so the button becomes usable once a skill tree screen has been
    // registered.
    if (skillTreeButton) skillTreeButton->SetInteractable(UI::SkillTree != nullptr);
}

// The cast gives null both for an unset armory and for a screen of another type, and the tap then
// does nothing.
void EquippedWeaponsScreen::OpenArmory() {
    if (auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get())) armory->Show();
}

void EquippedWeaponsScreen::OpenSkillTree() {
    if (UI::SkillTree) UI::SkillTree->Show();
}

// Numbering starts at slot0 here but at slot1 on the full screen, so slot1 is the primary in this
// panel and the sidearm there.
void EquippedWeaponPanel::Init() {
    Redraw(slot0, WeaponTag::Sidearm);
    Redraw(slot1, WeaponTag::Primary);
    Redraw(slot2, WeaponTag::Special);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

namespace {

// Builds one slot as a panel that is itself a button, with the card, both hint labels and the
// remove button as its children. Weapon and tag stay unset until the first redraw.
EquippedWeaponsScreenSlot* BuildLoadoutSlot(Transform* parent, const std::string& title, Vector2 at,
                                            EquippedWeaponsScreen* screen) {
    Image* frame = Panel("Slot_" + title, parent, At({0.5f, 0.5f}, at, {420, 600}), Palette::Panel);
    auto* slot = frame->gameObject()->AddComponent<EquippedWeaponsScreenSlot>();
    auto* button = frame->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(frame);
    button->onClick.Add(slot, &EquippedWeaponsScreenSlot::OnSlotSelected);
    Label("Title", frame->transform(), At({0.5f, 1}, {0, -36}, {380, 44}), title, 30, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    WeaponCard* card = BuildWeaponCard(frame->transform());
    auto* cardRt = dynamic_cast<RectTransform*>(card->transform());
    cardRt->SetAnchoredPosition(Vector2(0, -20));
    cardRt->SetLocalScale(Vector3(1.25f, 1.25f, 1));
    // Taps go to the slot, which decides between the weapon page and the selection.
    card->GetComponent<Button>()->SetInteractable(false);
    // With raycasts left on, the card would catch the tap and its disabled button would swallow
    // it; without them the tap reaches the frame.
    card->GetComponent<Image>()->raycastTarget = false;
    card->GetComponent<Button>()->onClick.Add(slot, &EquippedWeaponsScreenSlot::OnSlotSelected);
    slot->weaponCard = card;
    slot->tapToEquip = Label("TapToEquip", frame->transform(), At({0.5f, 0.5f}, {0, 0}, {380, 60}),
                             "TAP TO EQUIP", 32, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    slot->noWeaponAvailable =
        Label("NoWeapon", frame->transform(), At({0.5f, 0.5f}, {0, 0}, {380, 60}), "NO WEAPON AVAILABLE", 28,
              Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    // Both hints start hidden, and UpdateVisuals shows the one that fits an empty slot.
    slot->tapToEquip->gameObject()->SetActive(false);
    slot->noWeaponAvailable->gameObject()->SetActive(false);
    // Being a button of its own on top of the frame, it takes its taps itself, so removing a
    // weapon does not also open the slot.
    ButtonParts remove = MakeButton("Remove", frame->transform(), At({1, 1}, {-44, -36}, {60, 56}), "X",
                                    Color(0.35f, 0.1f, 0.1f, 1), 28);
    remove.button->onClick.Add(slot, &EquippedWeaponsScreenSlot::RemoveSlotWeapon);
    slot->removeButton = remove.image->gameObject();
    (void)screen;
    return slot;
}

} // namespace

EquippedWeaponsScreen* BuildEquippedWeaponsScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = Frame<EquippedWeaponsScreen>("EquippedWeaponsScreen", screens, "LOADOUT", rt);
    // Slots are 420 wide and their centres 460 apart, which leaves 40 between neighbours; a wider
    // slot needs wider spacing.
    screen->slot1 = BuildLoadoutSlot(rt, "SIDEARM", {-460, -10}, screen);
    screen->slot2 = BuildLoadoutSlot(rt, "PRIMARY", {0, -10}, screen);
    screen->slot3 = BuildLoadoutSlot(rt, "SPECIAL", {460, -10}, screen);
    Image* total = Panel("TotalPanel", rt, At({0.5f, 0}, {0, 110}, {560, 90}), Palette::Panel);
    // The panel only displays a number, so it must not catch taps.
    total->raycastTarget = false;
    Label("Caption", total->transform(), At({0, 0.5f}, {150, 0}, {260, 60}), "TOTAL POWER", 26, Palette::Dim,
          TextAnchor::MiddleLeft, FontStyle::Bold);
    screen->power = Label("Power", total->transform(), At({1, 0.5f}, {-130, 0}, {220, 70}), "0", 44,
                          Palette::Amber, TextAnchor::MiddleRight, FontStyle::Bold);
    ButtonParts armory = MakeButton("OpenArmory", rt, At({0, 0}, {200, 110}, {300, 80}), "ARMORY");
    armory.button->onClick.Add(screen, &EquippedWeaponsScreen::OpenArmory);
    ButtonParts tree = MakeButton("OpenSkillTree", rt, At({1, 0}, {-200, 110}, {300, 80}), "SKILL TREE");
    tree.button->onClick.Add(screen, &EquippedWeaponsScreen::OpenSkillTree);
    // Stays off until Init has checked that there is a skill tree to open.
    tree.button->SetInteractable(false);
    screen->skillTreeButton = tree.button;
    ui.equippedWeaponsScreen = screen;
    // Registered but hidden, so building the screen does not put it on display.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
