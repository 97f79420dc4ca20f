#pragma once
// The scene components the main scene holds beside its root and the interface sounds it builds with
// the screens. Managers and screens find them on first use; a fixture that leaves them out measures
// an error path the game never takes.
#include "game/app/Scenes.h"
#include "game/content/InterfaceSounds.h"

namespace Grimward::Bench {

// Make these after Application::Init and before the managers that subscribe or start timers.
inline engine::GameObject* MakeSceneServices() { return BuildSceneServices(); }

// The buttons' and popups' sounds, mixed on the silent device a run without a real clock opens.
inline AudioManager* MakeInterfaceSounds() { return InterfaceSounds::Create(); }

} // namespace Grimward::Bench
