/*
 * Passes the component's scene name on to the scene manager.
 */
#include "game/foundation/DebugLoadScene.h"

#include "engine/core/SceneManager.h"

namespace Grimward {

void DebugLoadScene::LoadScene() {
    SceneManager::LoadScene(sceneName);
}

} // namespace Grimward
