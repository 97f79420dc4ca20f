/*
 * Defines the battle perks and the factory that lists them. Each perk hands its texts to the base
 * constructor and, when Init is called, applies its effect by calling the given CombatStatsTarget;
 * it keeps no link to that target afterwards. The numbers in the descriptions are plain text,
 * separate from the value members that Init passes on, so a balance change has to be made in both
 * places.
 */
#include "game/combat/battle/Perk.h"

namespace Grimward {

// Takes the strings by value and moves them into the members, so the literals passed by the
// subclasses are not copied twice.
Perk::Perk(std::string name_, std::string description_, std::string imagePath_)
    : name(std::move(name_)), description(std::move(description_)), imagePath(std::move(imagePath_)) {}

HealPerk::HealPerk() : Perk("Heal", "Heal 15% HP.", "healPerk") {}
// Init has no guard against repetition: a second call on the same target sends the same request
// again. The same holds for the other perks.
void HealPerk::Init(CombatStatsTarget& context) {
    context.Heal(healValue);
}

HealthBonusPerk::HealthBonusPerk() : Perk("Bonus Health", "Add 10% Max HP.", "maxHPPerk") {}
void HealthBonusPerk::Init(CombatStatsTarget& context) {
    context.AddBaseHealthBonus(healthBonusValue);
}

HealBonusPerk::HealBonusPerk() : Perk("Medic", "+100% extra healing from all sources.", "healBonusPerk") {}
void HealBonusPerk::Init(CombatStatsTarget& context) {
    context.AddHealBonus(healBonusValue);
}

MoveSpeedBonusPerk::MoveSpeedBonusPerk() : Perk("More Speed", "+20% move speed.", "movespeedPerk") {}
void MoveSpeedBonusPerk::Init(CombatStatsTarget& context) {
    context.AddMovespeedBonus(moveSpeedBonusValue);
}

AmmoCapacityBonusPerk::AmmoCapacityBonusPerk()
    : Perk("Ammo Maniac", "+30% ammo in a clip.", "ammoCapacityPerk") {}
void AmmoCapacityBonusPerk::Init(CombatStatsTarget& context) {
    context.AddAmmoCapacityBonus(ammoCapacityBonusValue);
}

RateOfFirePerk::RateOfFirePerk() : Perk("Bonus Rate of Fire", "+40% to Rate of Fire.", "fireRatePerk") {}
void RateOfFirePerk::Init(CombatStatsTarget& context) {
    context.AddRateOfFireBonus(rateOfFireBonusValue);
}

AccuracyPerk::AccuracyPerk() : Perk("Sharpshooter", "+100% accuracy, -15% Rate of Fire.", "accuracyPerk") {}
// A trade-off made of two separate changes. The penalty goes through the same call that
// RateOfFirePerk uses for its bonus, so the direction of the change rests on the sign of the value
// itself.
void AccuracyPerk::Init(CombatStatsTarget& context) {
    context.AddAccuracyBonus(accuracyBonusValue);
    context.AddRateOfFireBonus(fireRatePenaltyValue);
}

DamageBonusPerk::DamageBonusPerk() : Perk("Bonus Ranged Damage", "+20% damage.", "damagePerk") {}
void DamageBonusPerk::Init(CombatStatsTarget& context) {
    context.AddDamageBonus(damageBonusValue);
}

BetterCriticalsPerk::BetterCriticalsPerk() : Perk("Better Criticals", "+20% critical hit damage.", "") {}
// Changes how much a critical hit deals; how often one happens belongs to MoreCtiticalsPerk, so
// the two can be taken together without touching the same setting.
void BetterCriticalsPerk::Init(CombatStatsTarget& context) {
    context.AdditionalCriticalDamage(criticalDamageValue);
}

MoreCtiticalsPerk::MoreCtiticalsPerk() : Perk("More Criticals", "+10% critical hit chance.", "") {}
void MoreCtiticalsPerk::Init(CombatStatsTarget& context) {
    context.AdditionalCriticalChance(criticalChanceValue);
}

MoreAmmoDropPerk::MoreAmmoDropPerk()
    : Perk("Add Ammo Drop", "+30% chance to drop 2 ammo powerups on enemy death.", "") {}
// The drop perks pass a chance and an amount together, in that order. Swapping the two would
// change both how often something drops and how much.
void MoreAmmoDropPerk::Init(CombatStatsTarget& context) {
    context.AdditionalAmmoDrop(ammoDropChanceValue, ammoDropAmountValue);
}

MoreHealDropPerk::MoreHealDropPerk()
    : Perk("Add Heal Drop", "+30% chance to drop healing powerup on enemy death.", "") {}
void MoreHealDropPerk::Init(CombatStatsTarget& context) {
    context.AdditionalHealthDrop(healDropChanceValue, healDropAmountValue);
}

MoreCreditsDropPerk::MoreCreditsDropPerk()
    : Perk("Add Credits Drop", "+50% chance to drop 3 credits chunks on enemy death.", "") {}
void MoreCreditsDropPerk::Init(CombatStatsTarget& context) {
    context.AdditionalCreditsDrop(creditsDropChanceValue, creditsDropAmountValue);
}

// Builds new objects on each call, so a caller may change or keep its perks without affecting
// another caller's list. A new perk class has to be added here to be part of the result, and the
// list order is the order callers receive.
std::vector<std::shared_ptr<Perk>> PerkCreator::GetPerks() {
    return {
        std::make_shared<HealPerk>(),
        std::make_shared<HealthBonusPerk>(),
        std::make_shared<HealBonusPerk>(),
        std::make_shared<MoveSpeedBonusPerk>(),
        std::make_shared<AmmoCapacityBonusPerk>(),
        std::make_shared<RateOfFirePerk>(),
        std::make_shared<AccuracyPerk>(),
        std::make_shared<DamageBonusPerk>(),
        std::make_shared<BetterCriticalsPerk>(),
        std::make_shared<MoreCtiticalsPerk>(),
        std::make_shared<MoreAmmoDropPerk>(),
        std::make_shared<MoreHealDropPerk>(),
        std::make_shared<MoreCreditsDropPerk>(),
    };
}

} // namespace Grimward
