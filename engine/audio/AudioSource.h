#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;

enum class AudioRolloffMode { Linear, Logarithmic };

// Plays clips through the engine mixer: one main voice (Play/Stop/Pause, time) and any number of
// overlapping one-shots. With spatialBlend 1 it is heard from its position against the listener, with
// linear rolloff between minDistance and maxDistance.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool playOnAwake = true;   // plays its clip at Awake (prefab builds set the clip first)
    float spatialBlend = 0.0f; // 0: 2D, 1: 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Linear;

    ~AudioSource() override;

    AudioMixerGroup* outputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Position of the main voice in the clip, seconds.
    float time() const;
    void SetTime(float seconds);
    int activeOneShots() const;

    // The gain this source would play at now (volume, group chain, distance, listener).
    float EffectiveGain() const;

    // Per frame for every source: positions, gains, the virtual device clock.
    static void UpdateAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Push(AudioSystem::VoiceId id, float scale) const;
    float Pan() const;

    AudioSystem::VoiceId m_voice = 0;
    std::vector<std::pair<AudioSystem::VoiceId, float>> m_oneShots;
    bool m_paused = false;
    float m_delay = -1.0f; // seconds left before a delayed Play
    AudioMixerGroup* m_group = nullptr;
    std::weak_ptr<AudioMixer> m_mixer;
};

} // namespace engine
