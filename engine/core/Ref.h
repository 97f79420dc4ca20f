#pragma once
#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
[[noreturn]] void RefNullAccess(const char* typeName);
}

// Weak handle to a scene object (or to an interface a component implements). Reads as null once the
// object has been freed, as game code expects of destroyed objects; dereferencing a null Ref aborts with
// a message instead of touching freed memory.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Reset(ptr); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_life(other.lifeToken()), m_ptr(other.rawUnchecked()) {}

    Ref& operator=(T* ptr) {
        Reset(ptr);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        m_life.reset();
        m_ptr = nullptr;
        return *this;
    }

    // The object, or null when empty or destroyed.
    T* get() const { return (m_life && m_life->object) ? m_ptr : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset(T* ptr = nullptr) {
        m_ptr = ptr;
        if (!ptr) {
            m_life.reset();
        } else if constexpr (std::is_base_of_v<Object, T>) {
            m_life = static_cast<const Object*>(ptr)->lifeToken();
        } else {
            const Object* obj = dynamic_cast<const Object*>(ptr);
            m_life = obj ? obj->lifeToken() : nullptr;
            if (!obj) m_ptr = nullptr;
        }
    }

    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return m_life; }
    T* rawUnchecked() const { return m_ptr; }

private:
    T* Checked() const {
        T* p = get();
        if (!p) detail::RefNullAccess(typeid(T).name());
        return p;
    }

    std::shared_ptr<detail::LifeToken> m_life;
    T* m_ptr = nullptr;
};

template <class T, class U> bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}
template <class T> bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}
template <class T> bool operator==(const Ref<T>& a, const T* b) {
    return a.get() == b;
}

} // namespace engine

template <class T> struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<const void*>()(r.rawUnchecked());
    }
};
