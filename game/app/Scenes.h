#pragma once
#include "game/Prelude.h"

namespace engine {
class GameObject;
class Scene;
}

namespace Grimward {

// Registers every scene builder by name: "Bootstrap" (loads "Grimward") and the main scene "Grimward".
void RegisterScenes();

// The "Services" object beside the root: event bus, timers, statistics and texts, which managers and
// screens find on first use.
GameObject* BuildSceneServices();

// The main scene; the composition root and everything that hangs off it are built here.
void BuildGrimwardScene(Scene& scene);

} // namespace Grimward
