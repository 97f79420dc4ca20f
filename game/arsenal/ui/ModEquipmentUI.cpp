#include "game/arsenal/ui/ModEquipmentUI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/ModUtils.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ModInfoPanelUI.h"
#include "game/arsenal/ui/ModInventoryUI.h"
#include "game/arsenal/ui/ModSlotUI.h"
#include "game/arsenal/ui/UpgradeModPopupUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace Grimward {

namespace {

void Shown(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}

void SetHeight(RectTransform* rt, float height) {
    if (!rt) return;
    Vector2 size = rt->sizeDelta();
    size.y = height;
    rt->SetSizeDelta(size);
}

float Height(RectTransform* rt) {
    return rt ? rt->sizeDelta().y : 0;
}

RectTransform* RectOf(const Behaviour* b) {
    return b ? dynamic_cast<RectTransform*>(b->transform()) : nullptr;
}

} // namespace

std::string ModEquipmentUI::SetsLine(const ModList& mods) {
    const auto bonuses = ModUtils::GetSets(mods);
    if (bonuses.empty()) return "";
    std::string line = "SETS:<color=cyan>";
    for (const auto& set : bonuses) {
        char value[32];
        std::snprintf(value, sizeof value, "%g", double(set->value));
        line += std::string(" +") + value + "% " + std::string(EnumName(set->type)) + ";";
    }
    return ToUpper(line + "</color>");
}

std::shared_ptr<Mod> ModEquipmentUI::FittedMod(ModShape shape) const {
    if (!m_weapon) return nullptr;
    auto it = std::find_if(m_weapon->mods.begin(), m_weapon->mods.end(),
                           [shape](const auto& m) { return m && m->shape == shape; });
    return it == m_weapon->mods.end() ? nullptr : *it;
}

bool ModEquipmentUI::AnySlotOn() const {
    return std::any_of(modSlots.begin(), modSlots.end(),
                       [](const Ref<ModSlotUI>& s) { return s && s->toggle() && s->toggle()->isOn(); });
}

void ModEquipmentUI::Collapse() {
    SetHeight(RectOf(EquippedModPanel.get()), 0);
    SetHeight(SlotsPanel.get(), kSlotsClosed);
}

void ModEquipmentUI::Init(std::shared_ptr<Weapon> weapon) {
    m_weapon = std::move(weapon);
    UpdateSlots();
    if (Inventory) Inventory->Init();
    Collapse();
}

void ModEquipmentUI::Dispose() {
    Close();
    if (Inventory) Inventory->Dispose();
}

void ModEquipmentUI::UpdateSlots() {
    if (!m_weapon) return;
    for (const auto& slot : modSlots)
        if (slot) slot->Init(FittedMod(slot->SlotShape));
    if (AnySlotOn()) {
        m_equippedMod = FittedMod(m_lastSelectedSlot);
        if (EquippedModPanel) EquippedModPanel->ShowModInfo(m_equippedMod);
    }
    if (sets) sets->text = SetsLine(m_weapon->mods);
    if (statsInfo) statsInfo->UpdateStats();
}

void ModEquipmentUI::OnSlotSelected(ModShape shape) {
    if (Inventory) Inventory->OnWeaponSlotSelected(shape);
    if (!screenInitialized) ShowModScreen();
    m_equippedMod = FittedMod(shape);
    if (EquippedModPanel) EquippedModPanel->ShowModInfo(m_equippedMod);
    m_lastSelectedSlot = shape;
}

void ModEquipmentUI::ShowModScreen() {
    screenInitialized = true;
    Shown(closeScreenButton, false);
    Shown(LevelUpgrade, false);
    Shown(equipButton, false);
    Shown(equippedLabel, false);
    Shown(closeModManagementButton, true);
    if (Inventory) Inventory->gameObject()->SetActive(true);
    if (FilterButton) FilterButton->gameObject()->SetActive(true);
    if (SellButton) SellButton->gameObject()->SetActive(true);
    if (statsInfo) statsInfo->EnterModScreen();
    if (m_animation) StopCoroutine(m_animation);
    m_animation = StartCoroutine(OpenAnimation());
}

Routine ModEquipmentUI::OpenAnimation() {
    RectTransform* panel = RectOf(EquippedModPanel.get());
    float elapsed = 0;
    while (elapsed < kOpenSeconds) {
        SetHeight(panel, Height(panel) + (kPanelOpen - Height(panel)) * kPanelEase);
        SetHeight(SlotsPanel.get(),
                  Height(SlotsPanel.get()) + (kSlotsOpen - Height(SlotsPanel.get())) * kSlotsEase);
        co_await Wait::Frame();
        elapsed += Time::unscaledDeltaTime;
    }
    SetHeight(panel, kPanelOpen);
    SetHeight(SlotsPanel.get(), kSlotsOpen);
}

void ModEquipmentUI::OnSlotDeselected() {
    if (AnySlotOn()) return;
    if (Inventory) Inventory->ResetShapeFilter();
    if (EquippedModPanel) EquippedModPanel->ShowNoSelection();
    m_equippedMod = nullptr;
}

void ModEquipmentUI::OnEquipPressed(const std::shared_ptr<Mod>& mod) {
    if (!m_weapon || !mod) return;
    if (m_weapon->EquipMod(mod))
        UpdateSlots();
    else if (UI::ShortMessage)
        UI::ShortMessage->Show(kUnsuccessful, ZVMessageType::Warning);
}

void ModEquipmentUI::OnRemovePressed() {
    if (!m_weapon || !m_equippedMod) return;
    if (m_weapon->RemoveMod(m_equippedMod))
        UpdateSlots();
    else if (UI::ShortMessage)
        UI::ShortMessage->Show(kUnsuccessful, ZVMessageType::Warning);
}

void ModEquipmentUI::OnUpgradeEquippedModPressed() {
    if (upgradeModPopup && m_equippedMod)
        upgradeModPopup->Init(m_equippedMod, [this] { OnUpgradeCompleted(); });
}

void ModEquipmentUI::OnUpgradeCompleted() {
    if (m_weapon) m_weapon->UpdateStats();
    if (EquippedModPanel) EquippedModPanel->ShowModInfo(m_equippedMod);
    if (m_equippedMod)
        for (const auto& slot : modSlots)
            if (slot && slot->SlotShape == m_equippedMod->shape) slot->Init(m_equippedMod);
    if (statsInfo) statsInfo->UpdateStats();
}

void ModEquipmentUI::Close() {
    if (m_animation) StopCoroutine(m_animation);
    if (Inventory) Inventory->SelectNone();
    for (const auto& slot : modSlots)
        if (slot && slot->toggle()) slot->toggle()->SetIsOn(false);
    Shown(closeScreenButton, true);
    Shown(closeModManagementButton, false);
    screenInitialized = false;
    if (Inventory) Inventory->gameObject()->SetActive(false);
    if (FilterButton) FilterButton->gameObject()->SetActive(false);
    if (SellButton) SellButton->gameObject()->SetActive(false);
    const EquippedWeapons* loadout = GameState::profile ? GameState::profile->equippedWeapons.get() : nullptr;
    const bool inLoadout = loadout && m_weapon && loadout->IsWeaponEquipped(m_weapon);
    Shown(equippedLabel, inLoadout);
    Shown(equipButton, !inLoadout);
    if (statsInfo) statsInfo->ExitModScreen();
    if (upgradeModPopup) upgradeModPopup->gameObject()->SetActive(false);
    Collapse();
}

} // namespace Grimward
