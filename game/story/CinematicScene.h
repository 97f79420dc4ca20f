#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Grimward {

class CameraController;
class CinematicCameraPath;

// The root of every cinematic set: its camera rig, the shake of its action, and the fog and ambient
// light it wants while it shows (sets differ: the hangar is cold, the gate lab red).
class CinematicScene : public Behaviour {
public:
    Ref<CameraController> cameraController;
    Ref<CinematicCameraPath> cameraPath;
    float magnitude = 0.2f;
    float frequency = 20;
    float decay = 0.5f;
    Event<> onAction;

    Color fogColor{0.02f, 0.035f, 0.055f, 1};
    float fogDensity = 0.035f;
    Color ambientColor{0.08f, 0.1f, 0.14f, 1};

    void Init();
    void DoAction();
    void Dispose();

protected:
    void OnEnable() override;
};

} // namespace Grimward
