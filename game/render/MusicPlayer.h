#pragma once
#include "game/Prelude.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace Grimward {

// The one component that plays music: two sources taking turns for cross-fades, a third for
// stingers; one cross-fade at a time with a one-deep queue; dimming through mixer snapshots.
class MusicPlayer : public Behaviour {
public:
    static constexpr float kDimSeconds = 0.1f;

    std::shared_ptr<AudioMixer> musicMixer;
    AudioMixerGroup* musicGroup = nullptr;
    AudioMixerSnapshot* normalSnapshot = nullptr;
    AudioMixerSnapshot* dimmedSnapshot = nullptr;
    Ref<AudioSource> audioSource1;
    Ref<AudioSource> audioSource2;
    Ref<AudioSource> audioSource3;
    bool isSource1Playing = false;
    std::string m_trackName;
    bool m_initialized = false;
    bool m_trackQueued = false;
    std::shared_ptr<AudioClip> m_queuedClip;
    float m_queuedFadeInDuration = 0;
    float m_queuedFadeOutDuration = 0;
    float m_queuedVolume = 1;
    bool m_queuedLoop = true;
    bool m_interrputCrossFade = false;
    bool showTrackName = false;

    bool m_locked() const { return m_lockedFlag; }

    void CrossFade(const std::shared_ptr<AudioClip>& clip, float fadeInDuration, float fadeOutDuration,
                   bool loop, float waitBeforeMix, float targetVolume);
    void CrossFade(const std::shared_ptr<AudioClip>& clip, float duration, bool loop, float waitBeforeMix,
                   float targetVolume);
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume, float waitBeforePlay);
    void Play(const std::shared_ptr<AudioClip>& clip);
    void InterruptCrossFade();
    void DimMusic();
    void UndimMusic();
    // Sets the mixer's exposed `parameter` to the level of `value` (0..1) in decibels.
    void SetVolume(const std::string& parameter, float value);
    static float VolumeToDecibels(float value);
    float currentClipTime() const;
    AudioSource* currentSource() const;
    // The label text drawn while showTrackName is set.
    std::string TrackLabel() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetUp();
    Routine CrossFadeRoutine(float fadeIn, float fadeOut, float waitBeforeMix, float targetVolume);
    Routine OneShotRoutine(std::shared_ptr<AudioClip> clip, float volume, float wait);
    void StartQueued();
    void DrawLabel();
    bool m_lockedFlag = false;
    int m_labelHook = 0;
};

} // namespace Grimward
