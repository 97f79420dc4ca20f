#include "game/app/MainSceneLoader.h"

#include "engine/core/SceneManager.h"

namespace Grimward {

void MainSceneLoader::Start() {
    SceneManager::LoadScene(kMainScene);
}

} // namespace Grimward
