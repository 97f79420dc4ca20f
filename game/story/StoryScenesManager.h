#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace Grimward {

// Keeps the cinematic scene loaded last, the 3D scene behind the hub, and switches it on and off.
class StoryScenesManager : public Behaviour {
public:
    Ref<GameObject> currentScene;
    std::string currentSceneName;

    void Init();
    void Dispose();
};

} // namespace Grimward
