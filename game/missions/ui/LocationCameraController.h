#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Grimward {

// The cameras and anchors of one world-map location; the map's main camera glides to sceneCamera.
class LocationCameraController : public Behaviour {
public:
    Ref<Camera> initCamera;
    Ref<Camera> sceneCamera;
    Ref<Transform> hkInitTarget;
    Ref<Transform> hkTarget;
};

} // namespace Grimward
