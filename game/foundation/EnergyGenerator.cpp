/*
 * Runs a coroutine per generator that hands one unit to its receiver once a period has passed on
 * the clock. The manager puts two generators on one object, red at 12 minutes and yellow at 6,
 * both feeding AddEnergy, which stops at the profile's cap.
 */
#include "game/foundation/EnergyGenerator.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace Grimward {

void EnergyGenerator::Init(ItemType type, int minutes, Receiver receiver) {
    energyType = type;
    energyRefillPeriod = TimeSpan::FromMinutes(minutes);
    energyReciever = std::move(receiver);
    lastGenerationTime = Clock::Now().Ticks();
    StartCoroutine(Generate());
}

Routine EnergyGenerator::Generate() {
    for (;;) {
        co_await Wait::Seconds(1.0);
        if (Clock::Now().Ticks() >= lastGenerationTime + energyRefillPeriod.Ticks()) {
            if (energyReciever) energyReciever(energyType, 1);
            // Moving on by one period, not to the current time, keeps the backlog: three missed
            // periods are granted one by one over the next three checks.
            lastGenerationTime += energyRefillPeriod.Ticks();
        }
    }
}

EnergyManager::EnergyManager() {
    GameObject* object = GameObject::Create("EnergyRefiller");
    host = object;
    object->AddComponent<EnergyGenerator>()->Init(ItemType::redEnergy, 12, &EnergyManager::AddEnergy);
    object->AddComponent<EnergyGenerator>()->Init(ItemType::yellowEnergy, 6, &EnergyManager::AddEnergy);
}

void EnergyManager::AddEnergy(ItemType type, int amount) {
    auto& inventory = *GameState::profile->inventory;
    const int room = GameState::profile->maxEnergy() - inventory.AmountOf(type);
    if (room <= 0) return;
    inventory.Add(type, std::min(amount, room));
}

} // namespace Grimward
