#include "game/arsenal/ui/WeaponSelectionScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponsList.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Grimward {

void WeaponSelectionScreen::Show(WeaponTag tag,
                                 std::function<void(std::shared_ptr<Weapon>)> onWeaponSelected) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->weaponTag = tag;
    m_settings->weaponCallback = std::move(onWeaponSelected);
    ShowThisScreen();
}

void WeaponSelectionScreen::Init() {
    const WeaponTag tag = m_settings ? m_settings->weaponTag : WeaponTag::Sidearm;
    if (subtitle) subtitle->text = "Select <color=lime>" + ToString(tag) + "</color> weapon";
    if (weaponList) {
        weaponList->Dispose();
        weaponList->Init(WeaponManager::GetWeapons(tag, {}),
                         [this](WeaponCard* card) { WeaponCardSelected(card); });
        weaponList->Sort();
    }
    if (weaponScroll) weaponScroll->SetVerticalNormalizedPosition(1);
}

void WeaponSelectionScreen::WeaponCardSelected(WeaponCard* card) {
    if (!card || !card->weapon() || !card->weapon()->unlocked()) return;
    // Copied first: going back replaces the settings that hold it.
    auto callback = m_settings ? m_settings->weaponCallback : nullptr;
    if (callback) callback(card->weapon());
    Back();
}

void WeaponSelectionScreen::Dispose() {
    if (weaponList) weaponList->Dispose();
}

} // namespace Grimward
