/*
 * Rolls what a dead enemy leaves behind and hands the results to the pool. SpawnDrop gets a list
 * of types from RollDropTypes, fills in each one through CreateDrop and passes it to Place. The
 * base drops are health or credits; ammunition comes from the additional group. The additional
 * chances and counts add up across calls until Reset, so they must be set before the deaths they
 * should affect.
 */
#include "game/combat/battle/DropSpawner.h"

#include "game/combat/battle/BattleConstants.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/foundation/Utils.h"

#include "engine/core/Random.h"

namespace Grimward {

namespace {

// Both ends included.
int RangeInclusive(int min, int max) {
    // The integer Range leaves its upper end out, so 10 and 99 become Range(10, 100).
    return Random::Range(min, max + 1);
}

bool Roll(float chance) {
    return Random::value() < chance;
}

void Place(const DropInfo& drop, const Vector3& position) {
    // Without a pool nothing is placed, and the caller is not told.
    if (CombatObjectsPool::ME) CombatObjectsPool::ME->SpawnDrop(drop, position);
}

} // namespace

// One roll decides a whole additional group: a chance of 0.3 with a count of 2 adds both or
// neither. These groups are rolled even when count is 0, so a death without base drops can still
// leave something.
std::vector<DropType> DropSpawner::RollDropTypes(int count) const {
    std::vector<DropType> types;
    for (int i = 0; i < count; ++i) types.push_back(RandomCreditsOrHealthDropType());
    if (Roll(additionalAmmoDropChance))
        types.insert(types.end(), std::max(0, additionalAmmoDropCount), DropType::Ammo);
    if (Roll(additionalHealthDropChance))
        types.insert(types.end(), std::max(0, additionalHealthDropCount), DropType::Health);
    if (Roll(additionalCreditsDropChance))
        types.insert(types.end(), std::max(0, additionalCreditsDropCount), DropType::Credits);
    return types;
}

void DropSpawner::SpawnDrop(const Vector3& position, int count) {
    for (DropType type : RollDropTypes(count)) Place(CreateDrop(type), position);
}

void DropSpawner::SpawnHealth(const Vector3& position, float amount) {
    // The float argument picks the constructor that fills value; an int would fill amount and
    // leave the health fraction at 0.
    Place(DropInfo(DropType::Health, amount), position);
}

void DropSpawner::AdditionalAmmoDrop(float chance, int count) {
    // Repeated calls stack both numbers: (0.2, 1) and (0.3, 2) give one roll at 0.5 for three
    // drops.
    additionalAmmoDropChance += chance;
    additionalAmmoDropCount += count;
}

void DropSpawner::AdditionalHealthDrop(float chance, int count) {
    additionalHealthDropChance += chance;
    additionalHealthDropCount += count;
}

void DropSpawner::AdditionalCreditsDrop(float chance, int count) {
    additionalCreditsDropChance += chance;
    additionalCreditsDropCount += count;
}

void DropSpawner::Reset() {
    // Only the additional groups are cleared; the base weights and creditsPerMonster keep their
    // values.
    additionalAmmoDropChance = 0;
    additionalAmmoDropCount = 0;
    additionalHealthDropChance = 0;
    additionalHealthDropCount = 0;
    additionalCreditsDropChance = 0;
    additionalCreditsDropCount = 0;
}

DropInfo DropSpawner::CreateDrop(DropType type) const {
    using C = BattleConstants;
    switch (type) {
    case DropType::Health:
        return DropInfo(DropType::Health, Random::Range(C::healthDropMinAmount, C::healthDropMaxAmount));
    case DropType::Ammo: {
        static const std::vector<AmmoType> kTypes = {AmmoType::ammo1, AmmoType::ammo2, AmmoType::ammo3,
                                                     AmmoType::ammo4};
        // Matched to kTypes by position, so a new ammunition type needs its weight at the same
        // index.
        static const std::vector<float> kWeights = {5, 10, 10, 10};
        const AmmoType ammoType = Utils::PickRandom(kTypes, kWeights);
        int amount = 0;
        switch (ammoType) {
        case AmmoType::ammo1:
            amount = RangeInclusive(C::ammo1DropMinAmount, C::ammo1DropMaxAmount);
            break;
        case AmmoType::ammo2:
            amount = RangeInclusive(C::ammo2DropMinAmount, C::ammo2DropMaxAmount);
            break;
        case AmmoType::ammo3:
            amount = RangeInclusive(C::ammo3DropMinAmount, C::ammo3DropMaxAmount);
            break;
        case AmmoType::ammo4:
            amount = RangeInclusive(C::ammo4DropMinAmount, C::ammo4DropMaxAmount);
            break;
        }
        return DropInfo(ammoType, amount);
    }
    // Energy and Omen also end here and become credits.
    default:
        return DropInfo(DropType::Credits, RangeInclusive(kMinCredits, kMaxCredits));
    }
}

DropType DropSpawner::RandomCreditsOrHealthDropType() const {
    static const std::vector<DropType> kTypes = {DropType::Health, DropType::Credits};
    // The weights are built on each call because the fields can change; their order must follow
    // kTypes.
    return Utils::PickRandom(kTypes, std::vector<float>{healthChance, creditsChance});
}

DropType DropSpawner::RandomDropType() const {
    static const std::vector<DropType> kTypes = {DropType::Health, DropType::Ammo, DropType::Credits};
    return Utils::PickRandom(kTypes, std::vector<float>{healthChance, ammoChance, creditsChance});
}

} // namespace Grimward
