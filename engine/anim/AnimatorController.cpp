/*
 * Turns JSON text into an AnimatorController graph, with transition targets resolved to state
 * indices, names hashed and clips attached. Load and LoadFile fetch the text and hand it to Parse,
 * which wraps TryParse, which runs ParseController on a new controller. That function works
 * through parameters, then clips, then layers, because layers look up both of the others. Bad
 * input is reported by throwing; TryParse turns the exception into a message, and Parse turns that
 * into a log line and an empty controller. Load alone caches what it returns, so its callers share
 * one controller per path.
 */
#include "engine/anim/AnimatorController.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/anim/AnimJson.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

using nlohmann::json;

// Matches the exact, case-sensitive spelling. An unknown mode throws, which makes TryParse reject
// the whole controller rather than drop one condition.
AnimatorConditionMode ParseMode(const std::string& mode) {
    static const std::map<std::string, AnimatorConditionMode, std::less<>> modes = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
    };
    auto it = modes.find(mode);
    if (it == modes.end()) throw std::runtime_error("unknown condition mode '" + mode + "'");
    return it->second;
}

TransitionInterruptionSource ParseInterruption(const std::string& s) {
    if (s == "None") return TransitionInterruptionSource::None;
    if (s == "Source") return TransitionInterruptionSource::Source;
    if (s == "Destination") return TransitionInterruptionSource::Destination;
    if (s == "SourceThenDestination") return TransitionInterruptionSource::SourceThenDestination;
    throw std::runtime_error("unknown interruption source '" + s + "'");
}

// Needs every state of `layer` and every parameter of `controller` to be in place already, since
// both are looked up by name here. Clips play no part.
AnimatorStateTransition ParseTransition(const json& t, const AnimatorControllerLayer& layer,
                                        const AnimatorController& controller) {
    AnimatorStateTransition tr;
    const std::string to = t.at("to").get<std::string>();
    // Stored as an index into the layer's states, so the order of that vector must not change once
    // transitions are parsed. The name may be short or a full path, and only states of this same
    // layer can be reached.
    tr.destinationState = layer.FindState(to);
    if (tr.destinationState < 0) throw std::runtime_error("transition to unknown state '" + to + "'");
    tr.name = t.value("name", "");
    // An explicit null counts as absent: hasExitTime stays false and exitTime keeps its unused
    // default of 1.
    if (auto e = t.find("exitTime"); e != t.end() && !e->is_null()) {
        tr.hasExitTime = true;
        tr.exitTime = e->get<float>();
    }
    tr.duration = t.value("duration", 0.25f);
    tr.hasFixedDuration = t.value("fixedDuration", true);
    tr.offset = t.value("offset", 0.0f);
    tr.canTransitionToSelf = t.value("canTransitionToSelf", true);
    tr.interruptionSource = ParseInterruption(t.value("interruption", std::string("None")));
    if (auto c = t.find("conditions"); c != t.end()) {
        for (const auto& cond : *c) {
            AnimatorCondition ac;
            ac.parameter = cond.at("parameter").get<std::string>();
            const auto* param = controller.FindParameter(ac.parameter);
            if (!param) throw std::runtime_error("condition on unknown parameter '" + ac.parameter + "'");
            // The default mode follows the parameter type, because a Bool or Trigger has no number
            // to compare. A condition that gives only a Bool parameter becomes "If"; one that
            // gives only a Float or Int becomes "Greater" with threshold 0.
            const bool boolish = param->type == AnimatorControllerParameterType::Bool ||
                                 param->type == AnimatorControllerParameterType::Trigger;
            ac.mode = ParseMode(cond.value("mode", std::string(boolish ? "If" : "Greater")));
            ac.threshold = cond.value("threshold", 0.0f);
            tr.conditions.push_back(ac);
        }
    }
    return tr;
}

