/*
 * Synthesizes mono gunshot and reload sounds instead of loading them. A weapon kind selects a set
 * of voice parameters, from which three slightly different takes are rendered sample by sample;
 * the reload sound is mixed from short ticks into one silent buffer. Both results stay in static
 * storage, so the first request pays for the rendering and later ones share the same clips.
 */
#include "game/content/SynthNoise.h"
#include "game/content/WeaponContent.h"

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

namespace Grimward::WeaponContent {

namespace {

constexpr int kRate = kSynthRate;

using Noise = SynthNoise;

struct ShotVoice {
    float seconds;   // length of the clip
    float decay;     // noise envelope, per second
    float tone;      // low body of the blast, Hz
    float toneDecay; // per second
    float smooth;    // low-pass of the noise, 0 (bright) .. 1 (dull)
    float gain;
};

ShotVoice VoiceOf(Kind kind) {
    switch (kind) {
    case Kind::Pistol:
        return {0.22f, 28, 180, 30, 0.35f, 0.55f};
    case Kind::SMG:
        return {0.14f, 40, 220, 45, 0.3f, 0.45f};
    case Kind::Rifle:
        return {0.25f, 24, 140, 26, 0.4f, 0.6f};
    case Kind::Shotgun:
        return {0.45f, 11, 85, 12, 0.6f, 0.8f};
    case Kind::Sniper:
        return {0.6f, 9, 95, 9, 0.5f, 0.85f};
    case Kind::Launcher:
        return {0.5f, 14, 60, 8, 0.8f, 0.8f};
    case Kind::Minigun:
        return {0.1f, 55, 200, 60, 0.35f, 0.4f};
    }
    // Reached only by a value outside the cases above, which then still gets a middling shot.
    return {0.2f, 30, 160, 30, 0.4f, 0.5f};
}

std::shared_ptr<AudioClip> Shot(Kind kind, int take) {
    const ShotVoice v = VoiceOf(kind);
    // Takes 0, 1 and 2 give 0.94, 1 and 1.06, so the pistol's 180 Hz body sounds at 169.2, 180 and
    // 190.8 Hz.
    const float pitch = 1 + 0.06f * static_cast<float>(take - 1);
    const int frames = static_cast<int>(v.seconds * kRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    // Stepping by 7 per kind keeps the seeds of three takes from meeting those of the next kind.
    Noise noise(0x9e3779b9u * static_cast<std::uint32_t>(static_cast<int>(kind) * 7 + take + 1));
    float low = 0;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // One-pole low-pass: at smooth 0.35 the value moves 0.65 of the way to each new noise
        // sample.
        low += (noise.Next() - low) * (1 - v.smooth);
        const float crack = low * std::exp(-v.decay * t);
        const float body =
            std::sin(2 * std::numbers::pi_v<float> * v.tone * pitch * t) * std::exp(-v.toneDecay * t);
        const float attack = std::min(1.0f, t * 2000); // no click at the very first sample
        // tanh holds the mix within -1 to 1 however loud the sum, which makes gain the clip's peak
        // limit.
        samples[static_cast<size_t>(i)] = std::tanh((crack * 1.4f + body * 0.9f) * attack) * v.gain;
    }
    return AudioClip::Create("shot_" + std::to_string(static_cast<int>(kind)) + "_" + std::to_string(take),
                             std::move(samples), 1, kRate);
}

// A short metallic tick at `at` seconds.
void Click(std::vector<float>& samples, float at, float hz, float gain, std::uint32_t seed) {
    Noise noise(seed);
    const int start = static_cast<int>(at * kRate);
    // 40 ms, after which the envelope is down to e^-3.6, about 3 percent, so the cut is faint.
    const int length = kRate / 25;
    for (int i = 0; i < length && start + i < static_cast<int>(samples.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float ring = std::sin(2 * std::numbers::pi_v<float> * hz * t) * 0.6f + noise.Next() * 0.4f;
        // Adds to the buffer, so ticks that overlap would mix rather than replace each other.
        samples[static_cast<size_t>(start + i)] += ring * std::exp(-90 * t) * gain;
    }
}

} // namespace

std::vector<std::shared_ptr<AudioClip>> ShotClips(Kind kind) {
    static std::map<Kind, std::vector<std::shared_ptr<AudioClip>>> cache;
    auto& clips = cache[kind];
    // An empty entry means this kind has not been rendered yet.
    if (clips.empty())
        for (int take = 0; take < 3; ++take) clips.push_back(Shot(kind, take));
    return clips;
}

std::shared_ptr<AudioClip> ReloadClip() {
    static std::shared_ptr<AudioClip> clip;
    if (clip) return clip;
    // Magazine out at once, in and the bolt racked just before the 1.5 s reload ends.
    std::vector<float> samples(static_cast<size_t>(1.45f * kRate), 0.0f);
    Click(samples, 0.02f, 1900, 0.45f, 11);
    Click(samples, 0.1f, 1300, 0.3f, 12);
    Click(samples, 1.05f, 1500, 0.5f, 13);
    Click(samples, 1.28f, 2300, 0.55f, 14);
    Click(samples, 1.33f, 900, 0.45f, 15);
    clip = AudioClip::Create("reload", std::move(samples), 1, kRate);
    return clip;
}

} // namespace Grimward::WeaponContent
