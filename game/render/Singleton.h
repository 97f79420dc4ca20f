/*
 * Finds or creates the one instance of a component type and caches it in static state held
 * separately for each T. Instance searches the scene first and otherwise adds the component to a
 * new object that survives scene loads. Quitting or destruction sets a flag that makes Instance
 * return null, so teardown does not create a fresh object.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <mutex>
#include <string>

namespace Grimward {

// A scene component reachable through one static instance, made on demand when the scene lacks it.
template <class T> class Singleton : public Behaviour {
public:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline Ref<T> m_Instance;

    static T* Instance(const std::string& typeName) {
        if (m_ShuttingDown) {
            Debug::LogWarning("[Singleton] Instance '" + typeName + "' already destroyed. Returning null.");
            return nullptr;
        }
        // Held through AddComponent as well; the mutex is not recursive, so code running in there
        // must not call Instance for the same T.
        std::lock_guard<std::mutex> hold(m_Lock);
        if (!m_Instance) {
            T* found = Object::FindObjectOfType<T>();
            if (!found) {
                GameObject* go = GameObject::Create(typeName + " (Singleton)");
                found = go->AddComponent<T>();
                Object::DontDestroyOnLoad(go);
            }
            m_Instance = found;
        }
        return m_Instance.get();
    }

protected:
    // An override in T has to call this, or the flag from an earlier destroyed instance stays set.
    void Awake() override { m_ShuttingDown = false; }
    void OnApplicationQuit() override { m_ShuttingDown = true; }
    void OnDestroy() override { m_ShuttingDown = true; }
};

} // namespace Grimward
