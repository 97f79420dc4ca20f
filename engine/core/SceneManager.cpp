/*
 * Keeps the registered scene builders and owns the scenes made from them, all in one static state.
 * LoadScene and UnloadSceneAsync only queue a request; ProcessPending carries the queue out
 * through LoadSceneNow and UnloadSceneNow, which change the loaded list and fire the events. The
 * persistent scene is held outside that list, so a Single load leaves it alone and only UnloadAll
 * removes it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct PendingOp {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    // Shared with the caller, who may drop it before the request is carried out.
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent;
    // Not owning; points into loaded, or is null.
    Scene* active = nullptr;
    // The scene whose builder is running, which receives new root objects; null outside a build.
    Scene* building = nullptr;
    std::vector<PendingOp> pending;
    int nextHandle = 0;
};

SceneState& S() {
    static SceneState state;
    return state;
}

} // namespace

// Friend access to Scene internals lives in these helpers.
struct SceneAccess {
    static std::unique_ptr<Scene> Make(std::string name) {
        // Uses new because make_unique cannot reach the private constructor. Handles start at 1,
        // and the persistent scene draws from the same counter.
        return std::unique_ptr<Scene>(new Scene(std::move(name), ++S().nextHandle));
    }
};

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    S().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return S().builders.find(name) != S().builders.end();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({std::string(name), mode, false, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // Only scenes already loaded count: a scene whose first load is still queued is refused.
    if (!GetSceneByName(name)) {
        Debug::LogError("Scene to unload is not loaded: '" + std::string(name) + "'");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({std::string(name), LoadSceneMode::Additive, true, op});
    return op;
}

void SceneManager::ProcessPending() {
    auto& s = S();
    while (!s.pending.empty()) {
        // The batch is moved out so callbacks can queue more requests while it runs; the outer
        // loop carries those out in this same call.
        auto ops = std::move(s.pending);
        s.pending.clear();
        for (auto& p : ops) {
            if (p.unload)
                UnloadSceneNow(p.name);
            else
                LoadSceneNow(p.name, p.mode);
            p.op->progress = 1.0f;
            // Means carried out, not succeeded: of two queued unloads of one scene, the second
            // finds nothing and is still marked done.
            p.op->isDone = true;
        }
    }
}

namespace {
void UnloadScene(Scene* scene) {
    // Deactivate and destroy every root, then free them (OnDisable, then OnDestroy). What those
    // callbacks leave in the scene goes the same way, or the scene would free it without either.
    constexpr int kRounds = 8;
    // Each round clears what callbacks created in the round before; the limit stops objects that
    // keep creating others from looping forever.
    for (int round = 0; round < kRounds; ++round) {
        std::vector<GameObject*> roots = scene->GetRootGameObjects();
        if (roots.empty()) return;
        for (GameObject* go : roots) Object::Destroy(go);
        World::FlushDestroyed();
    }
    if (scene->rootCount() > 0)
        Debug::LogError("Scene '" + scene->name() + "': objects kept creating objects while it unloaded");
}
} // namespace

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    auto& s = S();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        while (!s.loaded.empty()) UnloadSceneNow(s.loaded.front()->name());
    }
    auto owned = SceneAccess::Make(std::string(name));
    Scene* scene = owned.get();
    // Listed before the builder runs, so lookups by name already find it, with isLoaded still
    // false.
    s.loaded.push_back(std::move(owned));
    // After a Single load's unloading this is null, so activeSceneChanged never passes a freed
    // scene as the previous one.
    Scene* previousActive = s.active;
    if (mode == LoadSceneMode::Single || !s.active) s.active = scene;
    Builder builder = it->second; // the registry may change while it runs
    // A builder may load another scene itself; restoring this sends its later roots back to the
    // outer scene.
    Scene* outerBuilding = s.building;
    {
        // The scope outlasts the reset of building, so roots created by the delayed Awake and
        // OnEnable calls no longer go to this scene by way of building, but to an outer build or
        // the active scene.
        BuildScope scope;
        s.building = scene;
        try {
            builder(*scene);
        } catch (const std::exception& e) {
            // The scene stays loaded with whatever was built before the exception, and the events
            // below still fire.
            Debug::LogError("Building scene '" + std::string(name) + "' failed: " + e.what());
        }
        s.building = outerBuilding;
    }
    scene->m_loaded = true;
    if (s.active != previousActive) activeSceneChanged.Invoke(previousActive, s.active);
    sceneLoaded.Invoke(scene, mode);
    return scene;
}

bool SceneManager::UnloadSceneNow(std::string_view name) {
    auto& s = S();
    auto it =
        std::find_if(s.loaded.begin(), s.loaded.end(), [&](const auto& p) { return p->name() == name; });
    if (it == s.loaded.end()) return false;
    Scene* scene = it->get();
    UnloadScene(scene);
    scene->m_loaded = false;
    // Handlers get a live Scene, already emptied and marked as not loaded.
    sceneUnloaded.Invoke(scene);
    // Look it up again: handlers may have loaded or unloaded scenes.
    it = std::find_if(s.loaded.begin(), s.loaded.end(), [&](const auto& p) { return p.get() == scene; });
    // Keeps the scene alive until return, so it has left the list and active has moved on before
    // its destructor runs.
    std::unique_ptr<Scene> owned;
    if (it != s.loaded.end()) {
        owned = std::move(*it);
        s.loaded.erase(it);
    }
    // Falls back to the oldest loaded scene without firing activeSceneChanged: with A and B loaded
    // and A active, unloading A makes B active.
    if (s.active == scene) s.active = s.loaded.empty() ? nullptr : s.loaded.front().get();
    return true;
}

// Loaded at once, without a builder or events; a name already in use is not refused.
Scene* SceneManager::CreateScene(std::string_view name) {
    auto& s = S();
    auto owned = SceneAccess::Make(std::string(name));
    Scene* scene = owned.get();
    scene->m_loaded = true;
    s.loaded.push_back(std::move(owned));
    if (!s.active) s.active = scene;
    return scene;
}

Scene* SceneManager::GetActiveScene() {
    return S().active;
}

// Returns true without an event when the scene is already active. The pointer is only compared
// with the list, so one to an unloaded scene is not dereferenced.
bool SceneManager::SetActiveScene(Scene* scene) {
    auto& s = S();
    if (!scene || scene == s.persistent.get()) return false;
    auto it = std::find_if(s.loaded.begin(), s.loaded.end(), [&](const auto& p) { return p.get() == scene; });
    if (it == s.loaded.end()) return false;
    if (s.active != scene) {
        Scene* previous = s.active;
        s.active = scene;
        activeSceneChanged.Invoke(previous, scene);
    }
    return true;
}

// Returns the earliest loaded match and does not search the persistent scene.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& p : S().loaded)
        if (p->name() == name) return p.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(S().loaded.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& l = S().loaded;
    if (index < 0 || index >= static_cast<int>(l.size())) return nullptr;
    return l[static_cast<std::size_t>(index)].get();
}

// Made on first use; until then loadedScenes leaves it out.
Scene* SceneManager::persistentScene() {
    auto& s = S();
    if (!s.persistent) {
        s.persistent = SceneAccess::Make("DontDestroyOnLoad");
        s.persistent->m_loaded = true;
    }
    return s.persistent.get();
}

std::vector<Scene*> SceneManager::loadedScenes() {
    auto& s = S();
    std::vector<Scene*> scenes;
    scenes.reserve(s.loaded.size() + 1);
    for (auto& p : s.loaded) scenes.push_back(p.get());
    if (s.persistent) scenes.push_back(s.persistent.get());
    return scenes;
}

Scene* SceneManager::CreationSceneForNewObjects() {
    auto& s = S();
    if (s.building) return s.building;
    // CreateScene also makes it active, so later roots join the same scene.
    if (!s.active) return CreateScene("Untitled");
    return s.active;
}

void SceneManager::UnloadAll() {
    auto& s = S();
    // Dropped requests never report isDone.
    s.pending.clear();
    while (!s.loaded.empty()) UnloadSceneNow(s.loaded.front()->name());
    if (s.persistent) {
        // Called directly because UnloadSceneNow searches only the loaded list; no sceneUnloaded
        // event fires for this scene.
        UnloadScene(s.persistent.get());
        s.persistent.reset();
    }
    s.active = nullptr;
}

} // namespace engine
