#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Sits in the bootstrap scene and loads the main scene.
class MainSceneLoader : public Behaviour {
public:
    static constexpr const char* kMainScene = "Grimward";

protected:
    void Start() override;
};

} // namespace Grimward
