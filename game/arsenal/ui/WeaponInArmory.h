#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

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
    // Moves the camera back and aside, never nearer than where it first stood, until the model at
    // rest (not its stand) stands inside `area`, in screen pixels, with a margin round it.
    void FrameIn(const Rect& area);

protected:
    void OnEnable() override;

private:
    bool m_homeKept = false;
    Vector3 m_home; // where the camera stood before any framing
};

} // namespace Grimward
