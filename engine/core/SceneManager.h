#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// Progress of a scene load or unload; done once the frame loop carried it out.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

// Scenes are C++ builders registered by name. Loading is carried out at the start of the next frame
// (or at once with LoadSceneNow): Single unloads every loaded scene except the persistent one first.
// The builder runs inside a build scope, so Awake/OnEnable of what it creates run after it returns,
// with every field it set.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    static std::shared_ptr<AsyncOperation> LoadScene(std::string_view name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single) {
        return LoadScene(name, mode);
    }
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Immediate load (start-up, tests). Returns null and logs an error for an unknown name.
    static Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadSceneNow(std::string_view name);
    // Carries out the loads and unloads requested so far (the frame loop calls it).
    static void ProcessPending();

    // An empty scene, loaded additively, that builders of tests and tools can fill.
    static Scene* CreateScene(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount(); // loaded scenes, the persistent one not counted
    static Scene* GetSceneAt(int index);
    // Holds the objects passed to DontDestroyOnLoad.
    static Scene* persistentScene();
    // Every loaded scene, the persistent one last.
    static std::vector<Scene*> loadedScenes();

    // Where GameObject::Create puts a new root: the scene being built, else the active scene (an empty
    // "Untitled" scene is made when none is loaded).
    static Scene* CreationSceneForNewObjects();

    // Unloads everything, the persistent scene included (application shutdown).
    static void UnloadAll();

    static inline Event<Scene*, LoadSceneMode> sceneLoaded;
    static inline Event<Scene*> sceneUnloaded;
    static inline Event<Scene*, Scene*> activeSceneChanged;
};

} // namespace engine
