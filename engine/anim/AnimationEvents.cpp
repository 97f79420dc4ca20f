/*
 * Maps an event's method name to one invoker per receiver type and runs the invokers that accept
 * the target.
 */
#include "engine/anim/AnimationEvents.h"

#include <map>
#include <typeindex>

namespace engine {

namespace {
std::map<std::string, std::map<std::type_index, AnimationEvents::Invoker>, std::less<>>& Table() {
    static std::map<std::string, std::map<std::type_index, AnimationEvents::Invoker>, std::less<>> table;
    return table;
}
} // namespace

void AnimationEvents::Add(std::string functionName, std::type_index type, Invoker invoker) {
    Table()[std::move(functionName)].insert_or_assign(type, std::move(invoker));
}

bool AnimationEvents::Invoke(Behaviour& target, const AnimationEvent& event) {
    auto it = Table().find(event.functionName);
    if (it == Table().end()) return false;
    bool called = false;
    // Invokers registered for a base and for a derived class both match a derived target, so both
    // methods run.
    for (const auto& [type, invoker] : it->second)
        if (invoker(target, event)) called = true;
    return called;
}

} // namespace engine
