/*
 * Synthesises the crate room's sounds from sines, noise and decaying envelopes. Each sound is a
 * function of time that a shared helper wraps in a clip and samples on demand. Latch and servo
 * shapes are reused with different pitches, while the other sounds are written out in place. Noise
 * and sweep functions carry state from sample to sample, so they rely on being called in time
 * order.
 */
#include "game/content/CrateSounds.h"
#include "game/content/SynthNoise.h"
#include "game/meta/ui/SummonSceneLootbox.h"

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace Grimward::CrateSounds {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Samples of `seconds` from a function of time, made when the clip first plays.
std::shared_ptr<AudioClip> Make(const std::string& name, float seconds, std::function<float(float)> f) {
    // The fraction of a sample is cut off. The generator owns the function, so it can run long
    // after the caller has returned.
    const int n = static_cast<int>(seconds * kSynthRate);
    return AudioClip::CreateOnDemand(name, n, 1, kSynthRate, [n, f = std::move(f)] {
        std::vector<float> s(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = f(static_cast<float>(i) / kSynthRate);
        return s;
    });
}

// A latch: a bright click over a short hiss.
std::shared_ptr<AudioClip> Latch(const std::string& name, float pitch, std::uint32_t seed) {
    // Held by shared pointer because std::function copies its target: copies then advance one
    // noise sequence, and the lambda can call Next without being mutable.
    auto noise = std::make_shared<SynthNoise>(seed);
    return Make(name, 0.18f, [noise, pitch](float t) {
        // The click fades to about a third in 17 ms, the hiss in 45 ms, so the hiss is what
        // lingers.
        const float click = std::sin(kTau * pitch * t) * std::exp(-t * 60);
        return 0.45f * click + 0.18f * noise->Next() * std::exp(-t * 22);
    });
}

// A servo sweep between two pitches.
std::shared_ptr<AudioClip> Servo(const std::string& name, float from, float to, float seconds) {
    auto phase = std::make_shared<float>(0.0f);
    return Make(name, seconds, [phase, from, to, seconds](float t) {
        // Phase is summed sample by sample because the pitch changes. Multiplying the current
        // pitch by t would overshoot: a 420 to 640 sweep would end at 860.
        const float k = t / seconds;
        *phase += kTau * (from + (to - from) * k) / kSynthRate;
        // Half a sine, zero at both ends, so the sweep starts and stops without a click.
        const float envelope = std::sin(std::numbers::pi_v<float> * k);
        return 0.22f * envelope * (std::sin(*phase) + 0.3f * std::sin(2 * *phase));
    });
}

void FillClip(std::shared_ptr<AudioClip>& clip, std::shared_ptr<AudioClip> made) {
    if (!clip) clip = std::move(made);
}

} // namespace

std::shared_ptr<AudioClip> RingLoop() {
    // A low motor hum whose length is a whole number of its periods, so the loop is seamless.
    return Make("CrateRingLoop", 1.0f, [](float t) {
        // 55, 110, 330 and the 4 Hz tremolo all complete whole cycles in one second. An added
        // partial needs a whole number of hertz too, or the loop will click.
        return 0.18f * std::sin(kTau * 55 * t) + 0.08f * std::sin(kTau * 110 * t) +
               0.04f * std::sin(kTau * 330 * t) * (0.6f + 0.4f * std::sin(kTau * 4 * t));
    });
}

std::shared_ptr<AudioClip> RingStop() {
    auto noise = std::make_shared<SynthNoise>(907u);
    return Make("CrateRingStop", 0.35f, [noise](float t) {
        return 0.5f * std::sin(kTau * 70 * t) * std::exp(-t * 14) + 0.15f * noise->Next() * std::exp(-t * 30);
    });
}

void Fill(SummonSceneLootbox& c) {
    FillClip(c.selectSound, Servo("CrateSelect", 420, 640, 0.25f));
    FillClip(c.unselectSound, Servo("CrateUnselect", 560, 380, 0.22f));
    FillClip(c.open1Sound, Latch("CrateOpen1", 1800, 311u));
    FillClip(c.open2Sound, Servo("CrateOpen2", 180, 320, 0.45f));
    auto hiss = std::make_shared<SynthNoise>(733u);
    FillClip(c.capOpenSound, Make("CrateCapOpen", 0.7f, [hiss](float t) {
                 // Rises to full over the first 0.05 s, then decays.
                 const float envelope = std::min(1.0f, t * 20) * std::exp(-t * 4);
                 return 0.35f * hiss->Next() * envelope + 0.2f * std::sin(kTau * 90 * t) * std::exp(-t * 10);
             }));
    FillClip(c.closeSound, Make("CrateClose", 0.3f, [](float t) {
                 return 0.6f * std::sin(kTau * 60 * t) * std::exp(-t * 18) +
                        0.2f * std::sin(kTau * 140 * t) * std::exp(-t * 30);
             }));
    // A rising bright chord for an Epic weapon.
    FillClip(c.epicWeapon, Make("CrateEpic", 1.2f, [](float t) {
                 const float envelope = std::min(1.0f, t * 8) * std::exp(-t * 2.2f);
                 float v = 0;
                 // The factor on t bends each note upwards, by about 5 percent at the end. Four
                 // notes at 0.12 keep the sum below 0.48.
                 for (float f : {523.25f, 659.25f, 783.99f, 1046.5f})
                     v += std::sin(kTau * f * t * (1 + 0.02f * t));
                 return 0.12f * envelope * v;
             }));
}

} // namespace Grimward::CrateSounds
