/*
 * Lets the player choose one weapon from a modal grid and passes the choice to a callback. Each
 * Init form resets the picker through Open, fills the list from WeaponManager::ALL by its own
 * filter, then marks the current choice and disables unsuitable cards. A tap highlights the card,
 * waits a few frames in a coroutine, calls the callback and ends in Finish; Close skips the wait
 * and returns the weapon the picker was opened with. While m_closing is set, further taps and
 * Close are ignored.
 */
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {

// Compares by address, so two weapons with equal values stay distinct. A null list contains
// nothing.
bool Contains(const WeaponPicker::Weapons* weapons, const Weapon& weapon) {
    return weapons && std::any_of(weapons->begin(), weapons->end(),
                                  [&](const std::shared_ptr<Weapon>& w) { return w.get() == &weapon; });
}

std::vector<std::shared_ptr<Weapon>> OwnedWith(WeaponTag tag) {
    std::vector<std::shared_ptr<Weapon>> weapons;
    for (const auto& weapon : WeaponManager::ALL)
        if (weapon && weapon->HasTag(tag)) weapons.push_back(weapon);
    return weapons;
}

} // namespace

// The common start of the Init forms. It stops a close still pending from an earlier tap, which
// would otherwise call the new callback with the old weapon and shut the panel just opened.
void WeaponPicker::Open(Callback onWeaponSelected, std::shared_ptr<Weapon> selectedWeapon) {
    StopAllCoroutines();
    m_closing = false;
    m_onWeaponSelected = std::move(onWeaponSelected);
    m_selectedWeapon = std::move(selectedWeapon);
    if (weaponList) weaponList->Dispose();
    gameObject()->SetActive(true);
}

void WeaponPicker::Init(std::shared_ptr<Weapon> selectedWeapon,
                        const std::vector<WeaponTag>* requiredWeaponsTags, const Weapons* disabledWeapons,
                        Callback onWeaponSelected, const Weapons* unavailableWeapons) {
    // The slot is read before selectedWeapon is moved from on the next line. With no weapon
    // selected the filter falls back to Sidearm.
    const WeaponTag filter = selectedWeapon ? selectedWeapon->slotType : WeaponTag::Sidearm;
    Init(std::move(selectedWeapon), filter, requiredWeaponsTags, disabledWeapons,
         std::move(onWeaponSelected), unavailableWeapons);
}

void WeaponPicker::Init(std::shared_ptr<Weapon> selectedWeapon, WeaponTag filter,
                        const std::vector<WeaponTag>* requiredWeaponsTags, const Weapons* disabledWeapons,
                        Callback onWeaponSelected, const Weapons* unavailableWeapons) {
    // Drops a requirement left by an earlier opening, which OnCardTap would otherwise still
    // enforce.
    m_requirements.reset();
    Open(std::move(onWeaponSelected), std::move(selectedWeapon));
    if (weaponTypeLabel) weaponTypeLabel->text = ArsenalText::TagTitle(filter);
    if (!weaponList) return;
    weaponList->Init(OwnedWith(filter), [this](WeaponCard* card) { OnCardTap(card); });
    weaponList->Sort([](std::vector<WeaponCard*> cards) {
        // Higher level first, stars only as the tie-break: level 10 with 2 stars comes before
        // level 9 with 5. The stable sort keeps full ties in their list order.
        std::stable_sort(cards.begin(), cards.end(), [](const WeaponCard* a, const WeaponCard* b) {
            const Weapon& x = *a->weapon();
            const Weapon& y = *b->weapon();
            if (x.level.level() != y.level.level()) return x.level.level() > y.level.level();
            return x.stars.level() > y.stars.level();
        });
        return cards;
    });
    if (m_selectedWeapon) {
        // The predicate holds a raw pointer; m_selectedWeapon keeps the weapon alive until the
        // next Open.
        const Weapon* selected = m_selectedWeapon.get();
        weaponList->Select([selected](const Weapon& w) { return &w == selected; });
    }
    if (requiredWeaponsTags && !requiredWeaponsTags->empty()) {
        // The tags are copied into the predicate, so it does not depend on the caller's vector. A
        // null or empty vector disables nothing.
        const std::vector<WeaponTag> required = *requiredWeaponsTags;
        weaponList->Disable([required](const Weapon& w) { return !w.HasTags(required); }, kNotAvailable);
    }
    // Here and below the predicate keeps the caller's pointer, so the vector must live as long as
    // the list may call it. A weapon in both lists is disabled twice, with kAlreadyUsed last.
    if (unavailableWeapons)
        weaponList->Disable(
            [unavailableWeapons](const Weapon& w) { return Contains(unavailableWeapons, w); }, kNotAvailable);
    if (disabledWeapons)
        weaponList->Disable([disabledWeapons](const Weapon& w) { return Contains(disabledWeapons, w); },
                            kAlreadyUsed);
}

