#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace Grimward {

class CinematicScene;

// Keeps exactly one cinematic set alive (the 3D scene of the story, and behind the hub after it) and
// swaps it when a step names another; its name goes into the save.
class StoryScenesManager : public Behaviour {
public:
    static constexpr const char* kFolder = "Cinematics/";
    static constexpr const char* kFallbackScene = "Act2/Hangar";

    std::optional<std::string> currentSceneName; // none until the first load

    void SetScene(const std::string& sceneName);
    bool LoadScene(const std::string& sceneName);
    void Init();
    void Dispose();
    void Load(const std::string& startSceneName);
    void DoAction();
    void HideCurrentScene();
    void ShowCurrentScene();

    CinematicScene* currentScene() const { return m_currentScene.get(); }

private:
    Ref<CinematicScene> m_currentScene;
};

} // namespace Grimward
