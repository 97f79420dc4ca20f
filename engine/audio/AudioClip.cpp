/*
 * Builds sound clips from raw samples, WAV or Ogg bytes, a generated tone, or work that finishes
 * later. Samples end up as 16-bit steps with one scale per clip, and reads convert them back to
 * floats. A deferred clip knows its length at once and gets its samples through ResolveSlow, which
 * runs once whichever thread needs them first. The atomic ready flag publishes those samples to
 * other threads, and ready() lets a thread ask without waiting for the work.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <numbers>

#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/platform/File.h"
#include "stb_vorbis.h"

namespace engine {

namespace {

// Callers may pass null when they don't want the reason.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Assembles little-endian bytes whatever the host's order. The top byte is widened to unsigned
// first, as shifting 0x80 or more by 24 would not fit a signed int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Clamped before the division below, so zero channels can't divide by zero.
    clip->m_channels = std::max(1, channels);
    clip->m_frequency = std::max(1, frequency);
    clip->m_frames = static_cast<int>(samples.size() / clip->m_channels);
    // Drops an incomplete last frame: 7 stereo samples make 3 frames and keep 6 values.
    samples.resize(static_cast<std::size_t>(clip->m_frames) * clip->m_channels);
    clip->Keep(std::move(samples));
    return clip;
}

// Scales to the clip's own peak, so quiet sounds use the full 16-bit range and samples beyond 1
// are not cut. With a peak of 0.5, a sample of 0.5 is stored as 32767 and -0.25 as -16384;
// multiplying by m_scale gives back about the same values.
void AudioClip::Keep(std::vector<float> samples) const {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    m_scale = peak / 32767.0f;
    // A silent or empty clip has no peak to divide by; a factor of zero stores plain zeros.
    const double toSteps = peak > 0 ? 32767.0 / double(peak) : 0.0;
    m_pcm.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        m_pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * toSteps), -32767L, 32767L));
}

// Builds a new vector on each call and waits for deferred samples. Sample reads one value without
// that copy.
std::vector<float> AudioClip::data() const {
    Resolve();
    std::vector<float> out(m_pcm.size());
    for (std::size_t i = 0; i < m_pcm.size(); ++i) out[i] = m_pcm[i] * m_scale;
    return out;
}

// The request callback starts the work and runs at most once, from Prepare or from the first read.
// Until then only the length is known.
std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, int frames, int channels, int frequency,
                                                    std::future<std::vector<float>> samples,
                                                    std::function<void()> request) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->m_channels = std::max(1, channels);
    clip->m_frequency = std::max(1, frequency);
    clip->m_frames = std::max(0, frames);
    clip->m_pending = std::move(samples);
    clip->m_request = std::move(request);
    clip->m_ready.store(false, std::memory_order_release);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateOnDemand(std::string name, int frames, int channels,
                                                     int frequency,
                                                     std::function<std::vector<float>()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->m_channels = std::max(1, channels);
    clip->m_frequency = std::max(1, frequency);
    clip->m_frames = std::max(0, frames);
    clip->m_make = std::move(make);
    // Clips start out ready, so the flag must be lowered before the clip is handed out, or readers
    // would skip ResolveSlow and find no samples.
    clip->m_ready.store(false, std::memory_order_release);
    return clip;
}

bool AudioClip::ready() const {
    if (m_ready.load(std::memory_order_acquire)) return true;
    // The device thread asks too: it never makes samples, nor waits for them.
    if (m_make) return false;
    // A zero timeout only polls. This does not start the work either: Prepare or a read has to do
    // that.
    if (m_pending.valid() && m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // The future is done, so no waiting on the work remains, but the asking thread may do the
    // conversion in Keep.
    Resolve();
    return true;
}

// An on-demand clip is made here, on the calling thread. A pending one is only requested, so this
// returns without waiting for its samples.
void AudioClip::Prepare() const {
    if (m_make)
        Resolve();
    else if (!m_ready.load(std::memory_order_acquire))
        Request();
}

void AudioClip::Request() const {
    std::call_once(m_requested, [this] {
        if (m_request) m_request();
    });
}

void AudioClip::ResolveSlow() const {
    // Threads arriving together block here until the first has stored the samples; the later ones
    // then skip the body.
    std::call_once(m_resolved, [this] {
        std::vector<float> samples;
        // The request must precede get(), or the wait could be for work nobody has started.
        if (!m_make) Request();
        try {
            // A standard exception from either source leaves samples empty. The resize below then
            // turns the clip into silence of the promised length.
            samples = m_make ? m_make() : m_pending.get();
        } catch (const std::exception& e) {
            Debug::LogError("Clip '" + name + "' has no samples: " + e.what());
        }
        // The length promised at creation holds whatever was made.
        samples.resize(static_cast<std::size_t>(m_frames) * m_channels, 0.0f);
        Keep(std::move(samples));
        // Stored last, with release order: a thread that reads true with acquire also sees the
        // finished samples.
        m_ready.store(true, std::memory_order_release);
    });
}

// Picks the decoder from the leading bytes, so a wrong file extension doesn't matter.
std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                             std::string* error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(std::move(name), bytes, error);
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return DecodeWav(std::move(name), bytes, error);
    SetError(error, "not a WAV or Ogg Vorbis file");
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::string name, std::span<const std::uint8_t> bytes,
                                                std::string* error) {
    const std::uint8_t* p = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        SetError(error, "missing RIFF/WAVE header");
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmSize = 0;
    std::size_t pos = 12;
    // Walks the chunks in any order and ignores unknown ones. Each header is 8 bytes, so the loop
    // ends when no complete header fits.
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = p + pos;
        std::size_t chunkSize = ReadU32(chunk + 4);
        std::size_t body = pos + 8;
        if (chunkSize > size - body) chunkSize = size - body; // truncated files keep what they have
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16) {
            format = ReadU16(p + body);
            channels = ReadU16(p + body + 2);
            rate = static_cast<int>(ReadU32(p + body + 4));
            bits = ReadU16(p + body + 14);
            // The extensible form keeps the actual format code at offset 24. If the chunk is too
            // short for it, the code stays 0xFFFE and is refused below.
            if (format == 0xFFFE && chunkSize >= 26) format = ReadU16(p + body + 24); // extensible
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = p + body;
            pcmSize = chunkSize;
        }
        // Odd chunks carry a padding byte: a body at 20 with 5 bytes puts the next header at 26.
        pos = body + chunkSize + (chunkSize & 1);
    }
    // An empty data chunk still sets the pointer, so it passes and gives a clip of zero frames.
    if (!pcm || channels <= 0 || rate <= 0) {
        SetError(error, "missing fmt or data chunk");
        return nullptr;
    }
    const bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
        SetError(error, "unsupported WAV encoding (format " + std::to_string(format) + ", " +
                            std::to_string(bits) + " bits)");
        return nullptr;
    }
    const std::size_t bytesPerSample = bits / 8;
    // The encoding check above guarantees a non-zero divisor. Bytes of an incomplete last sample
    // are dropped.
    const std::size_t count = pcmSize / bytesPerSample;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = pcm + i * bytesPerSample;
        float v = 0;
        if (isFloat) {
            std::memcpy(&v, s, 4);
        } else if (bits == 8) {
            // 8-bit WAV is unsigned with 128 as silence: 0 becomes -1 and 255 about 0.992.
            v = (s[0] - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(ReadU16(s)) / 32768.0f;
        } else if (bits == 24) {
            std::int32_t x = s[0] | (s[1] << 8) | (s[2] << 16);
            // Extends the sign bit of the 24-bit value: 0x800000 becomes -8388608, which scales to
            // -1.
            if (x & 0x800000) x |= ~0xFFFFFF;
            v = x / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<std::int32_t>(ReadU32(s)) / 2147483648.0);
        }
        samples[i] = v;
    }
    return Create(std::move(name), std::move(samples), channels, rate);
}

std::shared_ptr<AudioClip> AudioClip::DecodeOgg(std::string name, std::span<const std::uint8_t> bytes,
                                                std::string* error) {
    int vorbisError = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &vorbisError, nullptr);
    if (!v) {
        SetError(error, "Ogg Vorbis decode failed (error " + std::to_string(vorbisError) + ")");
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    const int channels = std::max(1, info.channels);
    std::vector<float> samples;
    const unsigned total = stb_vorbis_stream_length_in_samples(v);
    // The length counts frames, hence the factor. It only saves reallocations; the loop below
    // decides how much is read.
    if (total > 0) samples.reserve(static_cast<std::size_t>(total) * channels);
    std::vector<float> buffer(4096 * channels);
    for (;;) {
        // Takes the buffer size in floats but returns frames per channel, so the insert multiplies
        // by channels. Zero marks the end of the stream.
        int frames = stb_vorbis_get_samples_float_interleaved(v, channels, buffer.data(),
                                                              static_cast<int>(buffer.size()));
        if (frames <= 0) break;
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + frames * channels);
    }
    stb_vorbis_close(v);
    return Create(std::move(name), std::move(samples), channels, static_cast<int>(info.sample_rate));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequencyHz, float seconds,
                                           float amplitude, int sampleRate) {
    const int frames = std::max(1, static_cast<int>(seconds * sampleRate));
    // At 44100 Hz this is 220 frames. Half the clip is the upper limit, so the two fades never
    // overlap, and a one-frame clip gets no fade and no division by zero.
    const int fade = std::min(frames / 2, sampleRate / 200); // 5 ms, against clicks
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i) {
        float envelope = 1.0f;
        if (i < fade)
            envelope = static_cast<float>(i) / fade;
        else if (i >= frames - fade)
            envelope = static_cast<float>(frames - 1 - i) / fade;
        samples[i] =
            amplitude * envelope * std::sin(2.0f * std::numbers::pi_v<float> * frequencyHz * i / sampleRate);
    }
    return Create(std::move(name), std::move(samples), 1, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    if (!Resources::IsSafePath(path)) return nullptr;
    if (auto registered = Resources::Load<AudioClip>(path)) return registered;
    // Weak pointers share a decoded file while somebody holds it, without keeping it in memory.
    // After the last holder lets go, the next call decodes again.
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> decoded;
    if (auto it = decoded.find(path); it != decoded.end())
        if (auto clip = it->second.lock()) return clip;
    const auto file = Resources::FindFile(path, {".wav", ".ogg"});
    if (file.empty()) return nullptr;
    // An unreadable file becomes empty bytes, which Decode rejects, so it is logged like a bad
    // file.
    const std::vector<std::uint8_t> bytes = File::ReadAllBytes(file).value_or(std::vector<std::uint8_t>{});
    std::string error;
    auto clip = Decode(file.stem().string(), bytes, &error);
    if (!clip) {
        Debug::LogError(file.string() + ": " + error);
        return nullptr;
    }
    decoded[std::string(path)] = clip;
    return clip;
}

float AudioClip::Sample(int frame, int channel) const {
    // Checked before Resolve, so a read outside the clip doesn't trigger or wait for deferred
    // samples.
    if (frame < 0 || frame >= m_frames) return 0.0f;
    Resolve();
    channel = std::min(channel, m_channels - 1);
    return m_pcm[static_cast<std::size_t>(frame) * m_channels + channel] * m_scale;
}

} // namespace engine
