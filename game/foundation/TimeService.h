#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Holds a developer day offset that nothing applies; UtcNow is the real time.
class TimeService : public Behaviour {
public:
    int daysOffset = 0;

    static inline int m_daysOffset = 0;
    static DateTime UtcNow();

protected:
    void Awake() override { m_daysOffset = daysOffset; }
};

} // namespace Grimward
