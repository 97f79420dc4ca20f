#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

#include <string>

namespace Grimward {

// A button's handler that loads a scene by name.
class DebugLoadScene : public Behaviour {
public:
    std::string sceneName;

    void LoadScene();
};

} // namespace Grimward
