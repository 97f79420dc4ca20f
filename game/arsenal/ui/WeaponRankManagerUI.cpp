/*
 * Ranks up a weapon by merging one or two other weapons into it. UpdateVisuals decides whether the
 * weapon can rank up and fetches the workshop's requirements, which the slots, the picker and the
 * merge then share through m_requirements. Tapping a slot opens the picker, OnMaterialPicked
 * checks and stores the result, and the upgrade button leads through the confirmation popup to
 * Merge. The picks are cleared after a merge and when the tab is disabled.
 */
#include "game/arsenal/ui/WeaponRankManagerUI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/MergeConfirmPopup.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
void Message(const char* text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Normal);
}
} // namespace

// Picks up the page's current weapon whenever the tab is activated. With no current weapon the tab
// keeps what it last showed.
void WeaponRankManagerUI::OnEnable() {
    if (weaponUpgradeScreen && weaponUpgradeScreen->currentWeapon())
        Init(weaponUpgradeScreen->currentWeapon());
}

// Forgets the chosen materials, so the next opening starts with empty slots.
void WeaponRankManagerUI::OnDisable() {
    if (statsInfoPanel) statsInfoPanel->gameObject()->SetActive(false);
    m_secondWeapon = m_thirdWeapon = nullptr;
}

void WeaponRankManagerUI::Init(std::shared_ptr<Weapon> weapon) {
    m_weapon = std::move(weapon);
    if (statsInfoPanel) statsInfoPanel->gameObject()->SetActive(true);
    UpdateVisuals();
}

void WeaponRankManagerUI::HideCard(WeaponCard* card) {
    if (card) card->gameObject()->SetActive(false);
}

// Either explains why no rank up is possible or sets up the slots and button. With one star or
// fewer the reason is kTwoStar, tested before the star cap, so such a weapon never reads kMaxRank.
void WeaponRankManagerUI::UpdateVisuals() {
    if (!m_weapon) return;
    const int stars = m_weapon->stars.level();
    // One rule with the workshop and the level tab: the weapon's own star limit ends the ranks.
    const char* refusal = stars <= 1 ? kTwoStar : m_weapon->starsCapReached() ? kMaxRank : nullptr;
    if (refusal) {
        // The refusal replaces the crafting widgets, so the cards, help line and button all go
        // before the text appears.
        HideCard(secondWeaponCard.get());
        HideCard(thirdWeaponCard.get());
        if (helpLine) helpLine->gameObject()->SetActive(false);
        if (upgradeButton) upgradeButton->Hide();
        if (notCraftable) {
            notCraftable->gameObject()->SetActive(true);
            notCraftable->text = refusal;
        }
        return;
    }
    if (helpLine) helpLine->gameObject()->SetActive(true);
    if (notCraftable) notCraftable->gameObject()->SetActive(false);
    // Must come before ShowRequirements, which reads the star count, damage type and number of
    // materials from it.
    m_requirements = WeaponManager::workshop.GetCraftRequirements(*m_weapon);
    ShowRequirements();
    if (upgradeButton) {
        // Null stands where the parts tab passes a cost: the price of a rank is the material
        // weapons, so no item price is given.
        upgradeButton->Show(kLabel, nullptr, [this] { ShowCraftConfirmationPopup(); });
        upgradeButton->HideItemsBG();
    }
}

// Puts a placeholder only into slots without a pick, so a redraw does not wipe cards already
// chosen. Slot 0 is the second weapon and slot 1 the third.
void WeaponRankManagerUI::ShowRequirements() {
    auto placeholder = [this](WeaponCard* card, int slot) {
        auto tap = [this, slot](WeaponCard*) { ChooseMaterial(slot); };
        // An exact-type requirement also names the shard type on the placeholder; otherwise stars
        // and damage type are enough.
        if (m_requirements.exactType)
            card->InitAsPlaceholder(m_requirements.stars, m_requirements.damageType,
                                    m_requirements.shardsType, tap);
        else
            card->InitAsPlaceholder(m_requirements.stars, m_requirements.damageType, tap);
    };
    if (secondWeaponCard) {
        secondWeaponCard->gameObject()->SetActive(true);
        if (!m_secondWeapon) placeholder(secondWeaponCard.get(), 0);
    }
    if (thirdWeaponCard) {
        // The third card shows only for a two-material requirement; with a count of 1 it is
        // hidden.
        const bool two = m_requirements.count == 2;
        thirdWeaponCard->gameObject()->SetActive(two);
        if (two && !m_thirdWeapon) placeholder(thirdWeaponCard.get(), 1);
    }
}

void WeaponRankManagerUI::ChooseMaterial(int slot) {
    if (!weaponPicker || !m_weapon) return;
    // The other slot's weapon goes in as the picker's excluded weapon, so one weapon cannot fill
    // both slots. This slot's own pick goes in as the current choice, which the picker hands back
    // if it is closed without a tap.
    const auto& other = slot == 0 ? m_thirdWeapon : m_secondWeapon;
    const auto& current = slot == 0 ? m_secondWeapon : m_thirdWeapon;
    weaponPicker->Init(
        "SELECT MATERIAL", m_weapon, other, current, m_requirements.stars, m_requirements.exactType,
        m_requirements.MatchDelegate(),
        [this, slot](std::shared_ptr<Weapon> weapon) { OnMaterialPicked(slot, std::move(weapon)); });
}

