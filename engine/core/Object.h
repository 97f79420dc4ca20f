#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Transform;
class Prefab;
struct Vector3;
struct Quaternion;

namespace detail {
// Shared between an object and every Ref to it; `object` is cleared when the object is freed.
struct LifeToken {
    Object* object = nullptr;
};
} // namespace detail

// Base of everything that lives in a scene. Never copied; owned by its scene / game object.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_instanceId; }

    // Marked by Destroy; the object is freed at the end of the frame.
    bool IsDestroying() const { return m_destroying; }

    // Detaches and deactivates at once, frees at the end of the frame (or after `delay` seconds of game
    // time). Works for game objects and components; null is ignored.
    static void Destroy(Object* obj, float delay = 0.0f);
    // Runs OnDisable/OnDestroy and frees now. Prefer Destroy inside the frame loop.
    static void DestroyImmediate(Object* obj);
    // Moves a root game object (or the root of a component's object) into the persistent scene.
    static void DontDestroyOnLoad(Object* obj);

    // Runs a registered prefab factory; the new object (and its subtree) gets Awake/OnEnable once
    // built, as a loaded template would.
    static GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    template <class T>
    static T* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr,
                          bool worldPositionStays = false);

    // First component of type T on an active object in the loaded scenes (T may be an interface).
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return m_life; }

protected:
    bool m_destroying = false;

private:
    friend class World;
    std::shared_ptr<detail::LifeToken> m_life;
    int m_instanceId;
};

} // namespace engine
