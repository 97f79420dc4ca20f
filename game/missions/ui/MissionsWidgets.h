#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace Grimward {

class ScreenBase;

// Pieces the world map and the codex both build.
namespace MissionsWidgets {

// The screen's top bar with its title, and a BACK button that goes back from the screen.
GameObject* Bar(Transform* parent, const std::string& title, ScreenBase* screen);

// The screen shows its 3D set while it is shown.
class ShowWhileEnabled : public Behaviour {
public:
    Ref<GameObject> target;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Keeps the width a set was framed for on narrower screens: there the vertical field of view grows
// until the horizontal one matches the framed aspect's, so what stands at the sides stays in view.
class KeepFramedWidth : public Behaviour {
public:
    static constexpr float kFramedAspect = 16.0f / 9.0f;

    Ref<Camera> camera;
    float fieldOfView = 60; // vertical, at the framed aspect and wider ones

    static float FieldOfView(float framedFieldOfView, float aspect);

protected:
    void LateUpdate() override;
};

} // namespace MissionsWidgets

} // namespace Grimward
