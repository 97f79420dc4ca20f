#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

#include <string>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A button's handler that loads a scene by name.
class DebugLoadScene : public Behaviour {
public:
    std::string sceneName;

    void LoadScene();
};

} // namespace Grimward