void WeaponPicker::Init(const WeaponRequirement& requirement, std::shared_ptr<Weapon> selectedWeapon,
                        Callback onWeaponSelected, const Weapons* disabledWeapons) {
    Open(std::move(onWeaponSelected), std::move(selectedWeapon));
    // Storing the requirement makes OnCardTap refuse cards that fail it; the other forms leave it
    // empty.
    m_requirements = requirement;
    if (weaponTypeLabel) weaponTypeLabel->text = ArsenalText::TagTitle(requirement.tag);
    if (!weaponList) return;
    weaponList->Init(OwnedWith(requirement.tag), [this](WeaponCard* card) { OnCardTap(card); });
    // A copy for the predicates below, because the parameter is only a reference to the caller's
    // object.
    const WeaponRequirement req = requirement;
    weaponList->Disable([req](const Weapon& w) { return !req.RequirementMet(&w); }, kNotAvailable);
    if (m_selectedWeapon) {
        const Weapon* selected = m_selectedWeapon.get();
        weaponList->Select([selected](const Weapon& w) { return &w == selected; });
    }
    if (disabledWeapons)
        weaponList->Disable([disabledWeapons](const Weapon& w) { return Contains(disabledWeapons, w); },
                            kAlreadyUsed);
    // Weapons that meet the requirement come first and power decides within each group, so a
    // fitting weapon of power 100 stands before an unfitting one of power 900.
    weaponList->Sort([req](std::vector<WeaponCard*> cards) {
        std::stable_sort(cards.begin(), cards.end(), [&req](const WeaponCard* a, const WeaponCard* b) {
            const bool ma = req.RequirementMet(a->weapon().get());
            const bool mb = req.RequirementMet(b->weapon().get());
            if (ma != mb) return ma;
            return a->weapon()->stats.power() > b->weapon()->stats.power();
        });
        return cards;
    });
}

// Offers weapons of the merge target's damage type, leaving out the target itself and
// exceptWeapon, which a caller can use to keep one weapon out of two slots. A null merge target
// gives an empty list.
void WeaponPicker::Init(const std::string& header, const std::shared_ptr<Weapon>& mergeTarget,
                        const std::shared_ptr<Weapon>& exceptWeapon,
                        std::shared_ptr<Weapon> alreadySelectedWeapon, int, bool,
                        std::function<bool(const Weapon&)> matchPredicate, Callback onWeaponSelected) {
    m_requirements.reset();
    Open(std::move(onWeaponSelected), std::move(alreadySelectedWeapon));
    if (weaponTypeLabel) weaponTypeLabel->text = header;
    if (!weaponList) return;
    std::vector<std::shared_ptr<Weapon>> weapons;
    for (const auto& weapon : WeaponManager::ALL)
        if (weapon && weapon != mergeTarget && weapon != exceptWeapon && mergeTarget &&
            weapon->damageType == mergeTarget->damageType)
            weapons.push_back(weapon);
    weaponList->Init(weapons, [this](WeaponCard* card) { OnCardTap(card); });
    if (m_selectedWeapon) {
        const Weapon* selected = m_selectedWeapon.get();
        weaponList->Select([selected](const Weapon& w) { return &w == selected; });
    }
    // Weapons the predicate rejects stay visible but disabled. An empty predicate leaves the whole
    // list enabled.
    if (matchPredicate) weaponList->DisableExcept(matchPredicate, kUnsuitable);
}

void WeaponPicker::OnCardTap(WeaponCard* card) {
    // Taps while the panel is closing would hand a second weapon to the caller.
    if (m_closing || !card || !card->weapon()) return;
    // A refused tap shows a message and leaves the picker open for another try.
    if (m_requirements && !m_requirements->RequirementMet(card->weapon().get())) {
        if (UI::ShortMessage)
            UI::ShortMessage->Show(card->weapon()->name + kRefusedSuffix, ZVMessageType::Normal);
        return;
    }
    if (weaponList) {
        // Clearing first leaves the tapped card as the single highlighted one.
        weaponList->DeselectAll();
        card->SelectSlot();
    }
    // Stays set until Finish or the next Open clears it.
    m_closing = true;
    StartCoroutine(CloseAfterFrames(card->weapon()));
}

// The weapon is taken by value, so the coroutine owns it across the waits even if its card goes
// away.
Routine WeaponPicker::CloseAfterFrames(std::shared_ptr<Weapon> chosen) {
    // The highlight stays on screen a moment so the choice reads before the panel goes.
    for (int i = 0; i < kCloseFrames; ++i) co_await Wait::EndOfFrame();
    if (weaponList) weaponList->DeselectAll();
    auto callback = m_onWeaponSelected;
    if (callback) callback(std::move(chosen));
    Finish();
}

// Hands back the weapon given at opening, which may be null, so callbacks must accept both null
// and an unchanged choice.
void WeaponPicker::Close() {
    if (m_closing) return;
    // Calls a copy, so a callback that replaces m_onWeaponSelected does not destroy the function
    // being run.
    auto callback = m_onWeaponSelected;
    if (callback) callback(m_selectedWeapon);
    Finish();
}

// The callback and selected weapon stay stored until the next Open overwrites them.
void WeaponPicker::Finish() {
    m_closing = false;
    if (weaponList) weaponList->Dispose();
    gameObject()->SetActive(false);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

// Modal and GridScroll return the root and the card container through their last arguments. The
// picker sits on the root, so deactivating it hides the whole dialog.
WeaponPicker* BuildWeaponPicker(Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("WeaponPicker", parent, {1560, 860}, root);
    auto* picker = root->AddComponent<WeaponPicker>();
    picker->weaponTypeLabel = Label("Title", panel->transform(), At({0.5f, 1}, {0, -44}, {1200, 56}), "", 38,
                                    Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* content = nullptr;
    ScrollRect* scroll = GridScroll(panel->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-40, -120}},
                                    {300, 400}, {20, 20}, 4, content);
    auto* list = scroll->gameObject()->AddComponent<WeaponsList>();
    WeaponCard* cardTemplate = BuildWeaponCard(content);
    // The template lives in the same container as the real cards and must stay hidden there.
    cardTemplate->gameObject()->SetActive(false);
    list->weaponCard = cardTemplate;
    list->cardFactory = [](Transform* at) { return BuildWeaponCard(at); };
    picker->weaponList = list;
    ButtonParts close = MakeButton("Close", panel->transform(), At({1, 1}, {-50, -44}, {64, 64}), "X");
    close.button->onClick.Add(picker, &WeaponPicker::Close);
    root->SetActive(false);
    return picker;
}

} // namespace Grimward
