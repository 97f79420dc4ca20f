#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/Price.h"
#include "game/foundation/ZVTimer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"

#include <cstdint>
#include <memory>

namespace Grimward {

// Regenerates yellow energy on the local clock up to the cap and sells refills for crystals.
class EnergyRefiller : public Behaviour {
public:
    static constexpr int kRefillBasePrice = 150;
    static constexpr float kCheckInterval = 1.0f;

    ~EnergyRefiller() override;

    std::unique_ptr<ZVTimer> timer;
    int purchaseCount = 0;

    int maxEnergy() const;
    int yellowEnergy() const;
    bool yellowEnergyIsFull() const { return yellowEnergy() >= maxEnergy(); }
    TimeSpan remainingTime() const;
    Price refillPrice() const {
        return Price(ItemType::crystals, kRefillBasePrice + kRefillBasePrice * purchaseCount);
    }
    TimeSpan refillRate() const { return m_refillRate; }
    int64_t lastRegenTime() const { return m_lastRegenTime; }

    // Only red and yellow energy; with clamp, never above the cap.
    void AddEnergy(ItemType energyType, int amount, bool clamp);
    bool PurchaseEnergy();
    void ResetPurchases() { purchaseCount = 0; }

    JSONNode GetObjectJSON() const;
    // Restores the timer and grants, once, the periods that passed while the game was closed.
    void LoadObjectFromJSON(const JSONNode& node);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine RegenerationRoutine();

    int64_t m_lastRegenTime = 0;
    TimeSpan m_refillRate = TimeSpan::FromMinutes(6);
};

} // namespace Grimward
