#include "engine/math/Perlin.h"
#include "engine/math/Mathf.h"

// The one translation unit that compiles stb_perlin; other code calls engine::Perlin.
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace engine {

float Perlin::Noise(float x, float y, float z) {
    return stb_perlin_noise3(x, y, z, 0, 0, 0);
}

float Perlin::Noise01(float x, float y) {
    return Mathf::Clamp01(0.5f + 0.5f * Noise(x, y, 0.0f));
}

float Perlin::Fractal01(float x, float y, int octaves) {
    if (octaves < 1) octaves = 1;
    const float n = stb_perlin_fbm_noise3(x, y, 0.0f, 2.0f, 0.5f, octaves);
    // fbm sums octaves with gains 1, 0.5, ...; normalise by their total.
    float total = 0.0f, amplitude = 1.0f;
    for (int i = 0; i < octaves; ++i, amplitude *= 0.5f) total += amplitude;
    return Mathf::Clamp01(0.5f + 0.5f * n / total);
}

float Mathf::PerlinNoise(float x, float y) {
    return Perlin::Noise01(x, y);
}

} // namespace engine
