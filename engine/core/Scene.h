#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// A loaded scene: owns its root objects (in order). Created and destroyed by SceneManager.
class Scene final : public Object {
public:
    ~Scene() override;

    const std::string& name() const { return m_name; }
    int handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class World;
    friend struct SceneAccess;
    Scene(std::string name, int handle);

    std::string m_name;
    int m_handle;
    bool m_loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

} // namespace engine
