#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded PCM sound, interleaved. Clips are shared, immutable once made. Samples are given as floats
// and kept as 16-bit steps of the clip's own peak: half the memory, below what the ear tells apart.
class AudioClip {
public:
    std::string name;

    // Takes interleaved samples (frames × channels).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    // A clip whose samples are still being made (on a worker): its length is known now, its samples
    // once `samples` is ready. data() and Sample() wait for them; ready() tells whether they would.
    // `request`, when given, is called once when the clip is first played or read: the worker makes
    // only the clips asked for.
    static std::shared_ptr<AudioClip> CreatePending(std::string name, int frames, int channels, int frequency,
                                                    std::future<std::vector<float>> samples,
                                                    std::function<void()> request = {});
    // A clip whose samples are made when first needed: when it is first played (on the thread that
    // plays it, never the device's) or read. A sound that never plays costs nothing.
    static std::shared_ptr<AudioClip> CreateOnDemand(std::string name, int frames, int channels,
                                                     int frequency, std::function<std::vector<float>()> make);
    // WAV (PCM 8/16/24/32-bit or float) or Ogg Vorbis, told apart by their headers. On failure returns
    // null and sets `error`.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes,
                                             std::string* error = nullptr);
    static std::shared_ptr<AudioClip> DecodeWav(std::string name, std::span<const std::uint8_t> bytes,
                                                std::string* error = nullptr);
    static std::shared_ptr<AudioClip> DecodeOgg(std::string name, std::span<const std::uint8_t> bytes,
                                                std::string* error = nullptr);
    // A clip by asset path without extension ("Sounds/door"): a factory registered with Resources
    // (placeholder sounds made in code), else a .wav or .ogg file under the asset root. Null when
    // missing; a file that does not decode logs its path and the reason.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // A sine tone with short fades at both ends (placeholder sounds built in code).
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequencyHz, float seconds,
                                           float amplitude = 0.5f, int sampleRate = 44100);

    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    // Length in frames (samples per channel).
    int samples() const { return m_frames; }
    float length() const { return m_frequency > 0 ? static_cast<float>(m_frames) / m_frequency : 0.0f; }
    // Every sample as a float (a copy).
    std::vector<float> data() const;
    // The samples as kept: sample = pcm * pcmScale().
    const std::vector<std::int16_t>& pcm() const {
        Resolve();
        return m_pcm;
    }
    float pcmScale() const {
        Resolve();
        return m_scale;
    }
    bool ready() const;
    // The audio system calls this as the clip starts to play: makes an on-demand clip's samples now,
    // asks for a pending clip's; nothing for other clips.
    void Prepare() const;
    // Sample of `channel` at `frame` (clamped channel, 0 outside the clip).
    float Sample(int frame, int channel) const;

private:
    void Resolve() const {
        if (!m_ready.load(std::memory_order_acquire)) ResolveSlow();
    }
    void ResolveSlow() const;
    void Request() const;
    void Keep(std::vector<float> samples) const;

    mutable std::vector<std::int16_t> m_pcm;
    mutable float m_scale = 0;
    mutable std::function<void()> m_request;
    mutable std::once_flag m_requested;
    mutable std::future<std::vector<float>> m_pending;
    mutable std::function<std::vector<float>()> m_make;
    mutable std::once_flag m_resolved;
    mutable std::atomic<bool> m_ready{true};
    int m_channels = 1;
    int m_frequency = 44100;
    int m_frames = 0;
};

} // namespace engine
