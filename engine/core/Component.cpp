/*
 * Accessors that read through to the owning game object, so m_gameObject must be set before any of
 * them is called.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const {
    return m_gameObject->transform();
}
const std::string& Component::name() const {
    return m_gameObject->name;
}
const std::string& Component::tag() const {
    return m_gameObject->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return m_gameObject->tag == t;
}

} // namespace engine
