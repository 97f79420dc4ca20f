/*
 * Keeps a list of voices and moves them through their clips, either in Mix, which the SDL device
 * calls for samples, or in Update, which advances them silently by real time while there is no
 * device. Open starts a thread that opens the device; FinishOpening, reached from Update and
 * Close, joins it and takes over the result. Both paths advance voices through AdvanceLocked, so
 * looping and ending work alike. The main thread and the device thread share the voices under
 * m_mutex.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/platform/SdlLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"

namespace engine {

AudioSystem& AudioSystem::instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::~AudioSystem() {
    Close();
}

void AudioSystem::Open(bool allowDevice) {
    Close();
    m_open = true;
    // Negative means no earlier reading, so the first Update after opening advances nothing
    // instead of jumping by the whole clock.
    m_lastRealtime = -1.0;
    if (!allowDevice) return;
    if (!SdlLibrary::Get()) {
        Debug::LogWarning("No audio device, playing silently: " + SdlLibrary::LoadError());
        return;
    }
    m_opening = std::make_unique<Opening>();
    // The raw pointer stays good for the thread's whole life, because FinishOpening joins the
    // thread before it lets go of the Opening.
    m_opening->thread = std::thread([this, opening = m_opening.get()] { OpenDevice(*opening); });
}

// On the opening thread: touches nothing of the system's but what it is given.
void AudioSystem::OpenDevice(Opening& opening) {
    const SdlFunctions* sdl = SdlLibrary::Get();
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        opening.error = sdl->SDL_GetError();
    } else {
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &AudioSystem::DeviceCallback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Opened paused: the callback waits for the frame loop to take the device over.
        opening.deviceId = sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (opening.deviceId == 0) {
            opening.error = sdl->SDL_GetError();
            // Undone here because Close stops the audio subsystem only when there is a device to
            // close.
            sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            // The device may run at another rate than the one asked for, and Mix needs the real
            // one to keep clips at their proper speed.
            opening.sampleRate = have.freq;
        }
    }
    // SDL keeps per-thread state (its error text) until the thread says it is done with SDL.
    sdl->SDL_TLSCleanup();
    // Pairs with the acquire in FinishOpening: whoever sees the flag also sees the id, rate and
    // error written before it.
    opening.done.store(true, std::memory_order_release);
}

void AudioSystem::FinishOpening(bool closing) {
    // A frame that finds the thread still busy returns at once; Close goes on and waits in the
    // join.
    if (!m_opening || (!closing && !m_opening->done.load(std::memory_order_acquire))) return;
    m_opening->thread.join();
    // Moved out, so isOpening turns false whether or not a device was found.
    const std::unique_ptr<Opening> opening = std::move(m_opening);
    if (opening->deviceId == 0) {
        Debug::LogWarning("No audio device, playing silently: " + opening->error);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_deviceId = opening->deviceId;
        m_sampleRate = opening->sampleRate;
    }
    // Started after the rate is stored, so the first callback already steps by the right amount.
    if (!closing) SdlLibrary::Get()->SDL_PauseAudioDevice(m_deviceId, 0);
}

void AudioSystem::Close() {
    // A device still opening is waited for, then closed like any other.
    FinishOpening(true);
    // A device keeps SDL's audio started: both go together (and SDL is loaded whenever there is one).
    if (m_deviceId != 0) {
        // Called without the mutex: closing waits for a running callback, which itself needs the
        // mutex to finish.
        SdlLibrary::Get()->SDL_CloseAudioDevice(m_deviceId);
        SdlLibrary::Get()->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard lock(m_mutex);
        m_deviceId = 0;
    }
    m_sampleRate = 48000;
    m_open = false;
}

// The caller holds m_mutex and uses the pointer under the same lock, since starting or erasing a
// voice can move the others.
AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    for (auto& v : m_voices)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    for (const auto& v : m_voices)
        if (v.id == id) return &v;
    return nullptr;
}

AudioSystem::VoiceId AudioSystem::Start(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings) {
    // Ids begin at 1, which leaves 0 to say that no voice was started.
    if (!clip || clip->samples() == 0) return 0;
    clip->Prepare(); // here, on the thread that plays it: the device thread never makes samples
    std::lock_guard lock(m_mutex);
    Voice v;
    v.id = m_nextId++;
    v.settings = settings;
    // Seconds become clip frames: 1.5 at 44100 Hz is frame 66150. This reads the clip, so it must
    // come before the move below.
    v.position = std::clamp(settings.startTime, 0.0, static_cast<double>(clip->length())) * clip->frequency();
    v.clip = std::move(clip);
    m_voices.push_back(std::move(v));
    return m_voices.back().id;
}

void AudioSystem::Stop(VoiceId id) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::StopAll() {
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

void AudioSystem::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioSystem::SetGain(VoiceId id, float gain, float pan) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id)) {
        v->settings.gain = gain;
        v->settings.pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

void AudioSystem::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id)) v->settings.pitch = pitch;
}

void AudioSystem::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id)) v->settings.loop = loop;
}

void AudioSystem::SetTime(VoiceId id, double seconds) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id))
        v->position = std::clamp(seconds, 0.0, static_cast<double>(v->clip->length())) * v->clip->frequency();
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = Find(id);
    return v && !v->ended;
}

double AudioSystem::Time(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = Find(id);
    return v ? v->position / v->clip->frequency() : 0.0;
}

int AudioSystem::voiceCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.ended; }));
}

// Expects m_mutex to be held. Paused and ended voices stay where they are.
void AudioSystem::AdvanceLocked(Voice& v, double frames) {
    if (v.paused || v.ended) return;
    const double length = v.clip->samples();
    v.position += frames;
    if (v.position >= length) {
        if (v.settings.loop) {
            // Keeps the overshoot, so the loop stays in time: in a clip of 1000 frames, 990 plus
            // 25 wraps to 15.
            v.position = std::fmod(v.position, length);
        } else {
            v.position = length;
            v.ended = true;
        }
    } else if (v.position < 0.0) {
        v.position = v.settings.loop ? length + std::fmod(v.position, length) : 0.0;
    }
}

void AudioSystem::Update(double realtimeNow, float unscaledDeltaTime) {
    // Moves the snapshot blends on first, so the gains that the sources push after this call use
    // the new group levels.
    for (AudioMixer* mixer : AudioMixer::All()) mixer->Update(unscaledDeltaTime);
    std::unique_lock lock(m_mutex);
    if (isVirtual()) {
        const double elapsed = m_lastRealtime < 0.0 ? 0.0 : std::max(0.0, realtimeNow - m_lastRealtime);
        // Half a second of a 44100 Hz clip at pitch 2 is 44100 frames. A negative pitch counts by
        // its size and plays forward.
        for (auto& v : m_voices) AdvanceLocked(v, elapsed * v.clip->frequency() * std::abs(v.settings.pitch));
    }
    m_lastRealtime = realtimeNow;
    // Mix only marks voices as ended; erasing them here keeps that work out of the device
    // callback.
    std::erase_if(m_voices, [](const Voice& v) { return v.ended; });
    // After the virtual advance: the device goes on from the position reached now.
    lock.unlock();
    // The mutex must be free by now, because FinishOpening may lock it and a std::mutex cannot be
    // locked twice by one thread.
    FinishOpening(false);
}

void AudioSystem::Mix(float* stereo, int frames) {
    // Voices are added onto the buffer, so it has to start as silence.
    std::fill(stereo, stereo + static_cast<std::size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(m_mutex);
    for (auto& v : m_voices) {
        if (v.paused || v.ended) continue;
        const AudioClip& clip = *v.clip;
        // A clip still being made starts once it is there; the device thread never waits for it.
        if (!clip.ready()) continue;
        // Clip frames per output frame: a 44100 Hz clip on a 48000 Hz device moves 0.91875 at
        // pitch 1.
        const double step = static_cast<double>(clip.frequency()) / m_sampleRate * std::abs(v.settings.pitch);
        const float gain = v.settings.gain;
        // Panning lowers the far side and leaves the near one at full gain: pan 0.5 gives left 0.5
        // and right 1, and the centre gives 1 to both.
        const float left = gain * std::min(1.0f, 1.0f - v.settings.pan);
        const float right = gain * std::min(1.0f, 1.0f + v.settings.pan);
        const int last = clip.samples() - 1;
        // A voice that ends inside the buffer adds nothing to the rest of it.
        for (int i = 0; i < frames && !v.ended; ++i) {
            const int f0 = static_cast<int>(v.position);
            const float frac = static_cast<float>(v.position - f0);
            // The last frame blends into the first when looping, which closes the seam, and into
            // itself otherwise, so no read goes past the end.
            const int f1 = f0 < last ? f0 + 1 : (v.settings.loop ? 0 : f0);
            // Position 10.25 takes three quarters of frame 10 and one quarter of frame 11.
            const float l = clip.Sample(f0, 0) * (1 - frac) + clip.Sample(f1, 0) * frac;
            const float r = clip.Sample(f0, 1) * (1 - frac) + clip.Sample(f1, 1) * frac;
            stereo[2 * i] += l * left;
            stereo[2 * i + 1] += r * right;
            AdvanceLocked(v, step);
        }
    }
    for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void AudioSystem::DeviceCallback(void* user, std::uint8_t* stream, int len) {
    auto* self = static_cast<AudioSystem*>(user);
    // SDL gives the length in bytes, and a stereo float frame takes 8: 8192 bytes are 1024 frames.
    self->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

} // namespace engine
