#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <vector>

namespace Grimward {

class SpotLight;

// The showcase of a weapon bundle: its light fades in and its cameras take turns.
class WeaponBundleScene : public Behaviour {
public:
    static constexpr float kFadeSeconds = 3;
    static constexpr float kCameraSeconds = 7;

    Ref<SpotLight> light;
    // The stand's own lamp fades in with the spot light.
    Ref<Light> lamp;
    std::vector<Ref<Camera>> cameras;
    // Where the bundle screen puts the weapon's model; a showcase made for one weapon has none.
    Ref<Transform> weaponAnchor;

    int currentCamera() const { return m_current; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine FadeLight();
    Routine CycleCameras();

    float m_initLightIntensity = 0;
    float m_initLampIntensity = 0;
    int m_current = 0;
};

} // namespace Grimward
