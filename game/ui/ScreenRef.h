#pragma once
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace Grimward {

// The builder of a set of screens and popups, run the first time one of them is asked for.
struct ScreenBuild {
    std::string name;
    std::function<void()> build;
    bool done = false;
};

namespace detail {
void RunScreenBuild(ScreenBuild& build);
}

// A registry entry that may still wait for its builder. Reading the object (get, ->, *, a plain
// pointer) builds it; asking whether it exists (if, == nullptr) does not, so start-up can test and
// wire screens without making them. An entry holds its object, waits for a builder, or reads
// through another entry (the published statics read through the scene's fields).
template <class T> class ScreenRef {
public:
    ScreenRef() = default;
    ScreenRef(std::nullptr_t) {}
    ScreenRef(T* ptr) : m_ref(ptr) {}

    ScreenRef& operator=(T* ptr) {
        *this = nullptr;
        m_ref = ptr;
        return *this;
    }
    ScreenRef& operator=(std::nullptr_t) {
        m_ref = nullptr;
        m_pending.reset();
        m_source = nullptr;
        m_through.reset();
        return *this;
    }
    ScreenRef& operator=(const engine::Ref<T>& ref) { return *this = ref.get(); }

    // Waits for `build`, which fills this entry when it runs.
    void Defer(std::shared_ptr<ScreenBuild> build) {
        *this = nullptr;
        m_pending = std::move(build);
    }
    // Reads through `source`, which must outlive this entry or be dropped (= nullptr) first.
    void Follow(const ScreenRef<T>& source) {
        *this = nullptr;
        m_source = &source;
    }
    // The same through an entry of a derived type.
    template <class U> void FollowAs(const ScreenRef<U>& source) {
        *this = nullptr;
        m_through = std::make_shared<Through>(
            Through{[&source](bool build) -> T* { return build ? source.get() : source.peek(); },
                    [&source] { return source.Exists(); }});
    }

    T* get() const {
        if (m_source) return m_source->get();
        if (m_through) return m_through->object(true);
        if (m_pending) {
            // The builder assigns this entry, which drops the wait; hold the build while it runs.
            const std::shared_ptr<ScreenBuild> build = m_pending;
            detail::RunScreenBuild(*build);
            if (m_pending == build) m_pending.reset();
        }
        return m_ref.get();
    }
    T* peek() const {
        if (m_source) return m_source->peek();
        if (m_through) return m_through->object(false);
        return m_ref.get();
    }
    // Built and alive, or waiting for its builder.
    bool Exists() const {
        if (m_source) return m_source->Exists();
        if (m_through) return m_through->exists();
        return (m_pending && !m_pending->done) || m_ref.get() != nullptr;
    }
    bool pending() const { return Exists() && !peek(); }

    operator T*() const { return get(); }
    T* operator->() const {
        T* p = get();
        if (!p) engine::detail::RefNullAccess(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Exists(); }
    friend bool operator==(const ScreenRef& a, std::nullptr_t) { return !a.Exists(); }

private:
    struct Through {
        std::function<T*(bool build)> object;
        std::function<bool()> exists;
    };

    engine::Ref<T> m_ref;
    mutable std::shared_ptr<ScreenBuild> m_pending;
    const ScreenRef<T>* m_source = nullptr;
    std::shared_ptr<Through> m_through;
};

} // namespace Grimward