// Fills `c` in place and may throw halfway, leaving it partly filled, so the caller has to discard
// it on an exception.
void ParseController(const json& root, AnimatorController& c) {
    if (!root.is_object()) throw std::runtime_error("the controller must be an object");
    // The fallback is the name already in `c`, which TryParse took from the source name, so a file
    // without "name" keeps its file stem.
    c.name = root.value("name", c.name);
    if (auto p = root.find("parameters"); p != root.end()) {
        for (const auto& pj : *p) {
            AnimatorControllerParameter param;
            param.name = pj.at("name").get<std::string>();
            param.nameHash = Animator::StringToHash(param.name);
            const std::string type = pj.value("type", std::string("Float"));
            if (type == "Float") {
                param.type = AnimatorControllerParameterType::Float;
                param.defaultFloat = pj.value("default", 0.0f);
            } else if (type == "Int") {
                param.type = AnimatorControllerParameterType::Int;
                param.defaultInt = pj.value("default", 0);
            } else if (type == "Bool") {
                param.type = AnimatorControllerParameterType::Bool;
                param.defaultBool = pj.value("default", false);
            } else if (type == "Trigger") {
                // A trigger takes no default from the file; a "default" written beside it is
                // ignored.
                param.type = AnimatorControllerParameterType::Trigger;
            } else {
                throw std::runtime_error("parameter '" + param.name + "' has unknown type '" + type + "'");
            }
            // Checked before the push, or the parameter would find itself. Names must be unique
            // because conditions and speed parameters refer to them by name alone.
            if (c.FindParameter(param.name)) throw std::runtime_error("parameter '" + param.name + "' twice");
            c.parameters.push_back(param);
        }
    }
    if (auto cl = root.find("clips"); cl != root.end()) {
        for (auto& [clipName, cj] : cl->items()) c.clips[clipName] = animjson::ParseClip(cj, clipName);
    }
    for (const auto& lj : root.value("layers", json::array())) {
        AnimatorControllerLayer layer;
        // c.layers grows only at the end of each pass, so it is empty just for the first layer. An
        // unnamed first layer becomes "Base Layer" and an unnamed later one "Layer"; the name also
        // starts the full path of each of its states.
        layer.name = lj.value("name", std::string(c.layers.empty() ? "Base Layer" : "Layer"));
        layer.defaultWeight = lj.value("weight", 1.0f);
        const auto& states = lj.at("states");
        // Names first, so transitions may point forward.
        for (const auto& sj : states) {
            AnimatorState st;
            st.name = sj.at("name").get<std::string>();
            if (layer.FindState(st.name) >= 0) throw std::runtime_error("state '" + st.name + "' twice");
            // State "Run" in layer "Base Layer" gets the path "Base Layer.Run". Both spellings are
            // hashed, so that a lookup by hash accepts either.
            st.fullPath = layer.name + "." + st.name;
            st.nameHash = Animator::StringToHash(st.name);
            st.fullPathHash = Animator::StringToHash(st.fullPath);
            st.tag = sj.value("tag", "");
            st.tagHash = Animator::StringToHash(st.tag);
            st.speed = sj.value("speed", 1.0f);
            st.speedParameter = sj.value("speedParameter", "");
            // Caught at load time, which works because the parameters were parsed before the
            // layers.
            if (!st.speedParameter.empty() && !c.FindParameter(st.speedParameter))
                throw std::runtime_error("state '" + st.name + "' uses unknown speed parameter '" +
                                         st.speedParameter + "'");
            // A clip can be an inline object, a name from the controller's own "clips", or a file.
            // Without one, or with null, motion stays null and the state counts as 1 s long and
            // not looping.
            if (auto m = sj.find("clip"); m != sj.end() && !m->is_null()) {
                if (m->is_object()) {
                    st.motion = animjson::ParseClip(*m, st.name);
                } else {
                    const std::string clipName = m->get<std::string>();
                    // The controller's own clips win, even for a name containing a slash. States
                    // naming the same clip share one AnimationClip object.
                    auto found = c.clips.find(clipName);
                    if (found != c.clips.end()) {
                        st.motion = found->second;
                    } else if (clipName.find('/') != std::string::npos) {
                        // A clip file of its own, "Clips/Run" under Animators/.
                        std::string error;
                        st.motion = AnimationClip::Load("Animators/" + clipName, &error);
                        if (!st.motion) throw std::runtime_error(error);
                    } else {
                        throw std::runtime_error("state '" + st.name + "' uses unknown clip '" + clipName +
                                                 "'");
                    }
                }
            }
            for (const auto& bj : sj.value("behaviours", json::array())) {
                StateMachineBehaviourEntry entry;
                entry.type = bj.at("type").get<std::string>();
                // Copied because `bj` is const and "type" has to go. {"type":"Step","volume":2} is
                // stored as type "Step" and the text {"volume":2}, which BehaviourFields can
                // parse.
                json fields = bj;
                fields.erase("type");
                entry.fieldsJson = fields.dump();
                st.behaviours.push_back(std::move(entry));
            }
            layer.states.push_back(std::move(st));
        }
        // With this check the initial defaultState of 0 is a valid index in every parsed layer.
        if (layer.states.empty()) throw std::runtime_error("layer '" + layer.name + "' has no states");
        // The first pass pushed exactly one state per JSON entry, in order, so index i means the
        // same state in both lists.
        for (std::size_t i = 0; i < states.size(); ++i)
            for (const auto& tj : states[i].value("transitions", json::array()))
                layer.states[i].transitions.push_back(ParseTransition(tj, layer, c));
        for (const auto& tj : lj.value("anyState", json::array()))
            layer.anyStateTransitions.push_back(ParseTransition(tj, layer, c));
        // Without this key the first state in the file is the default.
        if (auto d = lj.find("defaultState"); d != lj.end()) {
            layer.defaultState = layer.FindState(d->get<std::string>());
            if (layer.defaultState < 0)
                throw std::runtime_error("unknown default state '" + d->get<std::string>() + "'");
        }
        c.layers.push_back(std::move(layer));
    }
}

} // namespace

