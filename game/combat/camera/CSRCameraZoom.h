#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/Prelude.h"
#include "game/combat/camera/CameraExt.h"

namespace Grimward {

// Field-of-view changes of an older camera, eased on scaled time.
class CSRCameraZoom : public Behaviour {
public:
    float fireFOV = 25;
    float runFOV = 65;
    float defaultFOV = 60;
    float toRunSpeed = 10;
    float toFireSpeed = 20;
    float toDefaultSpeed = 2;
    Ref<Camera> cam;

    void SetFOV(FovPreset preset);
    void SetFOV(float target, float speed);
    void ResetFOV() { SetFOV(defaultFOV, toDefaultSpeed); }
    // Stops any change and puts the start field of view back at once.
    void Restore();

protected:
    void Start() override;
    void OnDisable() override { Restore(); }

private:
    Routine ChangeFOV(float target, float speed);
    bool m_started = false;
};

} // namespace Grimward
