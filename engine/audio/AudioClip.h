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

// Decoded PCM sound: interleaved float samples in -1..1. Clips are shared, immutable once made.
class AudioClip {
public:
    std::string name;

    // Takes interleaved samples (frames × channels).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    // A clip whose samples are still being made (on a worker): its length is known now, its samples
    // once `samples` is ready. data() and Sample() wait for them; ready() tells whether they would.
    static std::shared_ptr<AudioClip> CreatePending(std::string name, int frames, int channels, int frequency,
                                                    std::future<std::vector<float>> samples);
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
    const std::vector<float>& data() const {
        Resolve();
        return m_data;
    }
    bool ready() const;
    // Makes an on-demand clip's samples now (the audio system does as the clip starts to play);
    // nothing for other clips.
    void Prepare() const;
    // Sample of `channel` at `frame` (clamped channel, 0 outside the clip).
    float Sample(int frame, int channel) const;

private:
    void Resolve() const {
        if (!m_ready.load(std::memory_order_acquire)) ResolveSlow();
    }
    void ResolveSlow() const;

    mutable std::vector<float> m_data;
    mutable std::future<std::vector<float>> m_pending;
    mutable std::function<std::vector<float>()> m_make;
    mutable std::once_flag m_resolved;
    mutable std::atomic<bool> m_ready{true};
    int m_channels = 1;
    int m_frequency = 44100;
    int m_frames = 0;
};

} // namespace engine
