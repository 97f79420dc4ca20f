#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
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

} // namespace MissionsWidgets

} // namespace Grimward
