#include "game/content/HeroSounds.h"
#include "game/content/SynthNoise.h"

#include "game/combat/hero/HeroAudioManager.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace Grimward {

namespace {

constexpr int kRate = kSynthRate;

using Noise = SynthNoise;

// A boot on metal grating: a dull thump with a short gritty tail.
std::shared_ptr<AudioClip> Footstep(int variant) {
    Noise noise(97u + static_cast<std::uint32_t>(variant) * 31u);
    // Multiplying before dividing matters in integer arithmetic: 12 / 100 on its own would be 0.
    // The result is 0.12 s of samples.
    const int n = kRate * 12 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    float low = 0.0f;
    // Variants 0, 1 and 2 thump at 70, 82 and 94 Hz, and each has its own noise seed, so steps in
    // a row do not sound identical.
    const float pitch = 70.0f + 12.0f * static_cast<float>(variant);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A simple low-pass filter: the value moves 18 percent of the way to each new noise
        // sample, which dulls the hiss.
        low += (noise.Next() - low) * 0.18f;
        const float thump = std::sin(2.0f * std::numbers::pi_v<float> * pitch * t) * std::exp(-t * 45.0f);
        s[static_cast<std::size_t>(i)] = 0.7f * thump + 0.5f * low * std::exp(-t * 30.0f);
    }
    return AudioClip::Create("HeroFootstep" + std::to_string(variant), std::move(s), 1, kRate);
}

// Armour scraping along the floor: filtered noise that swells and fades.
std::shared_ptr<AudioClip> SlideScrape() {
    Noise noise(4711u);
    const int n = kRate * 7 / 10;
    std::vector<float> s(static_cast<std::size_t>(n));
    float band = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Here t is the share of the clip, from 0 to 1, not seconds as in the other helpers.
        const float t = static_cast<float>(i) / n;
        band += (noise.Next() - band) * 0.35f;
        // The square root brings the swell forward: the sine peaks at t = 0.25, about 0.18 s in,
        // and is zero at both ends, so the clip starts and stops without a click.
        const float envelope = std::sin(std::numbers::pi_v<float> * std::sqrt(t)) * (1.0f - t * 0.5f);
        s[static_cast<std::size_t>(i)] = 0.6f * band * envelope;
    }
    return AudioClip::Create("HeroSlide", std::move(s), 1, kRate);
}

// A bright two-note pickup chime.
std::shared_ptr<AudioClip> Pickup(float first, float second, const char* name) {
    const int n = kRate * 22 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The fade runs on across the change of note, so the second note enters at about 43
        // percent of full level.
        const float f = t < 0.07f ? first : second;
        s[static_cast<std::size_t>(i)] =
            0.35f * std::sin(2.0f * std::numbers::pi_v<float> * f * t) * std::exp(-t * 12.0f);
    }
    return AudioClip::Create(name, std::move(s), 1, kRate);
}

} // namespace

void HeroSounds::Fill(HeroAudioManager& manager) {
    if (!manager.slide) manager.slide = SlideScrape();
    // A list counts as filled once it holds a single clip; it is never topped up to three.
    if (manager.footSteps.empty())
        for (int i = 0; i < 3; ++i) manager.footSteps.push_back(Footstep(i));
    if (manager.collectDrop.empty()) {
        manager.collectDrop.push_back(Pickup(880.0f, 1320.0f, "HeroPickupA"));
        manager.collectDrop.push_back(Pickup(988.0f, 1480.0f, "HeroPickupB"));
    }
}

} // namespace Grimward
