#pragma once
#include "game/Prelude.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace Grimward {

class SummonSceneLootbox;

// Synthesised placeholder sounds of the crate room: the ring's servo loop and its stop, and the
// seven crate clips.
namespace CrateSounds {

std::shared_ptr<AudioClip> RingLoop();
std::shared_ptr<AudioClip> RingStop();
// Fills every crate clip left empty.
void Fill(SummonSceneLootbox& crate);

} // namespace CrateSounds

} // namespace Grimward
