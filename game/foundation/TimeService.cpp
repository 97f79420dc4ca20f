/*
 * Passes the time query straight through to the engine clock's UTC time.
 */
#include "game/foundation/TimeService.h"

#include "engine/core/Clock.h"

namespace Grimward {

DateTime TimeService::UtcNow() {
    return Clock::UtcNow();
}

} // namespace Grimward
