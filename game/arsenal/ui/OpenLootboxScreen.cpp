#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/arsenal/Lootbox.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/ui/LootboxItemUI.h"
#include "game/combat/camera/CameraController.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/render/RenderPipeline.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Grimward {

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
template <class T> void SetShown(const Ref<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

ItemManager* Inventory() {
    return GameState::profile ? GameState::profile->inventory.get() : nullptr;
}

} // namespace

void OpenLootboxScreen::Show(std::shared_ptr<const Lootbox> crate) {
    auto settings = std::make_shared<OpenLootboxScreenSettings>();
    settings->crate = std::move(crate);
    m_settings = settings;
    ShowThisScreen();
}

void OpenLootboxScreen::Show(const ItemsCollection& items) {
    auto settings = std::make_shared<OpenLootboxScreenSettings>();
    settings->items = items;
    m_settings = settings;
    ShowThisScreen();
}

OpenLootboxScreenSettings* OpenLootboxScreen::openSettings() const {
    return dynamic_cast<OpenLootboxScreenSettings*>(m_settings.get());
}

void OpenLootboxScreen::Init() {
    SetShown(scene, true);
    SetShown(openButton, true);
    SetShown(rewardSelection, false);
    if (camController) camController->StartDefaultLerp();
    SetShown(selection, false);
    SetShown(weaponName, false);
    SetShown(weaponTags, false);
    if (weaponSlotType && weaponSlotType->transform()->parent())
        weaponSlotType->transform()->parent()->gameObject()->SetActive(false);
    SetShown(weaponDescription, false);
    SetShown(pickButton, false);
    for (const auto& button : rewardButtons) SetShown(button, false);
    // Every visit starts from the closed crate.
    if (animator) animator->SetBool("Open", false);
    m_completed = false;
    m_count = 0;

    OpenLootboxScreenSettings* settings = openSettings();
    m_crate = settings ? settings->crate : nullptr;
    if (m_crate) {
        // Rolled and granted once per opening; a Back to the screen reveals the same roll.
        if (!settings->rolled) {
            const int act = GameState::profile ? GameState::profile->currentAct : 0;
            settings->roll = m_crate->OpenLootbox(std::clamp(act, 0, 7));
            settings->rolled = true;
            if (ItemManager* inventory = Inventory()) inventory->Add(settings->roll);
            GameState::SaveProfile();
        }
        m_items = settings->roll;
        LoadModel();
        return;
    }
    m_items = settings ? settings->items : ItemsCollection();
    for (size_t i = 0; i < rewardButtons.size(); ++i) {
        if (!rewardButtons[i] || i >= m_items.items.size()) continue;
        const int index = int(i);
        rewardButtons[i]->Init(m_items.items[i], [this, index] { OnRewardSelected(index); });
    }
}

void OpenLootboxScreen::LoadModel() {
    auto prefab = Resources::LoadPrefab("Lootboxes/" + m_crate->resourceName);
    if (!prefab || !lootboxParent) return;
    GameObject* model = Object::Instantiate(prefab, lootboxParent.get());
    if (!model) return;
    m_lootboxModel = model;
    m_lootBoxAnimator = model->GetComponentInChildren<Animator>(true);
    RenderPipeline::ForceFogRender = true;
}

void OpenLootboxScreen::Open() {
    SetShown(openButton, false);
    if (animator) animator->SetBool("Open", true);
    if (m_lootBoxAnimator) m_lootBoxAnimator->SetBool("Open", true);
    StartCoroutine(m_crate ? RevealRoutine() : ChoiceRoutine());
}

Routine OpenLootboxScreen::RevealRoutine() {
    co_await Wait::Realtime(kRevealDelay);
    SetShown(lootboxContent, true);
    m_count = 0;
    m_completed = false;
    Next();
}

void OpenLootboxScreen::Next() {
    if (m_completed) {
        Back();
        return;
    }
    const int entries = int(m_items.items.size());
    if (m_count >= entries) {
        m_completed = true;
        SetShown(lootboxItem, false);
        if (itemsList) {
            itemsList->gameObject()->SetActive(true);
            itemsList->Init(m_items);
        }
        return;
    }
    if (lootboxItem) lootboxItem->Init(m_items.items[size_t(m_count)]);
    ++m_count;
}

Routine OpenLootboxScreen::ChoiceRoutine() {
    co_await Wait::Realtime(1.0f);
    SetShown(rewardSelection, true);
    co_await Wait::Realtime(0.3f);
    SetShown(rewardButtons[0], true);
    co_await Wait::Realtime(0.2f);
    SetShown(rewardButtons[1], true);
    co_await Wait::Realtime(0.2f);
    SetShown(rewardButtons[2], true);
}

void OpenLootboxScreen::OnRewardSelected(int index) {
    if (index < 0 || size_t(index) >= m_items.items.size()) return;
    if (selection && rewardButtons[size_t(index)]) {
        selection->SetActive(true);
        selection->transform()->SetParent(rewardButtons[size_t(index)]->transform(), false);
    }
    SetShown(weaponName, true);
    SetShown(weaponTags, true);
    if (weaponSlotType && weaponSlotType->transform()->parent())
        weaponSlotType->transform()->parent()->gameObject()->SetActive(true);
    SetShown(weaponDescription, true);
    SetShown(pickButton, true);
    if (auto proto = WeaponManager::GetWeaponProto(m_items.items[size_t(index)].itemType)) {
        if (weaponName) weaponName->text = Upper(proto->name);
        if (weaponTags) {
            std::vector<std::string> names;
            for (WeaponTag tag : proto->tags) names.emplace_back(EnumName(tag));
            weaponTags->text = Upper(ExtMethods::Flatten(names, ", "));
        }
        if (weaponSlotType) weaponSlotType->text = Upper(std::string(EnumName(proto->slotType)));
        if (weaponDescription) weaponDescription->text = proto->description;
    }
    m_itemSelected = index;
}

void OpenLootboxScreen::Pick() {
    if (size_t(m_itemSelected) >= m_items.items.size()) return;
    // Adding a weapon-model item makes the weapon; a second add through the registry would double it.
    if (ItemManager* inventory = Inventory()) inventory->Add(m_items.items[size_t(m_itemSelected)]);
    GameState::SaveProfile();
    Back();
}

void OpenLootboxScreen::Dispose() {
    SetShown(rewardSelection, false);
    if (itemsList) {
        itemsList->Dispose();
        itemsList->gameObject()->SetActive(false);
    }
    SetShown(lootboxContent, false);
    if (m_lootboxModel) {
        Object::Destroy(m_lootboxModel.get());
        m_lootboxModel = nullptr;
        m_lootBoxAnimator = nullptr;
        RenderPipeline::ForceFogRender = true;
    }
    Resources::UnloadUnusedAssets();
    SetShown(scene, false);
}

} // namespace Grimward
