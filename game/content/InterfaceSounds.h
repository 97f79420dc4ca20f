#pragma once
#include "game/Prelude.h"

namespace Grimward {

class AudioManager;

// Placeholder interface sounds (short tones) for the scene's AudioManager until recorded clips exist.
class InterfaceSounds {
public:
    // Fills every interface clip the manager leaves empty.
    static void Fill(AudioManager& manager);
    // The scene's "AudioManager" object: its source and a manager with every interface clip.
    static AudioManager* Create();
};

} // namespace Grimward
