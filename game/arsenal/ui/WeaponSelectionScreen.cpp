/*
 * Shows the weapons of one slot type as cards and passes the tapped one to the caller. Show packs
 * the tag and callback into fresh settings before bringing the screen up, and Init reads them to
 * fill the list. A tap on an unlocked card runs the callback and then goes back. The builder at
 * the end assembles the widgets, wires them to the screen and registers it with the UI.
 */
#include "game/arsenal/ui/WeaponSelectionScreen.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Grimward {

void WeaponSelectionScreen::Show(WeaponTag tag,
                                 std::function<void(std::shared_ptr<Weapon>)> onWeaponSelected) {
    // A new settings object each time, so nothing from an earlier request carries over.
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->weaponTag = tag;
    m_settings->weaponCallback = std::move(onWeaponSelected);
    ShowThisScreen();
}

void WeaponSelectionScreen::Init() {
    // Falls back to sidearms if the screen comes up without settings from Show.
    const WeaponTag tag = m_settings ? m_settings->weaponTag : WeaponTag::Sidearm;
    if (subtitle) subtitle->text = "Select <color=lime>" + ToString(tag) + "</color> weapon";
    const auto weapons = WeaponManager::GetWeapons(tag, {});
    if (weaponList) {
        // Clears the cards of the previous showing before the list is filled again.
        weaponList->Dispose();
        weaponList->Init(weapons, [this](WeaponCard* card) { WeaponCardSelected(card); });
        weaponList->Sort();
    }
    // The notice and the cards come from the same query, so it appears exactly when there is
    // nothing to pick.
    if (noWeapon) noWeapon->SetActive(weapons.empty());
    if (weaponScroll) weaponScroll->SetVerticalNormalizedPosition(1);
}

void WeaponSelectionScreen::WeaponCardSelected(WeaponCard* card) {
    // A tap on a locked card does nothing and leaves the screen open.
    if (!card || !card->weapon() || !card->weapon()->unlocked()) return;
    // Copied first: going back replaces the settings that hold it.
    auto callback = m_settings ? m_settings->weaponCallback : nullptr;
    // The caller gets the weapon before the screen goes back; without a callback the tap only goes
    // back.
    if (callback) callback(card->weapon());
    Back();
}

void WeaponSelectionScreen::Dispose() {
    if (weaponList) weaponList->Dispose();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

WeaponSelectionScreen* BuildWeaponSelectionScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = Frame<WeaponSelectionScreen>("WeaponSelectionScreen", screens, "SELECT WEAPON", rt);
    screen->subtitle = Label("Subtitle", rt, At({0.5f, 1}, {0, -160}, {1200, 50}), "", 34, Palette::Text,
                             TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* content = nullptr;
    ScrollRect* scroll = GridScroll(rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -120}, {-160, -320}}, {300, 400},
                                    {24, 24}, 5, content);
    screen->weaponScroll = scroll;
    auto* list = scroll->gameObject()->AddComponent<WeaponsList>();
    WeaponCard* cardTemplate = BuildWeaponCard(content);
    // The template stays inactive so it doesn't show up as a card of its own.
    cardTemplate->gameObject()->SetActive(false);
    list->weaponCard = cardTemplate;
    // Gives the list a way to build further cards under whatever parent it passes.
    list->cardFactory = [](Transform* at) { return BuildWeaponCard(at); };
    screen->weaponList = list;
    screen->noWeapon = Label("NoWeapon", rt, At({0.5f, 0.5f}, {0, -60}, {1200, 60}), WeaponSelectionScreen::kNoWeapon,
                             34, Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold)
                           ->gameObject();
    // Hidden until Init finds no weapons for the tag.
    screen->noWeapon->SetActive(false);
    ui.weaponSelectionScreen = screen;
    // Starts hidden; Show brings it up.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
