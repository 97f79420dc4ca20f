#pragma once
#include "game/Prelude.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace Grimward {

// The murmur under typed story lines: a low, unintelligible voice on a radio, synthesised once,
// when a dialog first speaks.
namespace StoryVoice {
constexpr float kSeconds = 24;
std::shared_ptr<AudioClip> Clip();
} // namespace StoryVoice

} // namespace Grimward
