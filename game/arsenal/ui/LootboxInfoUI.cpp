#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/arsenal/Lootbox.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/GrowingPrice.h"
#include "game/foundation/Profile.h"
#include "game/meta/LootboxPackage.h"
#include "game/ui/ItemUI.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cctype>

namespace Grimward {

namespace {

// "x3" after its prefix; appended piece by piece, as GCC 12 warns falsely (-Wrestrict) on "x" + number.
std::string Count(int count, const char* prefix) {
    std::string text = prefix;
    text += std::to_string(count);
    return text;
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
template <class T> void SetShown(const Ref<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

int CurrentAct() {
    const int act = GameState::profile ? GameState::profile->currentAct : 0;
    return std::clamp(act, 0, 7);
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

} // namespace

std::string LootboxInfoUI::CreditsText(const Lootbox& crate, int act) {
    const int min = crate.creditsMin[size_t(act)];
    const int max = crate.creditsMax[size_t(act)];
    if (min == max) return ExtMethods::ToShortString(min);
    return ExtMethods::ToShortString(min) + "-" + ExtMethods::ToShortString(max);
}

void LootboxInfoUI::UpdateLootboxInfo() {
    if (!m_lootbox) return;
    const Lootbox& crate = *m_lootbox;
    const size_t act = size_t(CurrentAct());
    if (lootboxTitle) lootboxTitle->text = Upper(crate.name);
    if (lootboxSubtitle) lootboxSubtitle->text = crate.subtitle();
    if (lootboxImage) lootboxImage->sprite = SpriteManager::GetLootboxSprite(crate.resourceName);
    if (values1) values1->text = Count(crate.cardsCount[act], "\nx");
    if (creditsValue && creditsValue->amount) creditsValue->amount->text = CreditsText(crate, int(act));
    std::string content, values;
    if (crate.rareCount[act] >= 1) {
        content += "Rares";
        values += Count(crate.rareCount[act], "x");
    }
    if (crate.epicCount[act] > 0) {
        content += "\nEpics";
        values += Count(crate.epicCount[act], "\nx");
    }
    if (crate.legendaryCount[act] > 0) {
        content += "\nLegendary";
        values += Count(crate.legendaryCount[act], "\nx");
    }
    if (content2) content2->text = content;
    if (values2) values2->text = values;
}

void LootboxInfoUI::Init(LootboxSlot* slot) {
    m_slot = slot;
    m_lootbox = slot ? slot->lootbox : nullptr;
    gameObject()->SetActive(true);
    UpdateLootboxInfo();
    UpdateSlotInfo();
    StopCoroutine(m_refresh);
    if (gameObject()->activeInHierarchy()) m_refresh = StartCoroutine(RefreshRoutine());
    m_onTapAction = [this] { SlotAction(); };
}

Routine LootboxInfoUI::RefreshRoutine() {
    for (;;) {
        co_await Wait::Realtime(1.0f);
        UpdateSlotInfo();
    }
}

void LootboxInfoUI::UpdateSlotInfo() {
    if (!m_slot) return;
    m_status = m_slot->UpdateStatus();
    switch (m_status) {
    case LootboxSlotStatus::ReadyToBeOpened:
        Hide();
        break;
    case LootboxSlotStatus::UnlockingInProgress:
        SetShown(anotherUnlockPanel, false);
        SetShown(timerPanel, true);
        SetShown(timer, true);
        if (timer) timer->text = ExtMethods::ToNiceString(m_slot->timeLeft());
        SetShown(loadingAnimation, true);
        if (buttonText) buttonText->text = kOpenNow;
        SetShown(forceOpenCost, true);
        if (forceOpenCost) forceOpenCost->Init(m_slot->forceOpenCost());
        break;
    case LootboxSlotStatus::LootboxInSlot:
        SetShown(timer, false);
        SetShown(loadingAnimation, false);
        if (m_slot->unlockingCanBeStarted()) {
            if (buttonText) buttonText->text = kStartUnlock;
            SetShown(timer, true);
            if (timer && m_lootbox) timer->text = ExtMethods::ToNiceString(m_lootbox->openingDuration);
            SetShown(anotherUnlockPanel, false);
            SetShown(timerPanel, true);
            SetShown(forceOpenCost, false);
        } else {
            SetShown(anotherUnlockPanel, true);
            SetShown(timerPanel, false);
            if (buttonText) buttonText->text = kOpenNow;
            SetShown(timer, false);
            SetShown(forceOpenCost, true);
            if (forceOpenCost) forceOpenCost->Init(m_slot->forceOpenCost());
        }
        break;
    case LootboxSlotStatus::Empty:
        break;
    }
}

void LootboxInfoUI::SlotAction() {
    if (!m_slot) return;
    switch (m_status) {
    case LootboxSlotStatus::UnlockingInProgress:
        if (m_slot->ForceOpenLootbox()) Hide();
        break;
    case LootboxSlotStatus::LootboxInSlot:
        if (m_slot->unlockingCanBeStarted()) {
            m_slot->StartUnlocking();
            Hide();
        } else if (m_slot->ForceOpenLootbox()) {
            Hide();
        }
        break;
    default:
        break;
    }
}

void LootboxInfoUI::Init(std::shared_ptr<LootboxPackage> package) {
    m_slot = nullptr;
    StopCoroutine(m_refresh);
    m_lootbox = package ? package->lootbox : nullptr;
    gameObject()->SetActive(true);
    UpdateLootboxInfo();
    SetShown(timerPanel, false);
    SetShown(anotherUnlockPanel, false);
    if (buttonText) buttonText->text = kOpenNow;
    SetShown(forceOpenCost, true);
    if (forceOpenCost && package && package->price) forceOpenCost->Init(*package->price);
    m_onTapAction = [this, package] {
        if (!package || !package->price || !package->price->Charge()) return;
        Hide();
        if (UI::OpenLootbox) UI::OpenLootbox->Show(package->lootbox);
    };
}

void LootboxInfoUI::OnTap() {
    // The action may hide the popup, which clears it: run a copy.
    if (auto action = m_onTapAction) action();
}

void LootboxInfoUI::Hide() {
    Close();
}

void LootboxInfoUI::Dispose() {
    StopCoroutine(m_refresh);
}

void LootboxInfoUI::OnDisable() {
    StopCoroutine(m_refresh);
    PopupBase::OnDisable();
}

} // namespace Grimward
