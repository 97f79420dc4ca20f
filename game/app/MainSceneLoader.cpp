/*
 * Passes the header's scene name to SceneManager as the component awakes.
 */
#include "game/app/MainSceneLoader.h"

#include "engine/core/SceneManager.h"

namespace Grimward {

void MainSceneLoader::Awake() {
    SceneManager::LoadScene(kMainScene);
}

} // namespace Grimward
