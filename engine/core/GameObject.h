#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

// A node of a scene: owns its Transform, its components and its children (in sibling order).
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Creates an active object in the active scene, or under `parent`. Outside a build scope its
    // components wake as they are added.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // OnEnable/OnDisable run synchronously for the whole subtree; deactivation stops its routines.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Constructs T on this object. A Transform subtype (RectTransform) replaces the transform,
    // keeping its local values. At run time Awake and OnEnable run before this returns.
    template <class T, class... Args> T* AddComponent(Args&&... args);

    template <class T> T* GetComponent() const;
    template <class T> bool TryGetComponent(T*& out) const;
    template <class T> std::vector<T*> GetComponents() const;
    // Calls visit(T*) for each live component that is a T, in order, without building a list.
    template <class T, class F> void ForEachComponent(F&& visit) const;
    // Depth first, this object first; only active objects unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors; only active objects unless includeInactive.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Hierarchy (Transform offers the same under its usual names).
    GameObject* parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;

    // Active objects by name, or by a path of names ("Canvas/Panel/Button") from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Visits every object of the loaded scenes (persistent scene included), depth first, until
    // `visit` returns false. Objects being destroyed are skipped.
    static void ForEachInScenes(bool includeInactive, const std::function<bool(GameObject&)>& visit);

    // Changes whenever a component is added, replaced or destroyed, or one of them is enabled or
    // disabled. Stamps never repeat, not even across objects, so a cache keyed by an object stays
    // sound when a later object reuses its address.
    std::uint64_t componentStamp() const { return m_componentStamp; }
    // Visits this object and its descendants depth first until `visit` returns false.
    bool ForEachInSubtree(bool includeInactive, const std::function<bool(GameObject&)>& visit);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class SceneManager;
    friend class Object;

    explicit GameObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component, int executionOrder);
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform);
    Transform* ReplaceTransformErased(std::unique_ptr<Component> transform);

    // Moves this object under `newParent` (null: a root of `scene`, or of its current scene).
    void SetParentInternal(GameObject* newParent, int siblingIndex, Scene* scene = nullptr);
    void SetSiblingIndex(int index);
    void UpdateActiveInHierarchy(bool parentActive);
    void BumpComponentStamp();
    void NotifyChildrenChanged();
    void NotifyParentChanged();
    std::unique_ptr<GameObject> DetachSelf();
    std::vector<std::unique_ptr<GameObject>>& SiblingList();

    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    std::vector<std::unique_ptr<Component>> m_components; // [0] is the transform
    std::uint64_t m_componentStamp = 0;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

namespace detail {
template <class T>
concept HasExecutionOrder = requires {
    { T::DefaultExecutionOrder } -> std::convertible_to<int>;
};
bool IsTransformType(const Component* c);

// What casting components of one complete type to some T gives, learned once per type: the offset
// of the T part within an object depends on the object's complete type only, so lookups that run
// every frame skip dynamic_cast's walk of the class graph (and its type-name compares).
class CastTable {
public:
    static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
    // The learned offset for `type`, or null when the type was not seen yet.
    const std::ptrdiff_t* Find(const std::type_info* type) const {
        if (m_slots.empty()) return nullptr;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.type == type) return &s.offset;
            if (!s.type) return nullptr;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static size_t Hash(const std::type_info* type) {
        return (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 32;
    }
    std::vector<Slot> m_slots; // open addressing, a power of two, at most half full
    size_t m_count = 0;
};

// dynamic_cast<T*>(c), answered from T's table after the first component of each complete type.
// Keys are type_info addresses, so a type seen through two type_info objects just takes two slots.
template <class T> T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        static thread_local CastTable table;
        const std::type_info* type = &typeid(*c);
        if (const std::ptrdiff_t* offset = table.Find(type))
            return *offset == CastTable::kNoCast ? nullptr
                                                 : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + *offset);
        T* p = dynamic_cast<T*>(c);
        table.Add(type, p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c) : CastTable::kNoCast);
        return p;
    }
}
} // namespace detail

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_same_v<T, Transform>) {
        return m_transform;
    } else {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        if (detail::IsTransformType(raw)) {
            ReplaceTransformErased(std::move(component));
            return raw;
        }
        int order = 0;
        if constexpr (detail::HasExecutionOrder<T>) order = T::DefaultExecutionOrder;
        AttachComponent(std::move(component), order);
        return raw;
    }
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (c->IsDestroying()) continue;
        if (auto* p = detail::ComponentCast<T>(c.get())) return p;
    }
    return nullptr;
}

template <class T> bool GameObject::TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : m_components) {
        if (c->IsDestroying()) continue;
        if (auto* p = detail::ComponentCast<T>(c.get())) result.push_back(p);
    }
    return result;
}

template <class T, class F> void GameObject::ForEachComponent(F&& visit) const {
    // By index: a visit may add components.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->IsDestroying()) continue;
        if (T* p = detail::ComponentCast<T>(c)) visit(p);
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->ForEachInSubtree(includeInactive, [&](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    const_cast<GameObject*>(this)->ForEachInSubtree(includeInactive, [&](GameObject& go) {
        for (T* p : go.GetComponents<T>()) result.push_back(p);
        return true;
    });
    return result;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->m_parent) {
        if (!includeInactive && !go->m_activeInHierarchy) continue;
        if (T* p = go->GetComponent<T>()) return p;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> result;
    for (const GameObject* go = this; go; go = go->m_parent) {
        if (!includeInactive && !go->m_activeInHierarchy) continue;
        for (T* p : go->GetComponents<T>()) result.push_back(p);
    }
    return result;
}

// Component shortcuts.
template <class T> T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T> bool Component::TryGetComponent(T*& out) const {
    return m_gameObject->TryGetComponent<T>(out);
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return m_gameObject->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return m_gameObject->GetComponentsInParent<T>(includeInactive);
}

// Scene-wide lookups.
template <class T> T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    GameObject::ForEachInScenes(includeInactive, [&](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    GameObject::ForEachInScenes(includeInactive, [&](GameObject& go) {
        for (T* p : go.GetComponents<T>()) result.push_back(p);
        return true;
    });
    return result;
}

template <class T>
T* Object::Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent, bool worldPositionStays) {
    GameObject* go = Instantiate(prefab, parent, worldPositionStays);
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace engine

#include "engine/core/Transform.h"
