#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeSpan.h"

#include <cstdint>
#include <functional>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// An earlier energy scheme that the game no longer builds: one unit per period, checked once per
// second of game time.
class EnergyGenerator : public Behaviour {
public:
    using Receiver = std::function<void(ItemType, int)>;

    int64_t lastGenerationTime = 0;
    ItemType energyType = ItemType::none;
    TimeSpan energyRefillPeriod;
    Receiver energyReciever;

    void Init(ItemType type, int minutes, Receiver receiver);

private:
    Routine Generate();
};

// Builds the two generators of the earlier scheme on an object of their own.
class EnergyManager {
public:
    EnergyManager();
    // Adds up to the profile's energy cap.
    static void AddEnergy(ItemType type, int amount);

    Ref<GameObject> host;
};

} // namespace Grimward
