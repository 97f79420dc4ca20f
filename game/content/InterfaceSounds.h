#pragma once
#include "game/Prelude.h"

namespace Grimward {

class AudioManager;

// Placeholder interface sounds (short tones) for the scene's AudioManager until recorded clips exist.
class InterfaceSounds {
public:
    // Fills every interface clip the manager leaves empty.
    static void Fill(AudioManager& manager);
};

} // namespace Grimward
