#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Sits in the bootstrap scene and loads the main scene. It asks as soon as it exists, so the load
// follows within the same frame and the first frame drawn already shows the main scene.
class MainSceneLoader : public Behaviour {
public:
    static constexpr const char* kMainScene = "Grimward";

protected:
    void Awake() override;
};

} // namespace Grimward
