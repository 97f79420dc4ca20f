/*
 * Keeps a process-wide list of enabled lights, which each light joins and leaves through its own
 * enable callbacks, and restores the scene-wide fog and ambient defaults.
 */
#include "engine/render/Light.h"
#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
} // namespace

const std::vector<Light*>& Light::activeLights() {
    return Lights();
}

void Light::OnEnable() {
    Lights().push_back(this);
}

// Removes the pointer while the other lights keep their order.
void Light::OnDisable() {
    auto& l = Lights();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// These values repeat the header's initialisers, so change both together.
void RenderSettings::Reset() {
    fog = false;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    fogDensity = 0.01f;
    fogMode = FogMode::ExponentialSquared;
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientMode = AmbientMode::Trilight;
    ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1);
    ambientEquatorColor = Color(0.114f, 0.125f, 0.133f, 1);
    ambientGroundColor = Color(0.047f, 0.043f, 0.035f, 1);
    ambientIntensity = 1;
}

} // namespace engine