void WeaponRankManagerUI::OnMaterialPicked(int slot, std::shared_ptr<Weapon> weapon) {
    // Null arrives when the picker is closed with this slot still empty, and the slot stays that
    // way.
    if (!weapon) return;
    // The picker uses the same predicate only to disable cards, so the match is tested again
    // before the weapon is stored. A refusal here or below leaves the earlier pick in place.
    if (!m_requirements.MatchDelegate()(*weapon)) {
        Message("Can't use this weapon as upgrade material.");
        return;
    }
    if (MergeScreen::CarriedByRun(*weapon)) return Message(MergeScreen::kDeployed);
    (slot == 0 ? m_secondWeapon : m_thirdWeapon) = weapon;
    // Replaces the placeholder with the real weapon. The card keeps the same tap action, so the
    // player can change the pick.
    if (WeaponCard* card = (slot == 0 ? secondWeaponCard : thirdWeaponCard).get())
        card->Init(weapon, [this, slot](WeaponCard*) { ChooseMaterial(slot); });
}

// Asks for what is missing in order: the weapon, the second, then the third if two are needed.
// Nothing is merged here; Merge runs from the popup's callback.
void WeaponRankManagerUI::ShowCraftConfirmationPopup() {
    if (!m_weapon) return Message("Select a weapon you'd like to rank up");
    if (!m_secondWeapon) return Message("Select a second weapon as the rank up material");
    if (m_requirements.count == 2 && !m_thirdWeapon)
        return Message("Select a third weapon as the rank up material");
    if (mergeConfirmPopup)
        mergeConfirmPopup->Init(m_weapon, m_secondWeapon, m_requirements.count == 2 ? m_thirdWeapon : nullptr,
                                [this] { Merge(); });
}

void WeaponRankManagerUI::Merge() {
    if (!m_weapon) return;
    // The third weapon is passed only when two materials are required, so a leftover pick is not
    // handed to the workshop.
    WeaponManager::workshop.Merge(m_weapon, m_secondWeapon,
                                  m_requirements.count == 2 ? m_thirdWeapon : nullptr);
    // Cleared before the redraw, because ShowRequirements would otherwise keep showing the spent
    // weapons. If the merge brought the weapon to its star cap, the same redraw shows the refusal
    // instead of new slots.
    m_secondWeapon = m_thirdWeapon = nullptr;
    UpdateVisuals();
    if (UI::BigMessage) UI::BigMessage->Show("CRAFT COMPLETE");
    if (weaponUpgradeScreen) weaponUpgradeScreen->UpdateVisuals();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

WeaponRankManagerUI* BuildWeaponRankManagerUI(Transform* parent, WeaponUpgradeScreen* page, WeaponStatsPanelUI* stats,
                                  Transform* popups) {
    RectTransform* rt = Rect("RankTab", parent, Fill());
    auto* tab = rt->gameObject()->AddComponent<WeaponRankManagerUI>();
    tab->weaponUpgradeScreen = page;
    tab->statsInfoPanel = stats;
    Caption(rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-48, 40}}, "WEAPON RANK", 26);
    tab->helpLine = Paragraph("HelpLine", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-48, 70}},
                              "Tap a slot to choose a weapon to merge into this one.", 24);
    tab->notCraftable = Fit(Label("NotCraftable", rt, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {-48, 120}},
                                  "", 28, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold));
    // Makes one material card, anchored to the top centre, scaled to 0.78 and moved sideways by x;
    // -130 and 130 place the pair evenly around the middle.
    auto slot = [&](const char* name, float x) {
        WeaponCard* c = BuildWeaponCard(rt);
        c->gameObject()->name = name;
        RT(c)->SetAnchorMin({0.5f, 1});
        RT(c)->SetAnchorMax({0.5f, 1});
        RT(c)->SetAnchoredPosition({x, -310});
        c->transform()->SetLocalScale(Vector3(0.78f, 0.78f, 1));
        c->gameObject()->SetActive(false);
        return c;
    };
    tab->secondWeaponCard = slot("Material1", -130);
    tab->thirdWeaponCard = slot("Material2", 130);
    tab->upgradeButton = BuildWeaponUpgradeButton(rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {-48, 140}});
    tab->upgradeButton->gameObject()->SetActive(false);
    // The picker and the confirmation popup go under the popups parent rather than the tab, so
    // hiding the tab does not hide them through the hierarchy.
    tab->weaponPicker = BuildWeaponPicker(popups);
    tab->mergeConfirmPopup = BuildMergeConfirmPopup(popups);
    // Starts inactive; activating the tab later runs OnEnable, which loads the weapon.
    rt->gameObject()->SetActive(false);
    return tab;
}

} // namespace Grimward
