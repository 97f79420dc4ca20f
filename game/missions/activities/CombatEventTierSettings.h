#pragma once
#include "game/Prelude.h"

#include "game/arsenal/WeaponSetRequirements.h"

#include <memory>
#include <string>

namespace Grimward {

class Price;
class RewardContainer;
class TheHiveGrid;

// One tier of a combat event: a one-room run entered with a weapon set, paid once until reset.
class CombatEventTierSettings {
public:
    static constexpr int resetCrystals = 800;
    static constexpr float gridRequiredDPS = 120;

    CombatEventTierSettings(WeaponSetRequirements requirements, std::shared_ptr<RewardContainer> reward);
    ~CombatEventTierSettings();

    WeaponSetRequirements weaponRequirements;
    std::shared_ptr<RewardContainer> reward;
    bool completed = false;
    std::string uid;  // the owning event's SEID name
    std::string name; // the owning event's display name
    int id = 0;       // tier index 0..2

    Price resetPrice() const;

    void Init(std::string eventUid, std::string eventName, int tierId);
    // Opens the tier's run; does nothing when completed or the weapons are missing.
    void StartCombat();
    std::shared_ptr<TheHiveGrid> GetGrid();
    bool ResetTier();
    bool TierRequirementsMet() const;

    const std::shared_ptr<TheHiveGrid>& grid() const { return m_grid; }

private:
    void OnGridCompleted();
    void DropGrid();

    std::shared_ptr<TheHiveGrid> m_grid;
};

} // namespace Grimward
