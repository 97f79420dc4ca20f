#pragma once

namespace engine {

// Classic gradient noise. Mathf::PerlinNoise(x, y) is Perlin::Noise01(x, y).
struct Perlin {
    // Roughly -1..1.
    static float Noise(float x, float y, float z = 0.0f);
    // Clamped to 0..1.
    static float Noise01(float x, float y);
    // Sum of octaves in 0..1 (lacunarity 2, gain 0.5).
    static float Fractal01(float x, float y, int octaves);
};

} // namespace engine
