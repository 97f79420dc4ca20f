/*
 * Plays the hero's one-shot sounds through a single source. Pickups and footsteps go through a
 * shared helper that picks a random clip and volume, while the slide plays its one clip at a fixed
 * volume.
 */
#include "game/combat/hero/HeroAudioManager.h"

#include "engine/core/Random.h"

namespace Grimward {

void HeroAudioManager::PlayOne(const std::vector<std::shared_ptr<AudioClip>>& clips, float minVolume,
                               float maxVolume) {
    // An empty list must stop here, since there would be no valid index to draw below. The draw
    // itself relies on the integer Range excluding its upper bound: three clips give 0 to 2.
    if (!audioSource || clips.empty()) return;
    const auto& clip = clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (clip) audioSource->PlayOneShot(clip, Random::Range(minVolume, maxVolume));
}

void HeroAudioManager::CollectDrop() {
    PlayOne(collectDrop, 0.4f, 0.9f);
}

void HeroAudioManager::Slide() {
    if (audioSource && slide) audioSource->PlayOneShot(slide, 0.6f);
}

void HeroAudioManager::Footstep() {
    PlayOne(footSteps, 0.05f, 0.6f);
}

} // namespace Grimward
