/*
 * Gives objects their identity and life token, and hands destruction over to World according to
 * the runtime type. The constructor points the token at the object and the destructor clears it;
 * as the token is shared, it can outlive the object and tell holders that it is gone.
 */
#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Object::Object() : m_life(std::make_shared<detail::LifeToken>()), m_instanceId(World::NextInstanceId()) {
    m_life->object = this;
}

Object::~Object() {
    m_life->object = nullptr;
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (delay > 0.0f) {
        // The due time is absolute game time: a delay of 2 requested at 10.5 falls due at 12.5.
        World::ScheduleDelayedDestroy(obj, Time::timeAsDouble + delay);
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj))
        World::ScheduleDestroy(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        World::ScheduleDestroy(c);
    else
        Debug::LogError("Destroy: only game objects and components can be destroyed");
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        World::DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        World::DestroyNow(c);
    else
        Debug::LogError("DestroyImmediate: only game objects and components can be destroyed");
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    // Null input ends here too, since dynamic_cast of a null pointer gives null.
    if (!go || go->IsDestroying()) return;
    if (go->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + go->name + "'");
        return;
    }
    // A null parent makes the object a root of the persistent scene, -1 appends it, and its
    // subtree moves along.
    go->SetParentInternal(nullptr, -1, SceneManager::persistentScene());
}

namespace detail {
void RefNullAccess(const char* typeName) {
    std::string message = std::string("Null Ref dereferenced: the object of type ") + typeName +
                          " is missing or has been destroyed";
    Debug::LogError(message);
    // Also straight to stderr: the log may be captured or muted, and the process ends here.
    std::fprintf(stderr, "%s\n", message.c_str());
    // Flushed by hand because abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}
} // namespace detail

} // namespace engine
