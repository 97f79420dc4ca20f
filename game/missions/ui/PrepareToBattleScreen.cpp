/*
 * Prepares weapon slots for a level and checks whether a battle could start. Show stores the
 * level, Init passes its required tags to the slots, and each slot asks WeaponManager for its
 * weapons and opens if one is unlocked. StartBattle stops at the first check that fails: level,
 * energy, then a chosen weapon. The builder fills in no slot or button, so each use of them is
 * guarded.
 */
#include "game/missions/ui/PrepareToBattleScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/foundation/Price.h"
#include "game/missions/Level.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

void PrepareToBattleSlot::Awake() {
    // No weapon is chosen yet, so the card stays hidden until SetWeapon fills it.
    if (weaponCard) weaponCard->gameObject()->SetActive(false);
    if (button) button->onClick.Add([] {});
}

void PrepareToBattleSlot::Init(WeaponTag filter, const std::vector<WeaponTag>& tags) {
    m_weaponList = WeaponManager::GetWeapons(filter, tags);
    // Locked weapons stay in the list, but a slot with nothing else counts as closed; null entries
    // are passed over.
    const bool any = std::any_of(m_weaponList.begin(), m_weaponList.end(),
                                 [](const std::shared_ptr<Weapon>& w) { return w && w->unlocked(); });
    if (button) button->SetInteractable(any);
    if (notAvailable) notAvailable->gameObject()->SetActive(!any);
}

void PrepareToBattleSlot::SetWeapon(std::shared_ptr<Weapon> weapon) {
    m_selectedWeapon = std::move(weapon);
    if (!weaponCard || !m_selectedWeapon) return;
    weaponCard->gameObject()->SetActive(true);
    weaponCard->Init(m_selectedWeapon, nullptr);
}

void PrepareToBattleScreen::Awake() {
    ScreenBase::Awake();
    if (Battle) Battle->onClick.Add(this, &PrepareToBattleScreen::StartBattle);
}

void PrepareToBattleScreen::Show(std::shared_ptr<Level> shownLevel) {
    level = std::move(shownLevel);
    m_settings = std::make_shared<ScreenSettings>();
    // The level goes into the settings as well as into the member that Init and StartBattle read.
    m_settings->level = level;
    ShowThisScreen();
}

void PrepareToBattleScreen::Init() {
    const std::vector<WeaponTag> tags = level ? level->requiredWeaponsTags : std::vector<WeaponTag>{};
    if (SidearmSlot) SidearmSlot->Init(WeaponTag::Sidearm, tags);
    if (SecondarySlot) SecondarySlot->Init(WeaponTag::Short_Range, tags);
    if (PrimarySlot) PrimarySlot->Init(WeaponTag::Primary, tags);
    if (SpecialSlot) SpecialSlot->Init(WeaponTag::Special, tags);
}

void PrepareToBattleScreen::StartBattle() {
    if (!level) return;
    // A level without requiredEnergy passes; a charge that is not available ends the call
    // silently.
    if (level->requiredEnergy && !level->requiredEnergy->chargeAvailable()) return;
    const PrepareToBattleSlot* slots[] = {SidearmSlot.get(), SecondarySlot.get(), PrimarySlot.get(),
                                          SpecialSlot.get()};
    // A missing slot counts as an empty one, and a single weapon in one slot is enough to pass.
    const bool empty = std::all_of(std::begin(slots), std::end(slots), [](const PrepareToBattleSlot* slot) {
        return !slot || !slot->GetWeapon();
    });
    if (empty) {
        if (UI::DialogBox) UI::DialogBox->Show(kErrorHeader, kNoWeapon);
        return;
    }
    // No battle follows from this screen, so nothing is charged.
}

PrepareToBattleScreen* BuildPrepareToBattleScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    RectTransform* prep = Rect("PrepareToBattleScreen", screens, Fill());
    ui.prepareToBattleScreen = prep->gameObject()->AddComponent<PrepareToBattleScreen>();
    prep->gameObject()->SetActive(false);
    return ui.prepareToBattleScreen;
}

} // namespace Grimward
