#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include <vector>

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

// An engine light; the default lit shader takes up to eight of them per camera, nearest first.
class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;      // full cone, degrees
    float innerSpotAngle = 21; // where the fall-off starts
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;

    static const std::vector<Light*>& activeLights();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Scene-wide fog and ambient light read by the default shaders.
enum class AmbientMode { Skybox, Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogDensity = 0.01f;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogStartDistance = 0, fogEndDistance = 300;
    static inline AmbientMode ambientMode = AmbientMode::Trilight;
    static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    static inline Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    static inline Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    static inline float ambientIntensity = 1;
    // Flat ambient (ambientMode Flat) reads the sky colour.
    static Color ambientLight() { return ambientSkyColor; }
    static void SetAmbientLight(const Color& c) { ambientSkyColor = c; }
    static void Reset();
};

} // namespace engine
