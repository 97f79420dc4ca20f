#pragma once
#include "game/Prelude.h"

namespace Grimward {

class HeroAudioManager;

// Placeholder hero sounds (footsteps, slide scrape, pickup chime) until recorded clips exist.
class HeroSounds {
public:
    // Fills every clip the manager leaves empty.
    static void Fill(HeroAudioManager& manager);
};

} // namespace Grimward
