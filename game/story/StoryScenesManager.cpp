#include "game/story/StoryScenesManager.h"
#include "game/render/RenderPipeline.h"
#include "game/story/CinematicScene.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Grimward {

void StoryScenesManager::SetScene(const std::string& sceneName) {
    if (LoadScene(sceneName) && m_currentScene) m_currentScene->Init();
}

bool StoryScenesManager::LoadScene(const std::string& sceneName) {
    if (currentSceneName && *currentSceneName == sceneName) {
        if (m_currentScene && !m_currentScene->gameObject()->activeSelf()) m_currentScene->Init();
        return false;
    }
    auto prefab = Resources::LoadPrefab(kFolder + sceneName);
    if (!prefab) {
        Debug::LogError(std::string("Could not load scene ") + kFolder + sceneName +
                        " Rollback to default scene.");
        prefab = Resources::LoadPrefab(std::string(kFolder) + kFallbackScene);
    }
    if (!prefab) {
        // Without the fallback too the set on show stays, under its old name.
        Debug::LogError(std::string("Could not load the fallback scene ") + kFolder + kFallbackScene);
        return false;
    }
    // Only one set is alive at a time: the old one goes before the new one is built.
    if (m_currentScene) {
        m_currentScene->Dispose();
        Object::DestroyImmediate(m_currentScene->gameObject());
        m_currentScene = nullptr;
    }
    GameObject* instance = Object::Instantiate(prefab, transform(), false);
    CinematicScene* scene = instance ? instance->GetComponent<CinematicScene>() : nullptr;
    if (!scene) {
        Debug::LogError(std::string("Cinematic template without a CinematicScene at its root: ") + sceneName);
        if (instance) Object::DestroyImmediate(instance);
        return false;
    }
    // Built active, as its template stands: its camera starts as it wakes.
    m_currentScene = scene;
    currentSceneName = sceneName;
    RenderPipeline::ForceFogRender = true; // the new set's fog is baked again
    Resources::UnloadUnusedAssets();
    return true;
}

void StoryScenesManager::Init() {
    if (m_currentScene) m_currentScene->Init();
}

void StoryScenesManager::Dispose() {
    if (m_currentScene) m_currentScene->Dispose();
}

void StoryScenesManager::Load(const std::string& startSceneName) {
    LoadScene(startSceneName);
    if (m_currentScene) m_currentScene->gameObject()->SetActive(false);
}

void StoryScenesManager::DoAction() {
    if (m_currentScene) m_currentScene->DoAction();
}

void StoryScenesManager::HideCurrentScene() {
    if (m_currentScene) m_currentScene->gameObject()->SetActive(false);
}

void StoryScenesManager::ShowCurrentScene() {
    if (m_currentScene) m_currentScene->gameObject()->SetActive(true);
}

} // namespace Grimward
