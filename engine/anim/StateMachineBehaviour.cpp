/*
 * Supplies what controller files need to attach code to states: a tolerant reader for a
 * behaviour's field values and a registry that makes behaviours from type names. BehaviourFields
 * parses its text once, and its getters go through Impl::Find, falling back when a value is absent
 * or of the wrong type. Types must be registered before Create is asked for them.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Debug.h"

namespace engine {

// Defined here so that the header needs no JSON library.
struct BehaviourFields::Impl {
    nlohmann::json json;
    const nlohmann::json* Find(std::string_view name) const {
        // Malformed text and non-object JSON both end here, so every field then reads as absent.
        if (!json.is_object()) return nullptr;
        auto it = json.find(name);
        return it == json.end() ? nullptr : &*it;
    }
};

BehaviourFields::BehaviourFields(std::string_view json) : m_impl(std::make_unique<Impl>()) {
    // The last argument turns exceptions off: a parse error yields a discarded value instead of a
    // throw.
    m_impl->json = nlohmann::json::parse(json, nullptr, false);
}
// Must stay in this file, because unique_ptr can only delete Impl where the type is complete.
BehaviourFields::~BehaviourFields() = default;

// True for a field set to null as well, though the typed getters then give their fallback.
bool BehaviourFields::Has(std::string_view name) const {
    return m_impl->Find(name) != nullptr;
}

std::string BehaviourFields::GetString(std::string_view name, std::string fallback) const {
    const auto* v = m_impl->Find(name);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

float BehaviourFields::GetFloat(std::string_view name, float fallback) const {
    const auto* v = m_impl->Find(name);
    return v && v->is_number() ? v->get<float>() : fallback;
}

int BehaviourFields::GetInt(std::string_view name, int fallback) const {
    const auto* v = m_impl->Find(name);
    // Accepts fractional numbers and cuts them towards zero: 2.7 reads as 2.
    return v && v->is_number() ? v->get<int>() : fallback;
}

bool BehaviourFields::GetBool(std::string_view name, bool fallback) const {
    const auto* v = m_impl->Find(name);
    // Only true and false count; a 1 gives the fallback.
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// Elements that are not numbers are skipped, so later ones move up: [1, "x", 2] gives {1, 2}. A
// missing field gives an empty vector.
std::vector<float> BehaviourFields::GetFloats(std::string_view name) const {
    std::vector<float> out;
    if (const auto* v = m_impl->Find(name); v && v->is_array())
        for (const auto& x : *v)
            if (x.is_number()) out.push_back(x.get<float>());
    return out;
}

std::vector<std::string> BehaviourFields::GetStrings(std::string_view name) const {
    std::vector<std::string> out;
    if (const auto* v = m_impl->Find(name); v && v->is_array())
        for (const auto& x : *v)
            if (x.is_string()) out.push_back(x.get<std::string>());
    return out;
}

// Empty bodies rather than pure virtuals, so a behaviour overrides only the callbacks it wants.
void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int,
                                         AnimatorControllerPlayable) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int,
                                          AnimatorControllerPlayable) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int,
                                        AnimatorControllerPlayable) {}

namespace {
// A function-local static is built on first use, so Register also works from static initialisers
// in other source files.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Registry() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> registry;
    return registry;
}
} // namespace

void StateMachineBehaviour::Register(std::string typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Registry()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName) {
    auto it = Registry().find(typeName);
    if (it != Registry().end()) return it->second();
    static std::set<std::string, std::less<>> reported;
    // emplace reports true only on first insertion, which limits the log to one line per unknown
    // name.
    if (reported.emplace(typeName).second)
        Debug::LogError("Animator: no state machine behaviour type '" + std::string(typeName) + "'");
    return nullptr;
}

} // namespace engine
