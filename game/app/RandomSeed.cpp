#include "game/app/RandomSeed.h"

#include "engine/core/Random.h"
#include "game/arsenal/ModFactory.h"
#include "game/foundation/ExtMethods.h"
#include "game/foundation/Utils.h"

namespace Grimward {

void SeedRandom(int seed) {
    Random::InitState(seed);
    // Each generator its own stream: with one seed for all, spawn picks and perk offers would move in step.
    ExtMethods::Seed(seed);
    Utils::Seed(seed ^ 0x5bd1e995);
    ModFactory::random() = SystemRandom(seed ^ 0x27d4eb2f);
}

} // namespace Grimward
