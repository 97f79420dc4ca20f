/*
 * Shows the crystal fund's tiers and handles taking the fund and claiming rewards. The panel's
 * first Init keeps the fund and the second builds one slot per tier, giving it a copy of that
 * tier's state and a callback to the panel's Claim. A slot checks its own copy before asking the
 * fund through that callback. Taking the fund ends in OnTaken, which unlocks the existing slots
 * without rebuilding them.
 */
#include "game/meta/ui/CrystalFundPanel.h"
#include "game/meta/SpecialCrystalFund.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/ZVButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward {

// The slot keeps copies, not a link to the fund, so later changes show only through Claim,
// UnlockRewards or another Init.
void CrystalFundTierSlot::Init(int completedAct, int targetAct, int rewardTier, Item rewardItem,
                               bool claimUnlocked, bool isClaimed, std::function<bool(int)> onClaim) {
    m_completedAct = completedAct;
    m_targetAct = targetAct;
    m_rewardTier = rewardTier;
    m_reward = rewardItem;
    m_claimUnlocked = claimUnlocked;
    m_claimed = isClaimed;
    m_onClaim = std::move(onClaim);
    UpdateVisuals();
}

void CrystalFundTierSlot::UpdateVisuals() {
    if (description) description->text = "Finish Campaign Act " + std::to_string(m_targetAct);
    // With 3 of 4 acts done the bar stands at 0.75. A target of 0 gives 0 and avoids the division,
    // and the slider's change event is not raised.
    if (progress)
        progress->SetValueWithoutNotify(m_targetAct > 0 ? float(m_completedAct) / float(m_targetAct) : 0);
    if (counter)
        counter->text =
            "<color=white>" + std::to_string(m_completedAct) + "</color>/" + std::to_string(m_targetAct);
    if (reward) {
        reward->SetSprite(m_reward.itemType);
        if (reward->amount) reward->amount->text = std::to_string(m_reward.amount);
    }
    if (claimButton) {
        // Depends on the acts alone, not on owning the fund, so a player without it can still tap
        // and be told by Claim to take it first.
        claimButton->SetInteractable(m_completedAct >= m_targetAct);
        claimButton->gameObject()->SetActive(!m_claimed);
    }
    if (claimed) claimed->SetActive(m_claimed);
}

void CrystalFundTierSlot::Claim() {
    auto tell = [](const char* text, ZVMessageType type) {
        if (UI::ShortMessage) UI::ShortMessage->Show(text, type);
    };
    if (m_completedAct < m_targetAct) return tell(kActNotCompleted, ZVMessageType::Warning);
    if (m_claimed) return tell(kAlreadyClaimed, ZVMessageType::Normal);
    if (!m_claimUnlocked) return tell(kTakeFundFirst, ZVMessageType::Normal);
    // The fund has the last word: if the callback is absent or returns false, no popup appears and
    // the slot stays unclaimed.
    if (!m_onClaim || !m_onClaim(m_rewardTier)) return;
    if (UI::ItemsPopup) UI::ItemsPopup->Show(m_reward);
    m_claimed = true;
    UpdateVisuals();
}

void CrystalFundTierSlot::UnlockRewards() {
    m_claimUnlocked = true;
    UpdateVisuals();
}

void CrystalFundPanel::Init(std::shared_ptr<Special> special) {
    // A special of another type fails the cast and leaves the current fund in place.
    if (auto fund = std::dynamic_pointer_cast<SpecialCrystalFund>(special)) m_special = std::move(fund);
}

void CrystalFundPanel::Init() {
    if (!m_special) return;
    m_special->TurnOffNotification();
    const bool owned = m_special->purchased;
    if (offerBlock) offerBlock->SetActive(!owned);
    if (ownedLabel) ownedLabel->SetActive(owned);
    // Slots go under slotsLayout if it is set, otherwise beside the template. With neither, no
    // slots are built.
    Transform* parent =
        slotsLayout ? slotsLayout.get() : (slotTemplate ? slotTemplate->transform()->parent() : nullptr);
    if (slotFactory && parent) {
        for (int tier = 0; tier < SpecialCrystalFund::kTiers; ++tier) {
            CrystalFundTierSlot* slot = slotFactory(parent);
            slot->Init(m_special->completedActs(), m_special->rewardedAct[size_t(tier)], tier,
                       m_special->reward[size_t(tier)], owned, m_special->rewardsClaimed[size_t(tier)],
                       [this](int t) { return Claim(t); });
            slot->gameObject()->SetActive(true);
            // Slots are appended, so Dispose must clear the list before Init runs again or the
            // rows would double.
            m_content.emplace_back(slot);
        }
    }
    if (slotTemplate) slotTemplate->gameObject()->SetActive(false);
    if (!owned) m_countdown = StartCoroutine(Countdown());
}

// Loops until StopCoroutine is called from Dispose or OnTaken. It waits in real time, so the text
// keeps updating when game time is paused.
Routine CrystalFundPanel::Countdown() {
    for (;;) {
        if (timer && m_special) timer->text = "Time left " + CountdownText(m_special->timeLeft());
        co_await Wait::Realtime(1.0);
    }
}

void CrystalFundPanel::Dispose() {
    if (m_countdown) StopCoroutine(m_countdown);
    m_countdown = {};
    for (const auto& slot : m_content)
        if (slot) Object::Destroy(slot->gameObject());
    m_content.clear();
}

bool CrystalFundPanel::Claim(int tier) {
    return m_special && m_special->Claim(tier);
}

void CrystalFundPanel::Take() {
    if (!m_special || m_taking || m_special->purchased) return;
    // Set before the call, because a callback that ran immediately would clear the flag first and
    // leave it stuck at true.
    m_taking = true;
    m_special->EnableSpecial([this](bool done) { OnTaken(done); });
}

void CrystalFundPanel::OnTaken(bool done) {
    // Cleared before the early return, so a failed attempt can be repeated. If the panel is no
    // longer visible the widgets are left alone, since the next Init reads the purchased state
    // again.
    m_taking = false;
    if (!done || !gameObject()->activeInHierarchy() || !m_special->purchased) return;
    if (m_countdown) StopCoroutine(m_countdown);
    m_countdown = {};
    if (offerBlock) offerBlock->SetActive(false);
    if (ownedLabel) ownedLabel->SetActive(true);
    for (const auto& slot : m_content)
        if (slot) slot->UnlockRewards();
}

} // namespace Grimward
