/*
 * Grants a run's experience and then animates the gain on real time, so a paused game does not
 * stall it. Init shows the state before the gain, adds the experience and starts Reveal, which
 * counts up to the new totals. The completion callback fires at the end of Reveal, or, after a
 * promotion, when PromotionScreenClosed is called.
 */
#include "game/ui/RankUpdater.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Rank.h"
#include "game/render/AudioManager.h"
#include "game/ui/SpriteManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
std::string Counter(int xp, const Rank& rank) {
    return std::to_string(xp) + "/" + std::to_string(rank.totalXpToNextRank());
}
Color LerpColor(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
} // namespace

void RankUpdater::Init(int xpAmount, std::function<void()> onComplete) {
    // A panel shown again starts over: the earlier reveal must not complete for the new run.
    StopAllCoroutines();
    m_onComplete = std::move(onComplete);
    m_xpAmount = xpAmount;
    m_rank = GameState::profile ? GameState::profile->rank : nullptr;
    if (content) content->SetActive(false);
    if (!m_rank) return;
    // Remembered for Reveal, which then skips the count-up. At the cap the panel shows the full
    // amount at once and nothing is added to the inventory.
    m_atCap = m_rank->rankCapReached();
    if (m_atCap) {
        if (progressSlider) progressSlider->SetValue(1);
        if (progressCounter) progressCounter->text = "MAX";
        if (missionXP) {
            missionXP->text = std::to_string(xpAmount);
            missionXP->color = xpEndColor;
        }
    } else {
        if (progressSlider) progressSlider->SetValue(m_rank->nextRankProgress());
        if (progressCounter) progressCounter->text = Counter(m_rank->playerXP(), *m_rank);
        if (missionXP) {
            missionXP->text = std::string("0"); // not the bare literal: GCC 12 warns falsely (-Wrestrict)
            missionXP->color = xpStartColor;
        }
        // Added after the bar and counter are filled: Reveal takes the slider's current value as
        // its starting point, so adding earlier would leave the bar nothing to travel.
        GameState::profile->inventory->Add(ItemType::xp, xpAmount);
    }
    StartCoroutine(Reveal());
}

Routine RankUpdater::Reveal() {
    co_await Wait::Realtime(0.6);
    if (content) content->SetActive(true);
    co_await Wait::Realtime(0.8);
    // At the highest rank the panel completes once the body is shown.
    if (m_atCap) {
        Complete();
        co_return;
    }
    const int endXP = m_rank->playerXP();
    // Works back from the total that already includes the gain: with 120 now and 30 earned, the
    // counter starts at 90.
    const int startXP = endXP - m_xpAmount;
    const float startSlider = progressSlider ? progressSlider->value() : 0;
    const float endSlider = m_rank->nextRankProgress();
    float t = 0;
    while (t < 1) {
        // With the default 0.5 s duration, a frame of 1/60 s advances t by about 0.033, giving
        // some 30 steps. Halfway, a gain of 30 from 90 shows 15 earned and a counter of 105.
        t += Time::unscaledDeltaTime / animationDuration;
        const float k = std::min(t, 1.0f);
        if (missionXP) {
            missionXP->text = std::to_string(static_cast<int>(std::lround(m_xpAmount * k)));
            missionXP->color = LerpColor(xpStartColor, xpEndColor, k);
        }
        if (progressSlider) progressSlider->SetValue(startSlider + (endSlider - startSlider) * k);
        if (progressCounter)
            progressCounter->text =
                Counter(static_cast<int>(std::lround(startXP + (endXP - startXP) * k)), *m_rank);
        co_await Wait::Frame();
    }
    // Interpolated floats can miss the end by a rounding error, so the exact final values are
    // written once more.
    if (missionXP) {
        missionXP->text = std::to_string(m_xpAmount);
        missionXP->color = xpEndColor;
    }
    if (progressSlider) progressSlider->SetValue(endSlider);
    if (progressCounter) progressCounter->text = Counter(endXP, *m_rank);
    if (!m_rank->promotionAvailable()) {
        co_await Wait::Realtime(0.2);
        Complete();
        co_return;
    }
    AudioManager::PlayOneShot(promotionSound, 1);
    co_await Wait::Realtime(0.8);
    m_rank->Promote();
    // The counter and bar now measure against the new rank: "130/100" would read as a fault.
    if (m_rank->rankCapReached()) {
        if (progressSlider) progressSlider->SetValue(1);
        if (progressCounter) progressCounter->text = "MAX";
    } else {
        if (progressSlider) progressSlider->SetValue(m_rank->nextRankProgress());
        if (progressCounter) progressCounter->text = Counter(m_rank->playerXP(), *m_rank);
    }
    // The coroutine ends here without calling Complete; the panel waits for the player to close
    // the promotion screen.
    if (promoteScreen) promoteScreen->SetActive(true);
    if (rankLogo) rankLogo->sprite = SpriteManager::GetRankSprite(m_rank->currentRank().spriteId);
    if (rankLabel) rankLabel->text = m_rank->name();
}

void RankUpdater::PromotionScreenClosed() {
    Complete();
}

void RankUpdater::Complete() {
    if (m_onComplete) m_onComplete();
}

} // namespace Grimward
