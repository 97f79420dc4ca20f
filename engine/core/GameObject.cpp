/*
 * Maintains the scene tree, the component list of a node and its active state. An object is owned
 * through a single unique_ptr held in its parent's child list or its scene's root list, so
 * reparenting and reordering come down to moving that pointer. Active state flows from parent to
 * child through UpdateActiveInHierarchy, which reports flipped behaviours to World. Callbacks can
 * change the tree in the middle of such a walk, so loops go by index or through Refs and check
 * state again. Searches by plain name or tag share one depth-first visitor that stops when its
 * callback returns false.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
bool IsTransformType(const Component* c) {
    return dynamic_cast<const Transform*>(c) != nullptr;
}

void CastTable::Add(const std::type_info* type, std::ptrdiff_t offset) {
    // Growing before the table passes half full leaves empty slots, which is what ends the probe
    // loops here and in Find. With 16 slots, the ninth type gives 18 > 16 and the table doubles to
    // 32.
    if ((m_count + 1) * 2 > m_slots.size()) {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        // The count restarts because re-adding the old entries counts them again. They must be
        // hashed anew, since the mask changes with the size; the doubled table has room, so this
        // recursion does not grow it again.
        m_count = 0;
        for (const Slot& s : old)
            if (s.type) Add(s.type, s.offset);
    }
    const size_t mask = m_slots.size() - 1;
    size_t i = Hash(type) & mask;
    while (m_slots[i].type && m_slots[i].type != type) i = (i + 1) & mask;
    // Only a new type raises the count; adding a known one just overwrites its offset.
    if (!m_slots[i].type) ++m_count;
    m_slots[i] = {type, offset};
}
} // namespace detail

namespace {
// One counter serves all objects, which is what keeps stamps unique across them.
std::uint64_t g_componentStamps = 0;
} // namespace

void GameObject::BumpComponentStamp() {
    m_componentStamp = ++g_componentStamps;
}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    BumpComponentStamp();
    auto t = std::make_unique<Transform>();
    t->m_gameObject = this;
    // The transform goes straight into slot 0, not through AttachComponent. ReplaceTransform
    // relies on that position.
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

// Components are popped from the back, so the transform in slot 0 goes last and the others can
// still reach it while they are torn down.
GameObject::~GameObject() {
    // Children first, then components (behaviours forget their lists and routines as they go).
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        go->m_scene = p->m_scene;
        go->m_parent = p;
        // A new object has m_activeSelf set, so its state is simply that of its parent. It can be
        // written directly because the object holds only a transform and no behaviour needs
        // telling.
        go->m_activeInHierarchy = p->m_activeInHierarchy && !p->IsDestroying();
        // A child created under a dying parent has to share its fate, so it is marked as well.
        if (p->IsDestroying()) World::MarkSubtreeDestroying(go);
        p->m_children.push_back(std::move(owned));
        // Comes after the push, so that callbacks already find the new child in the list.
        p->NotifyChildrenChanged();
    } else {
        Scene* scene = SceneManager::CreationSceneForNewObjects();
        go->m_scene = scene;
        go->m_activeInHierarchy = true;
        scene->m_roots.push_back(std::move(owned));
    }
    return go;
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    m_transform->MarkChanged();
    // A root counts as having an active parent. Under an inactive parent only m_activeSelf
    // changes, as the effective state stays false.
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_activeSelf && !m_destroying;
    // An unchanged state here means unchanged descendants, so the walk can stop. A child switched
    // off by itself, for instance, is not notified when its parent is deactivated.
    if (now == m_activeInHierarchy) return;
    // Written before the callbacks run, so they see the new state and a nested flip can be
    // detected by comparing with `now`.
    m_activeInHierarchy = now;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (m_activeInHierarchy != now) return; // a callback flipped this object; it did the rest
        if (auto* b = detail::ComponentCast<Behaviour>(m_components[i].get())) {
            if (now)
                World::BecameActive(b);
            else
                World::BecameInactive(b);
        }
    }
    if (m_children.empty() || m_activeInHierarchy != now) return;
    // Callbacks may destroy or move children during the loop, so it runs over a copy of Refs,
    // which read null once their object is freed.
    std::vector<Ref<GameObject>> children;
    children.reserve(m_children.size());
    for (auto& c : m_children) children.emplace_back(c.get());
    for (auto& ref : children) {
        GameObject* child = ref.get();
        // A child that was moved away has had its state settled by SetParentInternal under its new
        // parent.
        if (!child || child->m_parent != this) continue;
        if (m_activeInHierarchy != now) return;
        child->UpdateActiveInHierarchy(now);
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, int executionOrder) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    if (behaviour)
        behaviour->m_executionOrder = Application::ExecutionOrderOf(typeid(*behaviour), executionOrder);
    m_components.push_back(std::move(component));
    BumpComponentStamp();
    // Comes last, when the component already has its owner, its execution order and its place in
    // the list.
    if (behaviour) World::Attach(behaviour);
    return raw;
}

Transform* GameObject::ReplaceTransformErased(std::unique_ptr<Component> component) {
    // The caller must have checked the type with IsTransformType, since static_cast does not.
    // Ownership passes to the new pointer without a gap.
    std::unique_ptr<Transform> t(static_cast<Transform*>(component.release()));
    return ReplaceTransform(std::move(t));
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = m_transform;
    t->m_gameObject = this;
    t->m_localPosition = old->m_localPosition;
    t->m_localRotation = old->m_localRotation;
    t->m_localScale = old->m_localScale;
    // Repointed before slot 0 is overwritten, so m_transform does not dangle when the old
    // transform is freed. The local values had to be copied before that too.
    m_transform = t.get();
    m_components[0] = std::move(t); // frees the old one; Refs to it read null
    BumpComponentStamp();
    return m_transform;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("GetChild: index " + std::to_string(index) + " out of range on '" + name + "'");
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)].get();
}

// Returns the owning list itself, so callers can reorder or erase in place. A root needs a
// non-null m_scene, which callers check first.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return m_parent ? m_parent->m_children : m_scene->m_roots;
}

int GameObject::GetSiblingIndex() const {
    if (!m_scene) return 0;
    auto& list = const_cast<GameObject*>(this)->SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0; // detached (being destroyed)
}

void GameObject::SetSiblingIndex(int index) {
    if (!m_scene) return;
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    const auto from = static_cast<int>(it - list.begin());
    const int last = static_cast<int>(list.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    // Rotating only the span between the two positions keeps the other siblings in order. In A B C
    // D, moving A from 0 to 2 gives B C A D; moving D from 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    if (m_parent) m_parent->NotifyChildrenChanged();
    m_transform->MarkChanged();
}

std::unique_ptr<GameObject> GameObject::DetachSelf() {
    if (!m_scene) return nullptr;
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    // Ownership is taken out first, so erasing the emptied slot does not free the object. A caller
    // that drops the returned pointer does free it.
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    GameObject* oldParent = m_parent;
    m_parent = nullptr;
    if (oldParent) {
        oldParent->NotifyChildrenChanged();
    }
    return self;
}

void GameObject::SetParentInternal(GameObject* newParent, int siblingIndex, Scene* scene) {
    if (m_destroying) return;
    // A parent decides the scene; the `scene` argument counts only when the object becomes a root.
    Scene* target = newParent ? newParent->m_scene : (scene ? scene : m_scene);
    if (newParent == m_parent && target == m_scene) {
        if (siblingIndex >= 0) SetSiblingIndex(siblingIndex);
        return;
    }
    // Walking up from the new parent meets this object exactly when the move would close a loop.
    // The check comes before detaching, so a refused move leaves the tree as it was.
    for (GameObject* p = newParent; p; p = p->m_parent) {
        if (p == this) {
            Debug::LogError("Cannot make '" + name + "' a child of itself or of its own descendant");
            return;
        }
    }
    std::unique_ptr<GameObject> self = DetachSelf();
    if (!self) return;
    // Objects store their scene themselves, so the whole subtree has to be rewritten.
    if (target != m_scene) {
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->m_scene = target;
            for (auto& c : g->m_children) stack.push_back(c.get());
        }
    }
    m_parent = newParent;
    auto& list = newParent ? newParent->m_children : target->m_roots;
    // A negative index appends and one past the end is cut to the size: with three siblings, both
    // -1 and 7 give 3.
    const auto at = siblingIndex < 0 ? list.size() : std::min<std::size_t>(siblingIndex, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    m_transform->MarkChanged();
    NotifyParentChanged();
    if (newParent) {
        newParent->NotifyChildrenChanged();
    }
    // Runs after the parent notifications, so behaviours hear of their new parent before they are
    // switched on or off because of it.
    UpdateActiveInHierarchy(newParent ? newParent->m_activeInHierarchy : true);
}

void GameObject::NotifyChildrenChanged() {
    m_transform->OnChildrenChanged();
    // GetComponents returns a separate list, so a component added by a callback does not disturb
    // this loop.
    for (auto* b : GetComponents<Behaviour>()) b->OnTransformChildrenChanged();
}

// The whole subtree hears it: a descendant's place in the world (and its canvas) moved too.
void GameObject::NotifyParentChanged() {
    m_transform->MarkChanged();
    m_transform->OnParentChanged();
    for (auto* b : GetComponents<Behaviour>()) b->OnTransformParentChanged();
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->NotifyParentChanged();
}

bool GameObject::ForEachInSubtree(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    // An inactive object has no active descendants, so its whole branch is skipped and the search
    // goes on elsewhere.
    if (!includeInactive && !m_activeInHierarchy) return true;
    if (!visit(*this)) return false;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (!m_children[i]->ForEachInSubtree(includeInactive, visit)) return false;
    return true;
}

void GameObject::ForEachInScenes(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    for (Scene* scene : SceneManager::loadedScenes()) {
        // A false result leaves the function, ending the search across the remaining scenes too.
        for (std::size_t i = 0; i < scene->m_roots.size(); ++i)
            if (!scene->m_roots[i]->ForEachInSubtree(includeInactive, visit)) return;
    }
}

GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    if (path.find('/') == std::string_view::npos) {
        GameObject* found = nullptr;
        ForEachInScenes(false, [&](GameObject& go) {
            if (go.name == path) found = &go;
            return found == nullptr;
        });
        return found;
    }
    // A leading slash still selects the path search: "/Menu" matches roots only, while "Menu"
    // matches at any depth.
    if (path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    // "Canvas/Panel/Button" splits into the root name "Canvas" and the rest "Panel/Button", which
    // the root's transform resolves.
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* scene : SceneManager::loadedScenes()) {
        for (auto& root : scene->m_roots) {
            if (root->m_destroying || !root->m_activeInHierarchy || root->name != first) continue;
            if (rest.empty()) return root.get();
            Transform* t = root->m_transform->Find(rest);
            // Without an active match under this root the loop goes on, as another root may bear
            // the same name.
            if (t && t->gameObject()->m_activeInHierarchy) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    ForEachInScenes(false, [&](GameObject& go) {
        if (go.tag == t) found = &go;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> result;
    ForEachInScenes(false, [&](GameObject& go) {
        if (go.tag == t) result.push_back(&go);
        // Returning true keeps the visit going, so matches are gathered from the loaded scenes in
        // depth-first order.
        return true;
    });
    return result;
}

} // namespace engine
