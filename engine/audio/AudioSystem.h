#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AudioClip;

// The engine's mixer on an SDL2 audio device. Without a device (tests, headless, no sound card) it runs
// a silent virtual device: voices still advance, by the real time the frame loop reports.
// Voices are driven from the main thread; the device thread only reads and advances them.
class AudioSystem {
public:
    using VoiceId = std::uint64_t;

    struct VoiceSettings {
        bool loop = false;
        float pitch = 1.0f;
        float gain = 1.0f; // linear, everything included (source volume, groups, distance)
        float pan = 0.0f;  // -1 left .. 1 right
        double startTime = 0.0;
    };

    static AudioSystem& instance();
    ~AudioSystem();

    // Opens the default SDL output device unless `allowDevice` is false or none can be opened; the
    // virtual device otherwise. Reopening closes the previous device; voices survive.
    // The device opens on a thread of its own (a sound server can be slow to answer, and with no
    // sound card SDL waits a tenth of a second for its device watcher to stop): until it is there,
    // which `Update` notices, voices advance on the virtual device and go on from where they are.
    void Open(bool allowDevice);
    void Close();
    bool isOpen() const { return m_open; }
    bool isVirtual() const { return m_deviceId == 0; }
    // A device still being opened.
    bool isOpening() const { return m_opening != nullptr; }
    int sampleRate() const { return m_sampleRate; }

    VoiceId Start(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings);
    void Stop(VoiceId id);
    void StopAll();
    void SetPaused(VoiceId id, bool paused);
    void SetGain(VoiceId id, float gain, float pan);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetTime(VoiceId id, double seconds);
    // False once the voice ended (a clip without loop reached its end) or was stopped.
    bool IsPlaying(VoiceId id) const;
    // Playback position in seconds of clip time (0 for unknown voices).
    double Time(VoiceId id) const;
    int voiceCount() const;

    // Per frame: updates the mixers' snapshot transitions and, on the virtual device, advances every
    // voice by the elapsed real time.
    void Update(double realtimeNow, float unscaledDeltaTime);
    // Fills interleaved stereo floats and advances the voices; the device callback, public for tests.
    void Mix(float* stereo, int frames);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        VoiceSettings settings;
        double position = 0.0; // in clip frames
        bool paused = false;
        bool ended = false;
    };

    // What the opening thread found; read once `done` is set. A device it opened keeps SDL's audio
    // started; without one it has stopped it again.
    struct Opening {
        std::thread thread;
        std::atomic<bool> done{false};
        std::uint32_t deviceId = 0;
        int sampleRate = 0;
        std::string error;
    };

    AudioSystem() = default;
    void OpenDevice(Opening& opening);
    // Takes over the device once the opening thread is done and starts it; `closing` waits for the
    // thread and leaves the device paused, for Close to close.
    void FinishOpening(bool closing);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void AdvanceLocked(Voice& v, double frames);
    static void DeviceCallback(void* user, std::uint8_t* stream, int len);

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    VoiceId m_nextId = 1;
    std::uint32_t m_deviceId = 0;
    bool m_open = false;
    std::unique_ptr<Opening> m_opening;
    int m_sampleRate = 48000;
    double m_lastRealtime = -1.0;
};

} // namespace engine
