/*
 * Turns the fields of a source into voices on the audio system and refreshes them once a frame.
 * Play and PlayOneShot start a voice with the gain and pan of that moment; afterwards UpdateAll,
 * hooked into the late-update stage, works both out again from positions, mixer group and
 * listener. Enabled sources stand in one shared registry, which OnEnable fills and OnDisable and
 * the destructor clear. Voices are held by id, so a source learns that one has ended by asking the
 * system, and then drops the id.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

AudioSystem& Audio() {
    AudioSystem& audio = AudioSystem::instance();
    // A real-clock run has a window and may have speakers; headless runs and tests mix silently.
    if (!audio.isOpen()) audio.Open(Application::IsInitialized() && Application::config().realClock);
    return audio;
}

void EnsureHook() {
    // The frame loop drops hooks when it shuts down; re-adding keeps exactly one.
    static StageHookId hook = 0;
    // After a shutdown the old id matches no hook, and the removal does nothing.
    if (hook) Application::RemoveStageHook(hook);
    // The stage runs after the world's late updates, and order 1000 puts this behind hooks of
    // lower order, so gains follow the positions reached this frame.
    hook = Application::AddStageHook(Stage::LateUpdate, &AudioSource::UpdateAll, 1000);
}

} // namespace

AudioSource::~AudioSource() {
    std::erase(Sources(), this);
    // Asks the instance directly, because Audio() would open a closed system again just to stop
    // voices.
    if (AudioSystem::instance().isOpen()) {
        Audio().Stop(m_voice);
        for (auto& [id, scale] : m_oneShots) Audio().Stop(id);
    }
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() {
    EnsureHook();
    if (std::find(Sources().begin(), Sources().end(), this) == Sources().end()) Sources().push_back(this);
}

void AudioSource::OnDisable() {
    std::erase(Sources(), this);
    Stop();
    for (auto& [id, scale] : m_oneShots) Audio().Stop(id);
    m_oneShots.clear();
}

// The mixer owns the group, so the raw pointer is handed out only while the weak reference shows
// the mixer alive. After that the source plays as if it had no group.
AudioMixerGroup* AudioSource::outputAudioMixerGroup() const {
    return m_mixer.expired() ? nullptr : m_group;
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    m_group = group;
    m_mixer =
        group && group->audioMixer() ? group->audioMixer()->weak_from_this() : std::weak_ptr<AudioMixer>();
}

float AudioSource::Pan() const {
    AudioListener* listener = AudioListener::main();
    if (!listener || spatialBlend <= 0.0f) return 0.0f;
    const Vector3 toSource = transform()->position() - listener->transform()->position();
    const float d = toSource.magnitude();
    // Too close for a direction: the division below would blow up, so the sound stays centred.
    if (d < 1e-4f) return 0.0f;
    return Vector3::Dot(toSource / d, listener->transform()->right()) * spatialBlend;
}

float AudioSource::EffectiveGain() const {
    // Silence is a gain of 0 here, not a pause: the voice keeps moving through its clip.
    if (mute || AudioListener::pause) return 0.0f;
    float gain = volume * AudioListener::volume;
    if (AudioMixerGroup* g = outputAudioMixerGroup()) gain *= g->EffectiveGain();
    if (spatialBlend > 0.0f) {
        AudioListener* listener = AudioListener::main();
        float attenuation = 1.0f;
        if (listener) {
            const float d = Vector3::Distance(transform()->position(), listener->transform()->position());
            // Keeps hi above lo, so the linear division has a divisor above zero even when both
            // distances are equal.
            const float lo = std::max(0.0f, minDistance), hi = std::max(lo + 1e-4f, maxDistance);
            if (rolloffMode == AudioRolloffMode::Linear) {
                // With distances 1 and 501, a source 251 away gets 1 - 250 / 500 = 0.5.
                attenuation = d <= lo ? 1.0f : (d >= hi ? 0.0f : 1.0f - (d - lo) / (hi - lo));
            } else {
                attenuation = d <= lo ? 1.0f : (d >= hi ? 0.0f : lo / d);
            }
        }
        // Mixes the flat and the attenuated level: blend 0.5 with attenuation 0.2 gives 0.5 + 0.1
        // = 0.6.
        gain *= 1.0f - spatialBlend + spatialBlend * attenuation;
    }
    return std::max(0.0f, gain);
}

void AudioSource::Push(AudioSystem::VoiceId id, float scale) const {
    if (id) AudioSystem::instance().SetGain(id, EffectiveGain() * scale, Pan());
}

void AudioSource::Play() {
    if (!clip) return;
    AudioSystem& audio = Audio();
    audio.Stop(m_voice);
    // A negative delay means none is pending; without this a delayed start still counting down
    // would restart the clip later.
    m_delay = -1.0f;
    m_paused = false;
    AudioSystem::VoiceSettings s;
    s.loop = loop;
    s.pitch = pitch;
    s.gain = EffectiveGain();
    s.pan = Pan();
    m_voice = audio.Start(clip, s);
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0.0f) {
        Play();
        return;
    }
    // Has to come before the delay is set, since Stop clears it.
    Stop();
    m_delay = seconds;
}

void AudioSource::Stop() {
    if (m_voice) Audio().Stop(m_voice);
    m_voice = 0;
    m_paused = false;
    m_delay = -1.0f;
}

void AudioSource::Pause() {
    if (!m_voice) return;
    m_paused = true;
    Audio().SetPaused(m_voice, true);
}

void AudioSource::UnPause() {
    if (!m_voice) return;
    m_paused = false;
    Audio().SetPaused(m_voice, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioSystem::VoiceSettings s;
    s.pitch = pitch;
    s.gain = EffectiveGain() * volumeScale;
    s.pan = Pan();
    // An id of 0 means nothing was started. The scale is kept with the id because UpdateAll
    // multiplies it into each new gain.
    if (auto id = Audio().Start(std::move(oneShot), s)) m_oneShots.emplace_back(id, volumeScale);
}

bool AudioSource::isPlaying() const {
    return m_voice && !m_paused && AudioSystem::instance().IsPlaying(m_voice);
}

float AudioSource::time() const {
    return m_voice ? static_cast<float>(AudioSystem::instance().Time(m_voice)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (m_voice) Audio().SetTime(m_voice, seconds);
}

int AudioSource::activeOneShots() const {
    return static_cast<int>(std::count_if(m_oneShots.begin(), m_oneShots.end(), [](const auto& v) {
        return AudioSystem::instance().IsPlaying(v.first);
    }));
}

void AudioSource::UpdateAll() {
    AudioSystem& audio = Audio();
    audio.Update(Time::realtimeSinceStartupAsDouble, Time::unscaledDeltaTime);
    // Walks a copy, so a change to the registry cannot upset the loop; a Ref that yields null is
    // skipped.
    std::vector<Ref<AudioSource>> sources(Sources().begin(), Sources().end());
    for (const auto& ref : sources) {
        AudioSource* s = ref.get();
        if (!s || !s->isActiveAndEnabled()) continue;
        if (s->m_delay >= 0.0f) {
            // Counts unscaled time, so a time scale of 0 does not hold the start back. A delay of
            // 0.05 with frames of 0.016 runs out on the fourth.
            s->m_delay -= Time::unscaledDeltaTime;
            if (s->m_delay <= 0.0f) s->Play();
        }
        if (s->m_voice) {
            // A paused voice still counts as playing for the system, so its id is kept for
            // UnPause.
            if (!audio.IsPlaying(s->m_voice)) {
                s->m_voice = 0;
            } else {
                s->Push(s->m_voice, 1.0f);
                audio.SetPitch(s->m_voice, s->pitch);
                audio.SetLoop(s->m_voice, s->loop);
            }
        }
        std::erase_if(s->m_oneShots, [&](const auto& v) { return !audio.IsPlaying(v.first); });
        for (auto& [id, scale] : s->m_oneShots) s->Push(id, scale);
    }
}

} // namespace engine
