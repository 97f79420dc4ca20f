#pragma once
#include "game/Prelude.h"
#include "game/arsenal/GearSlot.h"
#include "game/foundation/LevelCounter.h"

#include <array>
#include <memory>
#include <vector>

namespace Grimward {

// A weapon's gear slots, six per tier, and the sums of the fitted gears over every tier.
class WeaponGears {
public:
    static constexpr int kSlots = 6;
    static constexpr int kTierCap = 8;
    using Tier = std::array<std::shared_ptr<GearSlot>, kSlots>;

    explicit WeaponGears(std::vector<Tier> tiers) : gearSlots(std::move(tiers)) {}

    int damage();
    int critChance();
    int critDamage();
    int tier() const { return m_level.level(); }
    // Empty past the last tier the table gives.
    const Tier* currentTierSlots() const;
    bool upgradeAvailable() const;
    void UpgradeTier();
    void EquipSlot(int id);
    std::shared_ptr<GearSlot> GetSlot(int id) const;

    std::vector<Tier> gearSlots;

private:
    void Sum();

    LevelCounter m_level{0, kTierCap};
    bool dirty = true;
    int m_damage = 0, m_critChance = 0, m_critDamage = 0;
};

} // namespace Grimward
