#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Behaviour;

// Animation events call methods by name; C++ has no reflection, so receivers register the methods
// that clips may name: `AnimationEvents::Register("DoMeleeDamage", &Hero::DoMeleeDamage);`.
// Registering the same name for the same type again replaces it. A method takes nothing, one bool, int, float
// or string, or the AnimationEvent itself.
class AnimationEvents {
public:
    using Invoker = std::function<bool(Behaviour&, const AnimationEvent&)>; // false: not this type

    template <class T, class R> static void Register(std::string functionName, R (T::*method)()) {
        Add(std::move(functionName), typeid(T), [method](Behaviour& b, const AnimationEvent&) {
            T* t = dynamic_cast<T*>(&b);
            if (!t) return false;
            (t->*method)();
            return true;
        });
    }
    template <class T, class R, class A> static void Register(std::string functionName, R (T::*method)(A)) {
        Add(std::move(functionName), typeid(T), [method](Behaviour& b, const AnimationEvent& e) {
            T* t = dynamic_cast<T*>(&b);
            if (!t) return false;
            using Arg = std::remove_cvref_t<A>;
            if constexpr (std::is_same_v<Arg, bool>)
                (t->*method)(e.boolParameter);
            else if constexpr (std::is_same_v<Arg, int>)
                (t->*method)(e.intParameter);
            else if constexpr (std::is_same_v<Arg, float>)
                (t->*method)(e.floatParameter);
            else if constexpr (std::is_same_v<Arg, std::string>)
                (t->*method)(e.stringParameter);
            else if constexpr (std::is_same_v<Arg, AnimationEvent>)
                (t->*method)(e);
            else
                static_assert(sizeof(Arg) == 0, "unsupported animation event argument");
            return true;
        });
    }

    // Calls the event's method on every behaviour of `behaviours` that has it; false when none did.
    template <class Range> static bool Dispatch(const Range& behaviours, const AnimationEvent& event) {
        bool any = false;
        for (Behaviour* b : behaviours)
            if (b && Invoke(*b, event)) any = true;
        return any;
    }
    static bool Invoke(Behaviour& target, const AnimationEvent& event);

private:
    static void Add(std::string functionName, std::type_index type, Invoker invoker);
};

} // namespace engine
