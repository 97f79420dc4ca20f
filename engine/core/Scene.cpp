/*
 * Gives a scene its name and handle, and lists its roots as non-owning pointers, leaving out those
 * already being destroyed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (const auto& go : m_roots)
        if (!go->IsDestroying()) roots.push_back(go.get());
    return roots;
}

} // namespace engine
