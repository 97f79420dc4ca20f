#include "game/scenes/Scenes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"

namespace Grimward {

namespace {

// The bootstrap scene's only job: hand over to the main scene once running.
class BootstrapSceneLoader : public Behaviour {
protected:
    void Start() override { SceneManager::LoadScene("Grimward"); }
};

void BuildBootstrapScene(Scene&) {
    GameObject::Create("MainSceneLoader")->AddComponent<BootstrapSceneLoader>();
}

} // namespace

void BuildGrimwardScene(Scene&) {}

void RegisterScenes() {
    SceneManager::RegisterScene("Bootstrap", BuildBootstrapScene);
    SceneManager::RegisterScene("Grimward", BuildGrimwardScene);
}

} // namespace Grimward
