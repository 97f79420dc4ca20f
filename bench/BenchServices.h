#pragma once
// The scene components the main scene holds beside its root (game/app/Scenes.cpp) and the interface
// sounds it builds with the screens (game/app/MainSceneUI.cpp). Managers and screens find them on
// first use; a fixture that leaves them out measures an error path the game never takes.
#include "game/content/InterfaceSounds.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Statistic.h"
#include "game/foundation/TimerUpdater.h"
#include "game/render/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Grimward::Bench {

// Make these after Application::Init and before the managers that subscribe or start timers.
inline engine::GameObject* MakeSceneServices() {
    using namespace engine;
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<EventManager>();
    services->AddComponent<TimerUpdater>();
    services->AddComponent<Statistic>();
    services->AddComponent<LocalizationManager>();
    return services;
}

// The buttons' and popups' sounds, mixed on the silent device a run without a real clock opens.
inline AudioManager* MakeInterfaceSounds() {
    using namespace engine;
    GameObject* sounds = GameObject::Create("AudioManager");
    sounds->AddComponent<AudioSource>();
    auto* manager = sounds->AddComponent<AudioManager>();
    InterfaceSounds::Fill(*manager);
    return manager;
}

} // namespace Grimward::Bench
