#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreenFilterToggle.h"
#include "game/arsenal/ui/ArmoryWikiScreen.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/ui/RectTransformFitter.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

void ArmoryScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->scrollRectNormalizedPosition = 1;
    ShowThisScreen();
}

std::vector<WeaponTag> ArmoryScreen::FilterTags(int id) {
    switch (id) {
    case 1:
        return {WeaponTag::Pistol};
    case 2:
        return {WeaponTag::Assault_Rifle};
    case 3:
        return {WeaponTag::Sniper_Rifle, WeaponTag::Heavy};
    case 4:
        return {WeaponTag::Shotgun};
    case 5:
        return {WeaponTag::SMG};
    default:
        return {};
    }
}

std::vector<WeaponCard*> ArmoryScreen::ArmoryOrder(std::vector<WeaponCard*> cards) {
    std::stable_sort(cards.begin(), cards.end(), [](const WeaponCard* a, const WeaponCard* b) {
        const Weapon& x = *a->weapon();
        const Weapon& y = *b->weapon();
        if (x.level.level() != y.level.level()) return x.level.level() > y.level.level();
        if (x.stars.level() != y.stars.level()) return x.stars.level() > y.stars.level();
        const bool xe = x.rarity == WeaponTag::Epic, ye = y.rarity == WeaponTag::Epic;
        if (xe != ye) return xe;
        const bool xr = x.rarity == WeaponTag::Rare, yr = y.rarity == WeaponTag::Rare;
        if (xr != yr) return xr;
        return false;
    });
    return cards;
}

std::string ArmoryScreen::CollectionRatingText(float rating) {
    return "<color=white>Total value:</color> Better (bigger) than collection of <color=white>" +
           ArsenalText::TwoDecimals(rating) + "% </color>of players.";
}

void ArmoryScreen::Init() {
    if (weaponCard) weaponCard->gameObject()->SetActive(false);
    if (!weaponsToggle || weaponsToggle->isOn()) {
        InitWeaponCards();
    } else {
        weaponsToggle->SetIsOn(true);
        // The scene binds the toggle to TurnOnArmory; without that binding switch here.
        if (m_wikiOpened) TurnOnArmory(true);
    }
    if (m_settings && m_settings->filter) {
        SetFilter(m_settings->weaponTags);
        EnableToggle(m_settings->weaponTags);
    } else {
        ResetFilter();
        if (toggles[0]) toggles[0]->Select();
    }
    Canvas::ForceUpdateCanvases();
    if (fitter) fitter->Fit();
    if (weaponsScrollRect && m_settings)
        weaponsScrollRect->SetVerticalNormalizedPosition(m_settings->scrollRectNormalizedPosition);
    // The first frame shows the cards at the restored place; the rest follow frame by frame.
    if (allList && !m_wikiOpened) allList->BuildCardsNearView(0);
    if (collectionRating) collectionRating->text = CollectionRatingText(WeaponManager::GetUpgradesProgress());
    float power = 0;
    for (const auto& weapon : WeaponManager::ALL)
        if (weapon) power += weapon->stats.power();
    if (totalPower) totalPower->text = ArsenalText::Whole(power);
}

void ArmoryScreen::InitWeaponCards() {
    if (!allList) return;
    allList->Init(WeaponManager::ALL, [this](WeaponCard* card) { OnWeaponCardSelect(card); });
    allList->Sort(&ArmoryScreen::ArmoryOrder);
}

void ArmoryScreen::SetFilter(int id) {
    if (id == 0) {
        ResetFilter();
        return;
    }
    const std::vector<WeaponTag> tags = FilterTags(id);
    if (tags.empty()) return;
    SetFilter(tags);
}

void ArmoryScreen::SetFilter(const std::vector<WeaponTag>& tags) {
    if (allList) allList->HideExcept([&tags](const Weapon& w) { return w.HasOneOf(&tags); });
    if (m_settings) {
        m_settings->filter = true;
        m_settings->weaponTags = tags;
    }
}

void ArmoryScreen::ResetFilter() {
    if (allList) allList->Unhide();
    if (m_settings) m_settings->filter = false;
}

void ArmoryScreen::EnableToggle(const std::vector<WeaponTag>& tags) {
    if (tags.empty()) return;
    int index = 3;
    switch (tags.front()) {
    case WeaponTag::Pistol:
        index = 1;
        break;
    case WeaponTag::Assault_Rifle:
        index = 2;
        break;
    case WeaponTag::Shotgun:
        index = 4;
        break;
    case WeaponTag::SMG:
        index = 5;
        break;
    default:
        break;
    }
    if (toggles[size_t(index)]) toggles[size_t(index)]->Select();
}

void ArmoryScreen::SaveState() {
    if (weaponsScrollRect && m_settings)
        m_settings->scrollRectNormalizedPosition = weaponsScrollRect->verticalNormalizedPosition();
}

void ArmoryScreen::Dispose() {
    if (m_wikiOpened) {
        if (wiki) wiki->Dispose();
    } else if (allList) {
        allList->Dispose();
    }
}

void ArmoryScreen::SwitchWiki() {
    if (m_wikiOpened) {
        if (wiki) wiki->Dispose();
        InitWeaponCards();
        if (SideMenu) SideMenu->SetActive(true);
        if (weaponsScrollRect) weaponsScrollRect->gameObject()->SetActive(true);
    } else {
        if (allList) allList->Dispose();
        if (wiki) wiki->Init();
        if (SideMenu) SideMenu->SetActive(false);
        if (weaponsScrollRect) weaponsScrollRect->gameObject()->SetActive(false);
    }
    m_wikiOpened = !m_wikiOpened;
}

void ArmoryScreen::TurnOnArmory(bool state) {
    if (state && m_wikiOpened) SwitchWiki();
}

void ArmoryScreen::TurnOnWiki(bool state) {
    if (state && !m_wikiOpened) SwitchWiki();
}

void ArmoryScreen::OnWeaponCardSelect(WeaponCard* card) {
    if (card && card->weapon() && UI::WeaponUpgrade) UI::WeaponUpgrade->Show(card->weapon());
}

} // namespace Grimward
