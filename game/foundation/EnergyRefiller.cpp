/*
 * Adds a unit of yellow energy for each period that passes below the cap, and sells refills at a
 * rising price. The coroutine and the load path both work from the last regeneration time and move
 * it by whole periods, so part of a period is not lost. Awake creates the daily timer, so it must
 * run before the state is saved or loaded.
 */
#include "game/foundation/EnergyRefiller.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ZVTimer.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Grimward {

EnergyRefiller::~EnergyRefiller() = default;

void EnergyRefiller::Awake() {
    timer = std::make_unique<DailyTimer>(1, [this] { ResetPurchases(); });
    StartCoroutine(RegenerationRoutine());
}

void EnergyRefiller::OnDestroy() {
    timer.reset();
}

int EnergyRefiller::maxEnergy() const {
    return GameState::profile->maxEnergy();
}

int EnergyRefiller::yellowEnergy() const {
    return GameState::profile->inventory->AmountOf(ItemType::yellowEnergy);
}

TimeSpan EnergyRefiller::remainingTime() const {
    // At the cap no countdown runs, so a whole period is reported.
    if (yellowEnergyIsFull()) return m_refillRate;
    const int64_t left = m_lastRegenTime + m_refillRate.Ticks() - Clock::Now().Ticks();
    return TimeSpan(std::max<int64_t>(left, 0));
}

void EnergyRefiller::AddEnergy(ItemType energyType, int amount, bool clamp) {
    if (energyType != ItemType::redEnergy && energyType != ItemType::yellowEnergy) return;
    if (clamp) {
        // Energy can already exceed the cap after a purchase; the room is then negative and
        // nothing is added or taken away.
        const int64_t room = int64_t(maxEnergy()) - GameState::profile->inventory->AmountOf(energyType);
        if (room <= 0) return;
        amount = static_cast<int>(std::min<int64_t>(amount, room));
    }
    GameState::profile->inventory->Add(energyType, amount);
}

bool EnergyRefiller::PurchaseEnergy() {
    // The price is read before the count goes up, so successive purchases cost 150, 300 and 450
    // until the count is reset.
    if (!refillPrice().Charge()) return false;
    ++purchaseCount;
    // Unclamped, so a full refill is added on top of what is left and may pass the cap.
    AddEnergy(ItemType::yellowEnergy, maxEnergy(), false);
    return true;
}

Routine EnergyRefiller::RegenerationRoutine() {
    m_lastRegenTime = Clock::Now().Ticks();
    for (;;) {
        if (yellowEnergy() >= maxEnergy()) {
            while (yellowEnergy() >= maxEnergy()) co_await Wait::Realtime(kCheckInterval);
            // The count starts afresh when energy drops below the cap.
            m_lastRegenTime = Clock::Now().Ticks();
        }
        // Loops to catch up when several periods passed between checks, and stops once the cap is
        // reached.
        while (m_lastRegenTime + m_refillRate.Ticks() < Clock::Now().Ticks() &&
               yellowEnergy() < maxEnergy()) {
            m_lastRegenTime += m_refillRate.Ticks();
            AddEnergy(ItemType::yellowEnergy, 1, true);
        }
        co_await Wait::Realtime(kCheckInterval);
    }
}

JSONNode EnergyRefiller::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["energyPurchaseTimer"] = timer->GetObjectJSON();
    node["lastRegenTime"] = static_cast<double>(m_lastRegenTime);
    return node;
}

void EnergyRefiller::LoadObjectFromJSON(const JSONNode& node) {
    timer->LoadObjectFromJSON(node["energyPurchaseTimer"]);
    // DateTime keeps a saved value within the calendar, so the sums below cannot overflow.
    m_lastRegenTime = DateTime(node["lastRegenTime"].AsLong()).Ticks();
    const float elapsed = static_cast<float>(Clock::Now().Ticks() - m_lastRegenTime);
    const float periods = std::floor(elapsed / static_cast<float>(m_refillRate.Ticks()));
    if (!(periods > 0)) return; // the clock was set back, or nothing passed
    // The comparison is made in float before the cast, so a very long absence cannot overflow the
    // int.
    const int n = periods >= static_cast<float>(maxEnergy()) ? maxEnergy() : static_cast<int>(periods);
    const int before = yellowEnergy();
    AddEnergy(ItemType::yellowEnergy, n, true);
    // Only units that were really added move the time. With cap 20, energy 18 and five periods
    // passed, two are granted and the time advances by 12 minutes.
    const int64_t granted = int64_t(yellowEnergy()) - before;
    m_lastRegenTime += m_refillRate.Ticks() * granted;
}

} // namespace Grimward
