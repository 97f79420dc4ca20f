#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Identifies one handler added to an Event; 0 is never issued.
using EventToken = std::uint64_t;

namespace detail {
// Where an event lives now (it follows moves; null once the event is gone), for subscriptions.
struct EventAnchor {
    void* event = nullptr;
    bool (*remove)(void* event, EventToken token) = nullptr;
};
} // namespace detail

// Removes its handler from its event when it goes (or on Reset); harmless once the event is gone.
class [[nodiscard]] EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::weak_ptr<detail::EventAnchor> anchor, EventToken token)
        : m_anchor(std::move(anchor)), m_token(token) {}
    EventSubscription(EventSubscription&& other) noexcept
        : m_anchor(std::move(other.m_anchor)), m_token(std::exchange(other.m_token, 0)) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_anchor = std::move(other.m_anchor);
            m_token = std::exchange(other.m_token, 0);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }

    void Reset() {
        if (auto anchor = m_anchor.lock(); anchor && anchor->event && m_token)
            anchor->remove(anchor->event, m_token);
        m_anchor.reset();
        m_token = 0;
    }
    EventToken token() const { return m_token; }
    explicit operator bool() const {
        auto anchor = m_anchor.lock();
        return anchor && anchor->event && m_token;
    }

private:
    std::weak_ptr<detail::EventAnchor> m_anchor;
    EventToken m_token = 0;
};

