#include "game/arsenal/ui/MergeScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/DismantleScreen.h"
#include "game/arsenal/ui/MergeConfirmPopup.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/content/ArmoryModels.h"
#include "game/app/GameState.h"
#include "game/missions/activities/LevelManager.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/HelpPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {

const Color kMaterialHighlight(1, 0.25f, 0.2f, 1);

void Message(const char* text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Normal);
}

void Hide(const Ref<WeaponCard>& card) {
    if (card) card->gameObject()->SetActive(false);
}

} // namespace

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
    return !WeaponManager::CraftableWeapons().empty();
}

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

bool MergeScreen::IsCraftable(const Weapon& weapon) const {
    return std::any_of(craftable.begin(), craftable.end(), [&](const auto& c) { return c.get() == &weapon; });
}

void MergeScreen::Init() {
    Hide(headerWeaponCard);
    Hide(mainSelectedWeapon);
    Hide(secondWeaponCard);
    Hide(thirdWeaponCard);
    if (screenHeader) screenHeader->SetActive(true);
    UpdateCraftable();
    if (weaponList) {
        std::vector<std::shared_ptr<Weapon>> listed;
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

void MergeScreen::Sort() {
    if (weaponList)
        weaponList->Sort([this](std::vector<WeaponCard*> cards) { return WorkshopOrder(cards, craftable); });
}

void MergeScreen::DisableMaxed() {
    if (weaponList) weaponList->Disable([](const Weapon& w) { return w.starsCapReached(); }, kMax);
}

void MergeScreen::OnWeaponSlotSelected(WeaponCard* card) {
    if (!card || !card->weapon()) return;
    if (card == m_mainWeaponCardSelected.get()) return DeselectEverything();
    if (!m_mainWeaponCardSelected) {
        if (!card->cardDisabled) SelectMain(card);
        return;
    }
    const Weapon& weapon = *card->weapon();
    if (!m_requirements.MatchDelegate()(weapon)) return Message("Can't use this weapon as upgrade material.");
    if (card == m_secondCardSelected.get()) return DeselectSecond();
    if (card == m_thirdCardSelected.get()) return DeselectThird();
    if (CarriedByRun(weapon)) return Message(kDeployed);
    if (!m_secondCardSelected)
        SelectSecond(card);
    else if (m_requirements.count == 2 && !m_thirdCardSelected)
        SelectThird(card);
}

void MergeScreen::SelectMain(WeaponCard* card) {
    if (weaponList) weaponList->DisableNotifications();
    m_mainWeaponCardSelected = card;
    card->SelectSlot();
    const std::shared_ptr<Weapon>& weapon = card->weapon();
    m_requirements = WeaponManager::workshop.GetCraftRequirements(*weapon);
    ShowRequirements();
    if (weaponList) {
        auto match = m_requirements.MatchDelegate();
        weaponList->Disable([match](const Weapon& w) { return !match(w); }, "");
    }
    card->EnableCard();
    if (mainSelectedWeapon) {
        mainSelectedWeapon->gameObject()->SetActive(true);
        mainSelectedWeapon->Init(weapon, [this](WeaponCard*) { DeselectEverything(); });
    }
    ShowMainWeaponVisual(weapon);
}

void MergeScreen::ShowMainWeaponVisual(const std::shared_ptr<Weapon>& weapon) {
    if (headerWeaponCard) {
        headerWeaponCard->gameObject()->SetActive(true);
        headerWeaponCard->Init(weapon, nullptr);
    }
    if (screenHeader) screenHeader->SetActive(false);
    auto prefab = Resources::LoadPrefab(ArmoryModels::PreviewPath(weapon->shardsType));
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
    }
    RenderPipeline::ForceFogRender = true;
}

void MergeScreen::DisposeMainWeaponVisual() {
    if (!m_weaponScene) return;
    Object::Destroy(m_weaponScene->gameObject());
    m_weaponScene = nullptr;
    Resources::UnloadUnusedAssets();
    if (noSelectionScene) noSelectionScene->SetActive(true);
    RenderPipeline::ForceFogRender = true;
}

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

void MergeScreen::DeselectSecond() {
    if (m_secondCardSelected) m_secondCardSelected->DeselectSlot();
    m_secondCardSelected = nullptr;
    Hide(secondWeaponCard);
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

void MergeScreen::DeselectEverything() {
    if (weaponList) weaponList->EnableNotification([this](const Weapon& w) { return IsCraftable(w); });
    for (Ref<WeaponCard>* chosen : {&m_mainWeaponCardSelected, &m_secondCardSelected, &m_thirdCardSelected}) {
        if (*chosen) (*chosen)->DeselectSlot();
        *chosen = nullptr;
    }
    if (weaponList) weaponList->EnableAll();
    DisableMaxed();
    Hide(mainSelectedWeapon);
    Hide(secondWeaponCard);
    Hide(thirdWeaponCard);
    Hide(headerWeaponCard);
    if (screenHeader) screenHeader->SetActive(true);
    DisposeMainWeaponVisual();
}

void MergeScreen::SetFilter(WeaponTag tag, bool state) {
    if (!weaponList) return;
    if (state) {
        weaponList->HideExcept([tag](const Weapon& w) { return w.damageType == tag; });
        return;
    }
    if (!toggleGroup || !toggleGroup->AnyTogglesOn()) weaponList->Unhide();
}

void MergeScreen::SetFilterImpact(bool state) {
    SetFilter(WeaponTag::Impact, state);
}
void MergeScreen::SetFilterPuncture(bool state) {
    SetFilter(WeaponTag::Puncture, state);
}
void MergeScreen::SetFilterSlash(bool state) {
    SetFilter(WeaponTag::Slash, state);
}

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
    if (!m_mainWeaponCardSelected || !m_secondCardSelected) return;
    std::vector<WeaponCard*> materials{m_secondCardSelected.get()};
    if (m_requirements.count == 2 && m_thirdCardSelected) materials.push_back(m_thirdCardSelected.get());
    WeaponManager::workshop.Merge(m_mainWeaponCardSelected->weapon(), materials[0]->weapon(),
                                  materials.size() > 1 ? materials[1]->weapon() : nullptr);
    // The materials' cards go with them; the slots forget them first.
    m_secondCardSelected = m_thirdCardSelected = nullptr;
    if (weaponList) weaponList->Remove(materials);
    UpdateCraftable();
    if (weaponList) weaponList->UpdateVisuals();
    DeselectEverything();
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
    if (m_mainWeaponCardSelected) DeselectEverything();
    if (weaponList) weaponList->Dispose();
    for (const auto& toggle : filterToggles)
        if (toggle) toggle->SetIsOn(false);
    Resources::UnloadUnusedAssets();
}

} // namespace Grimward
