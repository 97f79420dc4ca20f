#pragma once
#include "game/Prelude.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <vector>

namespace Grimward {

class MusicPlayer;

// A stinger whose accent lands on the bar line of a music change.
struct AudioTransitionHit {
    std::shared_ptr<AudioClip> hit;
    float hitTime = 0; // seconds from the clip's start to its accent
    float volume = 1;
};

// Intro, action part and ending of one combat soundtrack, with bar counts for timed changes.
struct CombatSoundtrack {
    std::shared_ptr<AudioClip> intro;
    int introBarCount = 1;
    std::shared_ptr<AudioClip> actionPart;
    int actionBarCount = 1;
    std::shared_ptr<AudioClip> ending;
    MusicPlayer* musicPlayer = nullptr;
    float combatMusicVolume = 0.8f;

    void Play(MusicPlayer* player);
    void PlayAction(const AudioTransitionHit* hit);
    void PlayEnding(const AudioTransitionHit* hit);
    void DoMix(const std::shared_ptr<AudioClip>& fromClip, int fromClipBarCount,
               const std::shared_ptr<AudioClip>& toClip, float fadeInDuration, float fadeOutDuration,
               bool loop, const AudioTransitionHit* hit, bool hitWaitNextBar);

    // The timing DoMix uses: seconds to the change and, when a hit plays, seconds until it starts.
    struct MixTiming {
        float wait;
        std::optional<float> hitDelay;
    };
    static MixTiming PlanMix(float clipLength, int barCount, float position, const AudioTransitionHit* hit,
                             bool hitWaitNextBar);
};

// Picks a combat soundtrack and moves it through intro, action and ending.
class CombatMusicMixer : public Behaviour {
public:
    std::vector<CombatSoundtrack> soundtracks;
    std::vector<AudioTransitionHit> hits;
    Ref<MusicPlayer> musicPlayer;
    std::shared_ptr<AudioClip> buttonClip;
    bool introPartStarted = false;
    bool combatPartStarted = false;
    CombatSoundtrack* ost = nullptr;

    void PlayIntro();
    void PlayCombat();
    void PlayEnding();
    void Next();
    void Mix();

private:
    const AudioTransitionHit* RandomHit() const;
    CombatSoundtrack* RandomSoundtrack();
};

} // namespace Grimward