// Multicast callback list. Handlers run in the order they were added; the same handler may be added
// more than once. Handlers may add or remove handlers (or invoke the event again) while it runs:
// an invocation calls the handlers present when it started, skipping those removed meanwhile.
// A handler added with a scene object as owner never runs once that object is freed.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            RemoveAll();
            // Tokens of the copied handlers may equal those of this event's subscriptions: end them.
            if (m_anchor) m_anchor->event = nullptr;
            m_anchor.reset();
            CopyFrom(other);
        }
        return *this;
    }
    Event(Event&& other) noexcept
        : m_entries(std::move(other.m_entries)), m_depth(std::exchange(other.m_depth, 0)),
          m_lastToken(other.m_lastToken), m_anchor(std::move(other.m_anchor)) {
        if (m_anchor) m_anchor->event = this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            if (m_anchor) m_anchor->event = nullptr; // subscriptions to what this held end here
            m_entries = std::move(other.m_entries);
            m_depth = std::exchange(other.m_depth, 0);
            m_lastToken = std::max(m_lastToken, other.m_lastToken);
            m_anchor = std::move(other.m_anchor);
            if (m_anchor) m_anchor->event = this;
        }
        return *this;
    }
    ~Event() {
        if (m_anchor) m_anchor->event = nullptr;
    }

    EventToken Add(Handler handler) {
        if (!handler) return 0;
        auto entry = std::make_shared<Entry>();
        entry->token = ++m_lastToken;
        entry->handler = std::move(handler);
        m_entries.push_back(std::move(entry));
        return m_entries.back()->token;
    }

    // Adds owner->method; removable later by the same owner and method.
    template <class T, class C, class Method> EventToken Add(T* owner, Method C::*method) {
        static_assert(std::is_member_function_pointer_v<Method C::*>,
                      "Add(owner, &T::Method) needs a method");
        static_assert(std::is_base_of_v<C, std::remove_const_t<T>>, "the method must belong to the owner");
        C* self = owner;
        EventToken token = Add(Handler(
            [self, method](Args... args) { std::invoke(method, self, std::forward<Args>(args)...); }));
        if (token) {
            auto& entry = *m_entries.back();
            entry.owner = static_cast<const void*>(self);
            entry.ownerType = std::type_index(typeid(C));
            entry.method = MethodKey(method);
            entry.life = LifeOf(owner);
        }
        return token;
    }

    // Adds owner->method for a shared owner, held weakly: it never runs once the owner is gone.
    template <class T, class C, class Method>
    EventToken Add(const std::shared_ptr<T>& owner, Method C::*method) {
        static_assert(std::is_base_of_v<C, std::remove_const_t<T>>, "the method must belong to the owner");
        std::weak_ptr<T> weak = owner;
        EventToken token = Add(Handler([weak, method](Args... args) {
            if (auto self = weak.lock())
                std::invoke(method, static_cast<C*>(self.get()), std::forward<Args>(args)...);
        }));
        if (token) {
            auto& entry = *m_entries.back();
            entry.owner = static_cast<const void*>(static_cast<const C*>(owner.get()));
            entry.ownerType = std::type_index(typeid(C));
            entry.method = MethodKey(method);
        }
        return token;
    }

    // The same adds, removed again when the returned subscription goes.
    EventSubscription Subscribe(Handler handler) { return MakeSubscription(Add(std::move(handler))); }
    template <class T, class C, class Method> EventSubscription Subscribe(T* owner, Method C::*method) {
        return MakeSubscription(Add(owner, method));
    }

    // Removes the most recently added live handler with this owner and method, as a delegate would.
    template <class T, class C, class Method> bool Remove(T* owner, Method C::*method) {
        const C* self = owner;
        const void* key_owner = static_cast<const void*>(self);
        const auto key = MethodKey(method);
        const std::type_index type(typeid(C));
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            Entry& e = **it;
            if (!e.removed && e.owner == key_owner && e.ownerType == type && e.method == key) {
                Erase(std::prev(it.base()));
                return true;
            }
        }
        return false;
    }

    bool Remove(EventToken token) {
        if (token == 0) return false;
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (!(*it)->removed && (*it)->token == token) {
                Erase(it);
                return true;
            }
        return false;
    }

    // Removes every handler whose owner is this object (any method).
    bool RemoveOwner(const void* owner) {
        bool any = false;
        for (std::size_t i = m_entries.size(); i-- > 0;) {
            if (!m_entries[i]->removed && m_entries[i]->owner == owner) {
                Erase(m_entries.begin() + std::ptrdiff_t(i));
                any = true;
            }
        }
        return any;
    }

    void RemoveAll() {
        for (auto& e : m_entries) e->removed = true;
        if (m_depth == 0) m_entries.clear();
    }

    template <class... CallArgs> void Invoke(CallArgs&&... args) const {
        const std::size_t count = m_entries.size();
        if (count == 0) return;
        ++m_depth;
        struct DepthGuard {
            const Event* self;
            ~DepthGuard() {
                if (--self->m_depth == 0) self->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
            // Holding the entry keeps the running handler alive if it removes itself.
            std::shared_ptr<Entry> entry = m_entries[i];
            if (entry->removed) continue;
            if (entry->life && !entry->life->object) {
                entry->removed = true; // its owner was freed
                continue;
            }
            entry->handler(args...);
        }
    }

    template <class... CallArgs> void operator()(CallArgs&&... args) const {
        Invoke(std::forward<CallArgs>(args)...);
    }

    std::size_t Count() const {
        return std::size_t(std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) {
            return !e->removed && !(e->life && !e->life->object);
        }));
    }
    bool Empty() const { return Count() == 0; }
    explicit operator bool() const { return !Empty(); }

    EventToken operator+=(Handler handler) { return Add(std::move(handler)); }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        EventToken token = 0;
        Handler handler;
        const void* owner = nullptr;
        std::type_index ownerType = std::type_index(typeid(void));
        MethodBytes method{};
        std::shared_ptr<detail::LifeToken> life; // set when the owner is a scene object
        bool removed = false;
    };

    template <class T> static std::shared_ptr<detail::LifeToken> LifeOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>) {
            return owner ? static_cast<const Object*>(owner)->lifeToken() : nullptr;
        } else if constexpr (std::is_polymorphic_v<T>) {
            // An interface a component implements.
            const Object* obj = dynamic_cast<const Object*>(owner);
            return obj ? obj->lifeToken() : nullptr;
        } else {
            return nullptr;
        }
    }

    EventSubscription MakeSubscription(EventToken token) {
        if (!token) return {};
        if (!m_anchor) {
            m_anchor = std::make_shared<detail::EventAnchor>();
            m_anchor->event = this;
            m_anchor->remove = [](void* event, EventToken t) {
                return static_cast<Event*>(event)->Remove(t);
            };
        }
        return EventSubscription(m_anchor, token);
    }

    template <class M> static MethodBytes MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "unsupported member pointer size");
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    void Erase(typename std::vector<std::shared_ptr<Entry>>::iterator it) {
        (*it)->removed = true;
        if (m_depth == 0) m_entries.erase(it);
    }

    void Compact() const {
        std::erase_if(m_entries, [](auto& e) { return e->removed; });
    }

    void CopyFrom(const Event& other) {
        for (auto& e : other.m_entries) {
            if (e->removed) continue;
            m_entries.push_back(std::make_shared<Entry>(*e));
        }
        m_lastToken = std::max(m_lastToken, other.m_lastToken);
    }

    mutable std::vector<std::shared_ptr<Entry>> m_entries;
    mutable int m_depth = 0;
    EventToken m_lastToken = 0;
    std::shared_ptr<detail::EventAnchor> m_anchor; // made by the first Subscribe
};

} // namespace engine
