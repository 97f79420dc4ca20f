#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/DropInfo.h"

#include "engine/math/Vector3.h"

#include <vector>

namespace Grimward {

// Decides what one battle's dead enemies drop and places the drops through the battle catalogue.
// Created per battle; the drop perks add their chances once at its start.
class DropSpawner {
public:
    static constexpr int kMinCredits = 10, kMaxCredits = 99; // both included

    float creditsPerMonster = 0;
    float healthChance = 0;
    float ammoChance = 40;
    float creditsChance = 50;
    float additionalAmmoDropChance = 0; // probabilities 0..1
    int additionalAmmoDropCount = 0;
    float additionalHealthDropChance = 0;
    int additionalHealthDropCount = 0;
    float additionalCreditsDropChance = 0;
    int additionalCreditsDropCount = 0;

    void SetCreditsPerMonster(float value) { creditsPerMonster = value; }

    // The drops of one death at `position`.
    void SpawnDrop(const Vector3& position, int count);
    // One health drop of `amount` (a fraction of the maximum health).
    void SpawnHealth(const Vector3& position, float amount);

    void AdditionalAmmoDrop(float chance, int count);
    void AdditionalHealthDrop(float chance, int count);
    void AdditionalCreditsDrop(float chance, int count);
    void Reset();

    // The rolled types of one death, before placing (SpawnDrop places exactly these).
    std::vector<DropType> RollDropTypes(int count) const;
    DropInfo CreateDrop(DropType type) const;
    DropType RandomCreditsOrHealthDropType() const;
    DropType RandomDropType() const;
};

} // namespace Grimward
