/*
 * Registers the scene builders by name and holds those of the bootstrap and main scenes. The
 * bootstrap scene is a single object carrying the loader. The main builder registers combat
 * content, then creates the services, the root state and lastly the interface, which is handed
 * that state.
 */
#include "game/app/Scenes.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/LocalizationManager.h"
#include "game/app/MainSceneLoader.h"
#include "game/foundation/Statistic.h"
#include "game/foundation/TimerUpdater.h"
#include "game/content/CombatContent.h"
#include "game/app/MainSceneUI.h"
#include "game/devtools/PrototypeScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Grimward {

namespace {

void BuildBootstrapScene(Scene&) {
    GameObject::Create("MainSceneLoader")->AddComponent<MainSceneLoader>();
}

} // namespace

GameObject* BuildSceneServices() {
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<EventManager>();
    services->AddComponent<TimerUpdater>();
    services->AddComponent<Statistic>();
    services->AddComponent<LocalizationManager>();
    return services;
}

void BuildGrimwardScene(Scene&) {
    RegisterCombatContent();
    TimerUpdater* updater = BuildSceneServices()->GetComponent<TimerUpdater>();

    GameObject* root = GameObject::Create("GameState");
    GameState* state = root->AddComponent<GameState>();
    // Set once AddComponent has returned, so code that runs while GameState is being added cannot
    // see the updater yet, but BuildMainSceneUI can.
    state->timerUpdater = updater;
    BuildMainSceneUI(*state);
}

void RegisterScenes() {
    SceneManager::RegisterScene("Bootstrap", BuildBootstrapScene);
    SceneManager::RegisterScene(MainSceneLoader::kMainScene, BuildGrimwardScene);
    RegisterPrototypeScenes();
}

} // namespace Grimward
