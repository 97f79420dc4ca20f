#pragma once
#include <cstdint>

namespace Grimward {

// Sample rate of the sounds synthesised as placeholders.
inline constexpr int kSynthRate = 22050;

// Deterministic noise (xorshift) for synthesised sounds, so making them never moves the game's own
// random sequence.
class SynthNoise {
public:
    explicit SynthNoise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t m_state;
};

} // namespace Grimward
