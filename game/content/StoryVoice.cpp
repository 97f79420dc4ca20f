/*
 * Builds one mono clip of speech-like murmur. A pulse train at a wandering pitch, with a little
 * breath noise, drives two resonators tuned to a vowel, and an envelope shapes every syllable. The
 * clip object is made on the first request and shared by later ones, while its samples come from a
 * callback with a fixed noise seed, so the murmur is repeatable.
 */
#include "game/content/StoryVoice.h"
#include "game/content/SynthNoise.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Grimward {

namespace {

// Two formants per vowel (Hz): a, e, i, o, u spoken low.
constexpr float kFormants[5][2] = {{700, 1150}, {500, 1700}, {320, 2200}, {480, 850}, {350, 700}};

// A two-pole resonator: the simplest filter that makes a pulse train sound like a vowel.
struct Resonator {
    float a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
    void Tune(float frequency, float bandwidth) {
        // The pole radius stays below 1 for a positive bandwidth, so the ringing dies away: 90 Hz
        // gives about 0.987.
        const float r = std::exp(-3.14159265f * bandwidth / kSynthRate);
        a1 = 2 * r * std::cos(2 * 3.14159265f * frequency / kSynthRate);
        a2 = -r * r;
        gain = 1 - r;
    }
    float Step(float x) {
        const float y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

std::vector<float> Make(int frames) {
    SynthNoise noise(0x5107u);
    std::vector<float> samples(static_cast<size_t>(frames));
    Resonator f1, f2;
    float phase = 0;
    int syllableLeft = 0, syllableLength = 1, vowel = 0;
    float pitch = 110;
    for (int i = 0; i < frames; ++i) {
        if (syllableLeft <= 0) {
            // Syllables of 0.12-0.3 s with now and then a pause, as in speech.
            syllableLength = static_cast<int>((0.21f + 0.09f * noise.Next()) * kSynthRate);
            syllableLeft = syllableLength;
            // Noise can round up to exactly 1, which gives 5 here; the modulo folds that back to
            // vowel 0.
            vowel = static_cast<int>((noise.Next() + 1) * 2.5f) % 5;
            pitch = 105 + 18 * noise.Next();
            if (noise.Next() > 0.7f) vowel = -1;
            if (vowel >= 0) {
                f1.Tune(kFormants[vowel][0], 90);
                f2.Tune(kFormants[vowel][1], 120);
            }
        }
        const float t = 1 - float(syllableLeft) / float(syllableLength);
        --syllableLeft;
        // The squared sine starts at zero and ends close to it, so the filters are retuned while
        // the output is silent.
        float envelope = vowel < 0 ? 0 : std::sin(3.14159265f * t);
        envelope *= envelope;
        phase += pitch / kSynthRate;
        float source = 0;
        if (phase >= 1) {
            // Keeping the remainder, not resetting to 0, holds the average pitch true.
            phase -= 1;
            source = 1; // a glottal pulse
        }
        source += 0.05f * noise.Next(); // breath
        const float voiced = f1.Step(source) * 3 + f2.Step(source) * 2;
        samples[size_t(i)] = std::clamp(voiced * envelope * 0.5f, -1.0f, 1.0f);
    }
    return samples;
}

} // namespace

std::shared_ptr<AudioClip> StoryVoice::Clip() {
    static std::shared_ptr<AudioClip> clip = [] {
        const int frames = static_cast<int>(kSeconds * kSynthRate);
        return AudioClip::CreateOnDemand("StoryVoice", frames, 1, kSynthRate,
                                         [frames] { return Make(frames); });
    }();
    return clip;
}

} // namespace Grimward
