/*
 * Defines the run-long bonuses that can be active in a battle. A bonus kind is a Perk subclass
 * that carries its tuning numbers as fields and implements Init, so the pool can be held and
 * applied through plain Perk pointers. PerkCreator builds the instances; PerkManager keeps them,
 * and calls Init on the same object again at the start of each battle of the run.
 */
#pragma once
#include "game/Prelude.h"
#include "game/combat/battle/CombatStatsModifier.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

// One run-long battle bonus; its name is also its key in saves.
class Perk {
public:
    // GetPerkByName matches this exactly, case included, so changing a perk's name makes existing
    // saves lose that perk on load.
    std::string name;
    std::string description;
    // Icon file name under "UI/PerkIcons/"; empty for kinds without an icon.
    std::string imagePath;

    // Virtual so that a subclass is destroyed correctly through a Perk pointer.
    virtual ~Perk() = default;
    // Applies the perk to a battle that is starting.
    virtual void Init(CombatStatsTarget& context) = 0;

protected:
    Perk(std::string name, std::string description, std::string imagePath);
};

class HealPerk : public Perk {
public:
    float healValue = 0.15f;
    HealPerk();
    void Init(CombatStatsTarget& context) override;
};

class HealthBonusPerk : public Perk {
public:
    float healthBonusValue = 0.1f;
    HealthBonusPerk();
    void Init(CombatStatsTarget& context) override;
};

class HealBonusPerk : public Perk {
public:
    float healBonusValue = 1.0f;
    HealBonusPerk();
    void Init(CombatStatsTarget& context) override;
};

class MoveSpeedBonusPerk : public Perk {
public:
    float moveSpeedBonusValue = 0.2f;
    MoveSpeedBonusPerk();
    void Init(CombatStatsTarget& context) override;
};

class AmmoCapacityBonusPerk : public Perk {
public:
    float ammoCapacityBonusValue = 0.3f;
    AmmoCapacityBonusPerk();
    void Init(CombatStatsTarget& context) override;
};

class RateOfFirePerk : public Perk {
public:
    float rateOfFireBonusValue = 0.4f;
    RateOfFirePerk();
    void Init(CombatStatsTarget& context) override;
};

class AccuracyPerk : public Perk {
public:
    // A spread multiplier: -0.5 halves the spread.
    float accuracyBonusValue = -0.5f;
    // The minus sign is part of the value: code that subtracted it would turn the penalty into a
    // bonus.
    float fireRatePenaltyValue = -0.15f;
    AccuracyPerk();
    void Init(CombatStatsTarget& context) override;
};

class DamageBonusPerk : public Perk {
public:
    float damageBonusValue = 0.2f;
    DamageBonusPerk();
    void Init(CombatStatsTarget& context) override;
};

class BetterCriticalsPerk : public Perk {
public:
    float criticalDamageValue = 0.2f;
    BetterCriticalsPerk();
    void Init(CombatStatsTarget& context) override;
};

class MoreCtiticalsPerk : public Perk {
public:
    float criticalChanceValue = 0.1f;
    MoreCtiticalsPerk();
    void Init(CombatStatsTarget& context) override;
};

class MoreAmmoDropPerk : public Perk {
public:
    float ammoDropChanceValue = 0.3f;
    // A whole number, unlike the fractional chance above.
    int ammoDropAmountValue = 2;
    MoreAmmoDropPerk();
    void Init(CombatStatsTarget& context) override;
};

class MoreHealDropPerk : public Perk {
public:
    float healDropChanceValue = 0.3f;
    int healDropAmountValue = 1;
    MoreHealDropPerk();
    void Init(CombatStatsTarget& context) override;
};

class MoreCreditsDropPerk : public Perk {
public:
    float creditsDropChanceValue = 0.5f;
    int creditsDropAmountValue = 3;
    MoreCreditsDropPerk();
    void Init(CombatStatsTarget& context) override;
};

// Instances from two calls differ as pointers even when their names match, so PerkManager calls
// this once and works with that one set.
class PerkCreator {
public:
    // A new instance of each of the thirteen kinds, in the fixed pool order.
    static std::vector<std::shared_ptr<Perk>> GetPerks();
};

} // namespace Grimward
