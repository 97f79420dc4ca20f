#include "game/story/StoryScenesManager.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void StoryScenesManager::Init() {
    if (currentScene && !currentScene->activeSelf()) currentScene->SetActive(true);
}

void StoryScenesManager::Dispose() {
    if (currentScene) currentScene->SetActive(false);
}

} // namespace Grimward
