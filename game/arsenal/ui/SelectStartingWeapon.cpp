/*
 * Lets the player pick one of two offered weapons, then adds it to the inventory and equips it.
 * Init copies the offer, hides the details and shows the chooser; WeaponSelected fills in the
 * details and stores the index; WeaponPicked reads that index, grants the weapon and closes the
 * chooser. The builder leaves the window hidden, so nothing is visible until Init runs.
 */
#include "game/arsenal/ui/SelectStartingWeapon.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/ui/ItemUI.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

namespace {

template <class T> void Show(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

} // namespace

void SelectStartingWeapon::Init(const ItemsCollection& items) {
    // Kept as a copy because the button callbacks look items up by index long after this call has
    // returned.
    m_items = items;
    if (selection) selection->gameObject()->SetActive(false);
    Show(weaponName, false);
    Show(tags, false);
    Show(description, false);
    if (slotType) slotType->SetActive(false);
    Show(Take, false);
    // There are two buttons, so items past the second are not offered, and a shorter list leaves
    // the other button without a callback.
    for (int i = 0; i < 2; ++i)
        if (weaponButtons[size_t(i)] && i < m_items.Count())
            weaponButtons[size_t(i)]->Init(m_items.items[size_t(i)], [this, i] { WeaponSelected(i); });
    // Shown last, when the details of an earlier choice are already hidden.
    gameObject()->SetActive(true);
}

void SelectStartingWeapon::WeaponSelected(int id) {
    // The index is checked against the item list and against the two buttons, as it is used on
    // both.
    if (id < 0 || id >= m_items.Count() || id >= 2) return;
    if (selection && weaponButtons[size_t(id)]) {
        selection->gameObject()->SetActive(true);
        // The single frame marks the choice by becoming a child of the chosen button.
        selection->SetParent(weaponButtons[size_t(id)]->transform(), false);
    }
    Show(weaponName, true);
    Show(tags, true);
    Show(description, true);
    if (slotType) slotType->SetActive(true);
    Show(Take, true);
    if (auto proto = WeaponManager::GetWeaponProto(m_items.items[size_t(id)].itemType)) {
        if (weaponName) weaponName->text = ToUpper(proto->name);
        const std::vector<WeaponTag> protoTags(proto->tags.begin(), proto->tags.end());
        if (tags) tags->text = ToUpper(ExtMethods::Flatten(protoTags, ", "));
        if (description) description->text = proto->description;
    }
    m_itemSelected = id;
}

void SelectStartingWeapon::WeaponPicked() {
    if (m_itemSelected < 0 || m_itemSelected >= m_items.Count() || !GameState::profile) return;
    const ItemType type = m_items.items[size_t(m_itemSelected)].itemType;
    // The inventory add is the one grant; the weapon it creates is the one equipped.
    const size_t before = WeaponManager::ALL.size();
    GameState::profile->inventory->Add(Item(type, 1));
    // A longer list means the add created a weapon, and the code relies on new ones going to the
    // end: if ALL grew from 4 to 5, back() is the new fifth. If it did not grow, nothing is
    // equipped, as back() would be an older weapon.
    if (WeaponManager::ALL.size() > before && GameState::profile->equippedWeapons)
        GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::ALL.back());
    gameObject()->SetActive(false);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

void BuildSelectStartingWeapon(Transform* parent) {
    // Modal fills in root. The chooser sits on that object, so switching its own game object shows
    // or hides the whole window.
    GameObject* root = nullptr;
    Image* panel = Modal("SelectStartingWeapon", parent, {1100, 700}, root);
    auto* chooser = root->AddComponent<SelectStartingWeapon>();
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -50}, {1000, 56}), "CHOOSE YOUR WEAPON", 40,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    for (int i = 0; i < 2; ++i) {
        ItemUI* view = BuildItemView(panel->transform(), "Weapon" + std::to_string(i), true);
        // The two weapons stand side by side at x = -180 and 180.
        dynamic_cast<RectTransform*>(view->transform())
            ->SetAnchoredPosition(Vector2(i == 0 ? -180.0f : 180.0f, 130));
        chooser->weaponButtons[size_t(i)] = view;
    }
    Image* frame =
        Panel("Selection", panel->transform(), At({0.5f, 0.5f}, {0, 0}, {140, 160}), Palette::Accent, false);
    // The frame is laid over a weapon button and must not catch its presses.
    frame->raycastTarget = false;
    // Stored as a transform because WeaponSelected moves it from button to button.
    chooser->selection = frame->transform();
    chooser->weaponName = Label("Name", panel->transform(), At({0.5f, 0.5f}, {0, -30}, {900, 50}), "", 34,
                                Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    chooser->tags = Label("Tags", panel->transform(), At({0.5f, 0.5f}, {0, -80}, {900, 36}), "", 24,
                          Palette::Dim, TextAnchor::MiddleCenter);
    chooser->description = Label("Description", panel->transform(), At({0.5f, 0.5f}, {0, -140}, {900, 70}),
                                 "", 24, Palette::Text, TextAnchor::MiddleCenter);
    chooser->slotType = Label("Slot", panel->transform(), At({0.5f, 0.5f}, {0, 30}, {300, 30}), "", 22,
                              Palette::Accent, TextAnchor::MiddleCenter)
                            ->gameObject();
    ButtonParts take =
        MakeButton("Take", panel->transform(), At({0.5f, 0}, {0, 70}, {320, 84}), "TAKE", Palette::CallToAction);
    take.button->onClick.Add(chooser, &SelectStartingWeapon::WeaponPicked);
    chooser->Take = take.button;
    // Hidden only after the parts are wired up; Init shows it.
    root->SetActive(false);
}

} // namespace Grimward
