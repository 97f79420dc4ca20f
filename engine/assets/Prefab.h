#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named object template: a factory registered in code that builds a fresh object tree (as a root
// of the active scene) and returns its root. Run through Instantiate, which wakes the result after the
// factory returns.
class Prefab {
public:
    using Factory = std::function<GameObject*()>;

    Prefab(std::string path, Factory factory) : m_path(std::move(path)), m_factory(std::move(factory)) {}

    const std::string& path() const { return m_path; }
    // Last path segment, as the template's object name.
    std::string name() const {
        const auto slash = m_path.rfind('/');
        return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    }
    const Factory& factory() const { return m_factory; }

private:
    std::string m_path;
    Factory m_factory;
};

} // namespace engine
