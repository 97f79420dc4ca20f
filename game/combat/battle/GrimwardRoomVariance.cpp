/*
 * Draws one index as the object wakes and switches each listed variant on or off to match.
 */
#include "game/combat/battle/GrimwardRoomVariance.h"

#include "engine/core/Random.h"

namespace Grimward {

void GrimwardRoomVariance::Awake() {
    if (variants.empty()) return;
    const int chosen = Random::Range(0, static_cast<int>(variants.size()));
    // An empty slot can be drawn too, and then no variant is shown.
    for (int i = 0; i < static_cast<int>(variants.size()); ++i)
        if (variants[i]) variants[i]->SetActive(i == chosen);
}

} // namespace Grimward
