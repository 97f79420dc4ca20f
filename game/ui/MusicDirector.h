#pragma once
#include "game/Prelude.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace Grimward {

class BackgroundFXDirector;
class CombatMusicMixer;
class MusicPlayer;

// Decides what music plays: a random intro once, then drones and music tracks alternating with long
// cross-fades, for the whole run.
class MusicDirector : public Behaviour {
public:
    static constexpr float kIntroOverlap = 10;
    static constexpr float kFade = 5;

    Ref<MusicPlayer> musicPlayer;
    Ref<BackgroundFXDirector> BgFxDirector;
    Ref<CombatMusicMixer> combatMusic;
    std::vector<std::shared_ptr<AudioClip>> intro;
    std::vector<std::shared_ptr<AudioClip>> drones;
    std::vector<std::shared_ptr<AudioClip>> music;
    std::shared_ptr<AudioClip> nowPlaying;
    float nextTrackIn = 0;
    bool isMusicPlaying = false;
    bool combatTrackStarted = false;

    void Init();
    void OnScreenChanged();

private:
    Routine PlayOST(float pauseBeforeStart, bool nextTrackDrone);
    void ResumeOst();
    void OnLoadoutOpen();
    void OnCombatStarted();
    void OnCombatEnded();
    // An empty clip list gives null and logs once per list.
    std::shared_ptr<AudioClip> Pick(const std::vector<std::shared_ptr<AudioClip>>& clips, const char* what);

    Coroutine m_ost;
    bool m_warnedEmpty = false;
    bool m_subscribed = false;
};

// Drops random ambient sounds into the drone passages.
class BackgroundFXDirector : public Behaviour {
public:
    Ref<MusicDirector> musicDirector;
    std::vector<std::shared_ptr<AudioClip>> sfx;
    Ref<AudioSource> source;

    void Init();

private:
    Routine EffectsRoutine();
};

} // namespace Grimward