// Returns the index of the first state whose short name or full path matches, or -1.
// ParseController relies on the -1 both to refuse duplicates and to detect unknown targets.
int AnimatorControllerLayer::FindState(std::string_view nameOrPath) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == nameOrPath || states[i].fullPath == nameOrPath) return static_cast<int>(i);
    return -1;
}

// Compares with both hashes of each state, so the caller need not say which kind it holds; the
// first state that matches wins.
int AnimatorControllerLayer::FindStateByHash(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// The pointer refers into `parameters` and dangles if that vector grows, so add no parameters
// while one is held. Animator's runtime parameters hold pointers of this type.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

std::shared_ptr<AnimatorController>
AnimatorController::TryParse(std::string_view text, std::string_view sourceName, std::string& error) {
    // Only a fully parsed controller leaves this function; on failure the partly filled one is
    // dropped. `error` is written only on failure.
    auto controller = std::make_shared<AnimatorController>();
    // "Animators/Player.json" gives "Player".
    controller->name = std::filesystem::path(sourceName).stem().string();
    try {
        ParseController(animjson::Parse(text), *controller);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text,
                                                              std::string_view sourceName) {
    std::string error;
    auto controller = TryParse(text, sourceName, error);
    if (controller) return controller;
    Debug::LogError(std::string(sourceName) + ": " + error);
    // Never returns null, so callers can use the result without a check; failure shows as a
    // controller without layers.
    auto empty = std::make_shared<AnimatorController>();
    empty->name = std::filesystem::path(sourceName).stem().string();
    return empty;
}

// Reads any file path directly and bypasses the cache, so each call parses again and returns a
// separate controller.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError(file.string() + ": cannot read the file");
        auto empty = std::make_shared<AnimatorController>();
        empty->name = file.stem().string();
        return empty;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    // Kept per asset root: a graph missing under one root may be there under the next.
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<AnimatorController>> cache;
    std::string rel(path);
    // Brings the accepted spellings to one cache key: "Player", "Animators/Player" and
    // "Animators/Player.json" all become "Animators/Player". The 5 is the length of ".json".
    if (!rel.starts_with("Animators/")) rel = "Animators/" + rel;
    if (rel.ends_with(".json")) rel.resize(rel.size() - 5);
    auto key = std::make_pair(Resources::assetRoot().string(), rel);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<AnimatorController> controller;
    if (!Resources::IsSafePath(rel)) {
        Debug::LogError(rel + ": not a path inside the assets");
        controller = std::make_shared<AnimatorController>();
    } else if (auto text = Resources::LoadText(rel)) {
        controller = Parse(text->text, rel + ".json");
    } else {
        Debug::LogError(rel + ".json: no such controller");
        controller = std::make_shared<AnimatorController>();
        controller->name = std::filesystem::path(rel).filename().string();
    }
    // Failures are cached too, so a missing or broken file is logged once per root and path, and a
    // file added later is not picked up while the entry exists.
    cache.emplace(std::move(key), controller);
    return controller;
}

} // namespace engine
