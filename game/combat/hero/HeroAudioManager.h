#pragma once
#include "game/Prelude.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Grimward {

// The hero's pickup, slide and footstep sounds (the slide and footsteps are clip events).
class HeroAudioManager : public Behaviour {
public:
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> slide;
    std::vector<std::shared_ptr<AudioClip>> footSteps;
    std::vector<std::shared_ptr<AudioClip>> collectDrop;

    void CollectDrop();
    void Slide();
    void Footstep();

private:
    void PlayOne(const std::vector<std::shared_ptr<AudioClip>>& clips, float minVolume, float maxVolume);
};

} // namespace Grimward
