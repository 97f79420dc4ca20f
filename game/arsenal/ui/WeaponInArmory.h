#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Grimward {

// The 3D preview of one weapon model: its "unlocked" dressing and a camera whose field of view
// follows the screen's aspect so the model fills the same share of the frame on every phone.
class WeaponInArmory : public Behaviour {
public:
    static constexpr float kNarrowAspect = 1.77f, kWideAspect = 2.16f;
    static constexpr float kNarrowFov = 37.8f, kWideFov = 29.0f;

    Ref<GameObject> unlockedObject;
    Ref<Camera> camera;

    void SetUnlockedState(bool unlocked);
    static float FieldOfView(float aspect);

protected:
    void OnEnable() override;
};

} // namespace Grimward
