/*
 * Advances layered state machines once per frame and turns them into parameter values, child
 * transforms, root motion and callbacks. UpdateAll steps the enabled animators; Update takes the
 * layers in order, applies a queued Play, advances the clocks, fires events and starts or ends
 * transitions, then writes curves, rig and root motion. State times are normalised: 2.25 is a
 * quarter into the third pass. BuildRuntime makes the per-instance state and raises
 * m_controllerSerial, which is compared after callbacks to tell whether the layers in hand are
 * still current.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Beyond this a speed is a fault (a corrupt file, an overflow), not an animation: it reads as 0.
constexpr float kMaxSpeed = 1000.0f;
// Events of at most this many passes fire in one update; a longer step skips the older ones.
constexpr int kMaxEventLoops = 2;

std::vector<Animator*>& Enabled() {
    static std::vector<Animator*> animators;
    return animators;
}

// The result is in [0, 1) for negative times as well: Frac(-0.25) is 0.75, so a looping state
// played backwards wraps correctly.
float Frac(float t) {
    return t - std::floor(t);
}

// Seconds into the clip for a normalised state time.
float ClipTime(const AnimatorState& state, float normalized) {
    const float len = state.length();
    // At 2.25 a looping state of 2 s reads its clip at 0.5 s. A one-pass state at 1.5 stays on its
    // last moment, 2 s.
    if (state.loop()) return Frac(normalized) * len;
    return std::clamp(normalized, 0.0f, 1.0f) * len;
}

} // namespace

// Accepts either the full path or the short name, since both are hashed in the same way.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

bool AnimatorTransitionInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == nameHash;
}

// The id is the checksum's bit pattern as a signed int, so many ids are negative: "123456789"
// gives 0xCBF43926, which is -873187034. Ids from other code match only if they use this same
// form.
int Animator::StringToHash(std::string_view name) {
    // CRC-32 (IEEE), as state and parameter ids.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

Animator::Animator() = default;

Animator::~Animator() {
    // The list holds raw pointers, so a destroyed animator must leave it before UpdateAll takes
    // its next snapshot.
    std::erase(Enabled(), this);
}

void Animator::Awake() {
    // A controller assigned before Awake has already built its layers, and building again would
    // throw away its states.
    if (m_controller && m_layers.empty()) BuildRuntime(false);
}

void Animator::OnEnable() {
    // The frame loop drops its hooks when it shuts down; re-adding keeps exactly one.
    static StageHookId hook = 0;
    if (hook) Application::RemoveStageHook(hook);
    hook = Application::AddStageHook(Stage::Animators, &Animator::UpdateAll);
    // Being listed twice would advance the animator twice per frame.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Animator::OnDisable() {
    std::erase(Enabled(), this);
    ++m_controllerSerial; // an update that disabled or destroyed its animator stops where it is
    // Without the keep flag, disabling puts parameters back to their defaults, forgets the current
    // states and returns the moved children to their bind pose.
    if (!keepAnimatorStateOnDisable && m_controller) BuildRuntime(false);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    if (controller == m_controller) return;
    // The old controller must be retired before BuildRuntime, which still reads parameter names
    // and types through pointers into it. Keeping it until the next Update also covers a swap made
    // from one of its own callbacks.
    m_retiredController = std::move(m_controller);
    m_controller = std::move(controller);
    BuildRuntime(true);
}

void Animator::Rebind() {
    BuildRuntime(false);
}

// Rebuilds parameters and layers from the controller. With keepParameters, used for a controller
// swap, values carry over where name and type both match, and the rig is left for BindRig to
// reconcile. Without it, values return to defaults and the bind pose is restored.
void Animator::BuildRuntime(bool keepParameters) {
    // Raised first, so code further up the stack that is inside a callback stops before it uses a
    // layer moved away below.
    ++m_controllerSerial;
    if (!keepParameters) RestoreBindPose();
    m_rigBound = false;
    std::vector<Param> old = std::move(m_params);
    m_params.clear();
    // The old layers are moved aside, not destroyed, because the rebuild may have been called by a
    // state behaviour that one of them owns.
    for (auto& l : m_layers) m_retiredLayers.push_back(std::move(l));
    m_layers.clear();
    m_deltaPosition = Vector3::zero;
    m_deltaRotation = Quaternion::identity;
    m_velocity = Vector3::zero;
    if (!m_controller) return;
    for (const auto& def : m_controller->parameters) {
        Param p;
        p.def = &def;
        p.f = def.defaultFloat;
        p.i = def.defaultInt;
        p.b = def.defaultBool;
        if (keepParameters) {
            for (const auto& o : old) {
                if (o.def && o.def->name == def.name && o.def->type == def.type) {
                    p.f = o.f, p.i = o.i, p.b = o.b;
                    break;
                }
            }
        }
        m_params.push_back(p);
    }
    for (const auto& layerDef : m_controller->layers) {
        Layer layer;
        // The base layer has full weight whatever its definition says; SetLayerWeight leaves layer
        // 0 alone for the same reason.
        layer.weight = m_layers.empty() ? 1.0f : layerDef.defaultWeight;
        layer.behaviours.resize(layerDef.states.size());
        for (std::size_t s = 0; s < layerDef.states.size(); ++s) {
            for (const auto& entry : layerDef.states[s].behaviours) {
                auto behaviour = StateMachineBehaviour::Create(entry.type);
                // A behaviour type that Create does not provide is skipped, and the state works
                // without it.
                if (!behaviour) continue;
                behaviour->LoadFields(BehaviourFields(entry.fieldsJson));
                layer.behaviours[s].push_back(std::move(behaviour));
            }
        }
        m_layers.push_back(std::move(layer));
    }
    for (auto& p : m_params)
        for (const auto& layerDef : m_controller->layers)
            for (const auto& st : layerDef.states)
                if (st.motion && st.motion->floatCurves.count(p.def->name)) p.curveDriven = true;
}

// ---- parameters ----

void Animator::ReportMissing(std::string_view name) const {
    // The set remembers what was reported, so a name looked up every frame warns once per
    // animator.
    if (m_reported.emplace(name).second)
        Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                          "': parameter '" + std::string(name) + "' does not exist.");
}

Animator::Param* Animator::FindParam(std::string_view name, bool log) const {
    for (auto& p : m_params)
        if (p.def->name == name) return &p;
    if (log) ReportMissing(name);
    return nullptr;
}

// The lookup by id mirrors the one by name; a miss can only be reported as "#" and the number.
Animator::Param* Animator::FindParam(int hash, bool log) const {
    for (auto& p : m_params)
        if (p.def->nameHash == hash) return &p;
    if (log) ReportMissing(std::string("#").append(std::to_string(hash)));
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, true)) p->f = value;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Param* p = FindParam(name, true);
    if (!p) return;
    if (dampTime <= 0.0f) {
        p->f = value;
        return;
    }
    // Moves a fraction of the remaining distance. From 0 toward 10 with dampTime 0.5 and deltaTime
    // 0.1 the first call gives 2 and the second 3.6. The cap at 1 stops a long frame from
    // overshooting the target.
    p->f += (value - p->f) * std::min(1.0f, deltaTime / dampTime);
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, true);
    return p ? p->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, true)) p->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, true);
    return p ? p->i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, true)) p->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, true);
    return p && p->b;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger shares the bool's storage. It stays set until a transition that names it starts or
    // ResetTrigger clears it.
    if (Param* p = FindParam(name, true)) p->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, true)) p->b = false;
}

void Animator::SetFloat(int id, float value) {
    if (Param* p = FindParam(id, true)) p->f = value;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id, true);
    return p ? p->f : 0.0f;
}
void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id, true)) p->b = value;
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id, true);
    return p && p->b;
}
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, true)) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, true)) p->b = false;
}

bool Animator::HasParameter(std::string_view name) const {
    return FindParam(name, false) != nullptr;
}

bool Animator::IsParameterControlledByCurve(std::string_view name) const {
    const Param* p = FindParam(name, false);
    return p && p->curveDriven;
}

// ---- layers and queries ----

std::string Animator::GetLayerName(int layer) const {
    if (!m_controller || layer < 0 || layer >= static_cast<int>(m_controller->layers.size())) return {};
    return m_controller->layers[layer].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!m_controller) return -1;
    for (std::size_t i = 0; i < m_controller->layers.size(); ++i)
        if (m_controller->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? m_layers[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < layerCount()) m_layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::StateSpeed(const AnimatorState& state) const {
    float multiplier = 1.0f;
    // A missing speed parameter counts as a multiplier of 1. With state speed 2 and a parameter
    // value of 1.5 the result is 3.
    if (!state.speedParameter.empty())
        if (const Param* p = FindParam(state.speedParameter, false)) multiplier = p->f;
    return SaneSpeed(state.speed * multiplier, state.name);
}

float Animator::SaneSpeed(float value, std::string_view what) const {
    // Infinity and NaN must stop here: added once to a state's time they would stay in it on later
    // steps. The warning is given once per named source.
    if (std::isfinite(value) && std::abs(value) <= kMaxSpeed) return value;
    if (m_reported.emplace("speed:" + std::string(what)).second)
        Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                          "': speed " + std::to_string(value) + " of '" + std::string(what) +
                          "' is not a playable speed; read as 0.");
    return 0.0f;
}

AnimatorStateInfo Animator::MakeInfo(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!m_controller || layer < 0 || layer >= layerCount() || state < 0) return info;
    const AnimatorState& st = m_controller->layers[layer].states[state];
    info.fullPathHash = st.fullPathHash;
    info.shortNameHash = st.nameHash;
    info.tagHash = st.tagHash;
    info.normalizedTime = time;
    info.length = st.length();
    info.speed = st.speed;
    // Divides the state's own speed back out, leaving the parameter's part: 3 / 2 = 1.5. A state
    // speed of 0 uses 1 as divisor and yields 0.
    info.speedMultiplier =
        st.speedParameter.empty() ? 1.0f : StateSpeed(st) / (st.speed != 0 ? st.speed : 1.0f);
    info.loop = st.loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = m_layers[layer];
    // Before the first update has entered a state, the default state at time 0 is reported, which
    // is where the layer starts unless a Play is queued.
    const int state = l.current >= 0 ? l.current : m_controller->layers[layer].defaultState;
    return MakeInfo(layer, state, l.current >= 0 ? l.currentTime : 0.0f);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || m_layers[layer].next < 0) return {};
    return MakeInfo(layer, m_layers[layer].next, m_layers[layer].nextTime);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (!IsInTransition(layer)) return info;
    const Layer& l = m_layers[layer];
    // A blend 0.1 s into a 0.25 s transition reports 0.4. A zero duration reports as complete,
    // which also avoids the division.
    info.normalizedTime =
        l.transitionDuration > 0 ? std::min(1.0f, l.transitionElapsed / l.transitionDuration) : 1.0f;
    info.duration = l.transition->duration;
    info.hasFixedDuration = l.transition->hasFixedDuration;
    info.anyState = l.transitionFromAnyState;
    info.nameHash = StringToHash(l.transition->name);
    info.fullPathHash = info.nameHash;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && m_layers[layer].next >= 0;
}

bool Animator::HasState(int layer, int stateHash) const {
    if (!m_controller || layer < 0 || layer >= layerCount()) return false;
    return m_controller->layers[layer].FindStateByHash(stateHash) >= 0;
}

bool Animator::HasState(std::string_view stateName) const {
    if (!m_controller) return false;
    for (const auto& l : m_controller->layers)
        if (l.FindState(stateName) >= 0) return true;
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!m_controller) return;
    for (int i = 0; i < layerCount(); ++i) {
        // A negative layer searches the layers in order, and the first that has the state takes
        // the request.
        if (layer >= 0 && i != layer) continue;
        const int s = m_controller->layers[i].FindStateByHash(stateHash);
        if (s < 0) continue;
        // The request is only queued; ApplyPending carries it out when Update next reaches the
        // layer. A callback can therefore call Play without changing the layer under the running
        // step. A later request on the same layer replaces this one. The crossFade of -1 marks a
        // plain cut.
        m_layers[i].pending = {s, std::max(0.0f, normalizedTime), -1.0f, true};
        return;
    }
    Debug::LogWarning("Animator.Play: state not found (hash " + std::to_string(stateHash) + ")");
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTime) {
    Play(stateName, layer, normalizedTime);
    // Finds the request Play has just queued by its negative crossFade and gives it a duration,
    // here as a fraction of the source state's playing time. If Play found no state, it queued
    // nothing.
    for (auto& l : m_layers)
        if (l.pending.state >= 0 && l.pending.crossFade < 0)
            l.pending.crossFade = normalizedDuration, l.pending.fixed = false;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float normalizedTime) {
    Play(stateName, layer, normalizedTime);
    for (auto& l : m_layers)
        if (l.pending.state >= 0 && l.pending.crossFade < 0)
            l.pending.crossFade = seconds, l.pending.fixed = true;
}

// ---- evaluation ----

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // The conditions are joined by "and", and an empty list holds. A condition on a parameter the
    // controller lacks fails, so its transition is not taken.
    for (const auto& c : t.conditions) {
        const Param* p = FindParam(c.parameter, false);
        if (!p) return false;
        const bool isInt = p->def->type == AnimatorControllerParameterType::Int;
        // An Int is compared as a float for Greater and Less, so a threshold of 2.5 lets 3 pass
        // and holds back 2.
        const float v = isInt ? static_cast<float>(p->i) : p->f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = p->b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !p->b;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = v < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // An Int is matched against the truncated threshold, so 2.7 matches 2. Other types
            // compare the float exactly.
            ok = isInt ? p->i == static_cast<int>(c.threshold) : v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = isInt ? p->i != static_cast<int>(c.threshold) : v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    // Clears the triggers named by the transition being started, so one SetTrigger starts one
    // transition. Parameters are shared by the layers: a trigger used up on a lower layer is gone
    // when the next layer is evaluated.
    for (const auto& c : t.conditions)
        if (Param* p = FindParam(c.parameter, false);
            p && p->def->type == AnimatorControllerParameterType::Trigger)
            p->b = false;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, float before, float after) const {
    if (!t.hasExitTime) return true;
    // From 1 on, the exit point counts passes since entry and does not recur: 2.5 holds from the
    // middle of the third pass onward, so conditions met later can still start the transition.
    if (t.exitTime >= 1.0f) return after >= t.exitTime;
    // Below one pass the exit point recurs every loop: fire when this step crossed one.
    return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
}

// Picks the transition to start, with any-state transitions ahead of the state's own and list
// order as priority. Before and after are the current state's times around this step. Origin tells
// StartTransition which side of a running blend was left.
const AnimatorStateTransition* Animator::PickTransition(int layer, float before, float after,
                                                        Origin& origin) {
    const Layer& l = m_layers[layer];
    const AnimatorControllerLayer& def = m_controller->layers[layer];
    const bool inTransition = l.next >= 0;
    TransitionInterruptionSource source = TransitionInterruptionSource::None;
    if (inTransition) {
        source = l.transition->interruptionSource;
        // A transition that allows no interruption blocks any-state transitions as well.
        if (source == TransitionInterruptionSource::None) return nullptr;
    }
    for (const auto& t : def.anyStateTransitions) {
        const int target = inTransition ? l.next : l.current;
        // During a blend the state being entered counts as the target, so an any-state transition
        // whose condition stays true does not restart its own blend. Outside a blend,
        // canTransitionToSelf decides.
        if (t.destinationState == target && (!t.canTransitionToSelf || inTransition)) continue;
        // With neither condition nor exit time the transition would fire on sight, so it is
        // treated as not startable.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        if (ConditionsHold(t) && ExitTimeReached(t, before, after)) {
            origin = Origin::AnyState;
            return &t;
        }
    }
    auto scan = [&](int state, float b, float a) -> const AnimatorStateTransition* {
        for (const auto& t : def.states[state].transitions) {
            if (t.conditions.empty() && !t.hasExitTime) continue;
            if (ConditionsHold(t) && ExitTimeReached(t, b, a)) return &t;
        }
        return nullptr;
    };
    origin = Origin::Current;
    if (!inTransition) return scan(l.current, before, after);
    const AnimatorStateTransition* found = nullptr;
    if (source == TransitionInterruptionSource::Source ||
        source == TransitionInterruptionSource::SourceThenDestination)
        found = scan(l.current, before, after);
    if (!found && (source == TransitionInterruptionSource::Destination ||
                   source == TransitionInterruptionSource::SourceThenDestination)) {
        // The destination runs on its own clock, so its exit times are tested against the step
        // that clock made, not the source's.
        found = scan(l.next, m_nextBefore[layer], l.nextTime);
        origin = Origin::Next;
    }
    return found;
}

// Starts a blend from the current state to the destination and calls the destination's enter
// callbacks. The source keeps running until FinishTransition. The transition must outlive the
// blend because the layer keeps a pointer to it.
void Animator::StartTransition(int layer, const AnimatorStateTransition& t, Origin origin) {
    // Triggers are cleared before callbacks run, so a trigger set by an exit or enter callback is
    // kept for a later transition.
    ConsumeTriggers(t);
    const std::uint64_t serial = m_controllerSerial;
    Layer& l = m_layers[layer];
    if (l.next >= 0) {
        // Interrupted: a transition out of the source drops the destination; any other makes the
        // destination the new source.
        if (origin == Origin::Current) {
            const int dropped = l.next;
            // The layer is updated before the exit callback, so a query made inside it no longer
            // reports the dropped state.
            l.next = -1;
            CallExit(layer, dropped, l.nextTime);
        } else {
            const int old = l.current;
            l.current = l.next;
            l.currentTime = l.nextTime;
            l.next = -1;
            CallExit(layer, old, 0.0f);
        }
        if (serial != m_controllerSerial) return;
    }
    const AnimatorState& src = m_controller->layers[layer].states[l.current];
    l.transition = &t;
    l.transitionFromAnyState = origin == Origin::AnyState;
    l.transitionElapsed = 0.0f;
    // The floor keeps a paused source from causing a division by zero; its blend becomes very long
    // instead.
    const float srcSpeed = std::max(1e-4f, std::abs(StateSpeed(src) * speed));
    // A fixed duration is in seconds, any other is a fraction of the source's playing time. With a
    // 2 s source at state speed 0.5 and animator speed 1, a duration of 0.25 becomes 0.25 * 2 /
    // 0.5 = 1 s.
    l.transitionDuration = t.hasFixedDuration ? t.duration : t.duration * src.length() / srcSpeed;
    l.next = t.destinationState;
    l.nextTime = t.offset;
    m_nextBefore[layer] = t.offset;
    CallEnter(layer, l.next, l.nextTime);
    if (serial != m_controllerSerial) return;
    // A zero duration completes at once, so the old state's exit follows the new state's enter
    // within this call.
    if (m_layers[layer].next >= 0 && m_layers[layer].transitionDuration <= 0.0f) FinishTransition(layer);
}

// Makes the destination current and then calls the old state's exit callbacks. They come last, so
// a query made inside them sees the new state and no transition.
void Animator::FinishTransition(int layer) {
    Layer& l = m_layers[layer];
    const int old = l.current;
    const float oldTime = l.currentTime;
    l.current = l.next;
    l.currentTime = l.nextTime;
    l.next = -1;
    l.transition = nullptr;
    CallExit(layer, old, oldTime);
}

// Calls both forms of the enter callback on the state's behaviours in order. The serial is checked
// after each call because a callback may swap the controller, which moves the list away; the rest
// of the old list is then skipped.
void Animator::CallEnter(int layer, int state, float time) {
    const AnimatorStateInfo info = MakeInfo(layer, state, time);
    const std::uint64_t serial = m_controllerSerial;
    auto& list = m_layers[layer].behaviours[state];
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->OnStateEnter(*this, info, layer);
        if (serial != m_controllerSerial) return;
        list[i]->OnStateEnter(*this, info, layer, AnimatorControllerPlayable{this});
        if (serial != m_controllerSerial) return;
    }
}

void Animator::CallUpdate(int layer, int state, float time) {
    const AnimatorStateInfo info = MakeInfo(layer, state, time);
    const std::uint64_t serial = m_controllerSerial;
    auto& list = m_layers[layer].behaviours[state];
    // The same guard as in CallEnter: once the serial differs, list refers to a layer that has
    // been replaced.
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->OnStateUpdate(*this, info, layer);
        if (serial != m_controllerSerial) return;
        list[i]->OnStateUpdate(*this, info, layer, AnimatorControllerPlayable{this});
        if (serial != m_controllerSerial) return;
    }
}

void Animator::CallExit(int layer, int state, float time) {
    const AnimatorStateInfo info = MakeInfo(layer, state, time);
    const std::uint64_t serial = m_controllerSerial;
    // The caller has already changed the layer's states, so the state being left is passed in
    // rather than read from the layer.
    auto& list = m_layers[layer].behaviours[state];
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->OnStateExit(*this, info, layer);
        if (serial != m_controllerSerial) return;
        list[i]->OnStateExit(*this, info, layer, AnimatorControllerPlayable{this});
        if (serial != m_controllerSerial) return;
    }
}

// Cuts straight to a state without a blend. It calls no exit, so a caller leaving another state
// must do that first.
void Animator::EnterState(int layer, int state, float time) {
    Layer& l = m_layers[layer];
    l.current = state;
    l.currentTime = time;
    l.next = -1;
    l.transition = nullptr;
    CallEnter(layer, state, time);
}

void Animator::ApplyPending(int layer) {
    Layer& l = m_layers[layer];
    if (l.pending.state < 0) return;
    const PendingPlay play = l.pending;
    // The request is taken out before callbacks run, so a Play made inside one of them is queued
    // anew and not overwritten.
    l.pending = {};
    const std::uint64_t serial = m_controllerSerial;
    // The first request replaces the default state. There is nothing to blend from and nothing to
    // exit, so a cross-fade enters directly too.
    if (!l.entered) {
        l.entered = true;
        l.current = play.state;
        l.currentTime = play.normalizedTime;
        CallEnter(layer, play.state, play.normalizedTime);
        return;
    }
    if (play.crossFade >= 0.0f) {
        // A cross-fade has no transition in the controller, so one is built inside the layer,
        // where it stays alive while the blend points at it. Having no conditions, it consumes no
        // triggers.
        l.ownTransition = {};
        l.ownTransition.destinationState = play.state;
        l.ownTransition.duration = play.crossFade;
        l.ownTransition.hasFixedDuration = play.fixed;
        l.ownTransition.offset = play.normalizedTime;
        // A running blend is completed first, so the fade starts from its destination and
        // StartTransition does not treat it as an interruption.
        if (l.next >= 0) FinishTransition(layer);
        if (serial != m_controllerSerial) return;
        StartTransition(layer, m_layers[layer].ownTransition, Origin::AnyState);
        return;
    }
    // A cut during a blend leaves two states: the destination exits first, then the source, and
    // after that the new state is entered.
    if (l.next >= 0) {
        const int next = l.next;
        const float nextTime = l.nextTime;
        l.next = -1;
        l.transition = nullptr;
        CallExit(layer, next, nextTime);
        if (serial != m_controllerSerial) return;
    }
    CallExit(layer, m_layers[layer].current, m_layers[layer].currentTime);
    if (serial != m_controllerSerial) return;
    EnterState(layer, play.state, play.normalizedTime);
}

void Animator::FireEvents(const AnimatorState& state, float before, float after) {
    // Events fire on forward steps only. A step with no movement or a backward one fires nothing.
    if (!state.motion || state.motion->events().empty() || after <= before) return;
    const AnimationClip& clip = *state.motion;
    // Copy: a receiver may add events to the clip.
    const std::vector<AnimationEvent> events = clip.events();
    // Weak: a receiver may destroy another (or itself); the dead read null and are skipped.
    std::vector<Ref<Behaviour>> receivers;
    if (gameObject())
        for (Behaviour* b : gameObject()->GetComponents<Behaviour>()) receivers.emplace_back(b);
    const std::uint64_t serial = m_controllerSerial;
    const float len = clip.length;
    auto loopOf = [](float t) {
        // The clamp keeps the conversion within the range of int, since converting a larger float
        // is undefined.
        return static_cast<int>(std::clamp(std::floor(static_cast<double>(t)), -1e9, 1e9));
    };
    const int lastLoop = state.loop() ? loopOf(after) : 0;
    // For a looping state a step from 0.5 to 5.5 covers passes 0 to 5, and just passes 4 and 5 are
    // visited. A one-pass state has pass 0 alone; once before reaches 1, firstLoop exceeds
    // lastLoop and nothing more fires.
    const int firstLoop = std::max(loopOf(before), lastLoop - (kMaxEventLoops - 1));
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const auto& e : events) {
            // Puts the event on the state's time scale. In a 2 s clip an event at 0.5 s lies at
            // 1.25 in pass 1, so a step from 1.2 to 1.3 fires it.
            const float at = static_cast<float>(loop) + e.time / len;
            // [before, after): an event at 0 fires on entry; a one-pass clip's event at its end fires
            // when the pass ends.
            const bool inside = at >= before && (at < after || (!state.loop() && at <= after));
            if (!inside) continue;
            if (!AnimationEvents::Dispatch(receivers, e)) {
                // A clip event that nobody receives is logged once per method name, not on each
                // pass.
                if (m_reported.emplace("event:" + e.functionName).second)
                    Debug::LogError("AnimationEvent '" + e.functionName + "' on '" + clip.name +
                                    "' has no receiver on '" + (gameObject() ? gameObject()->name : "") +
                                    "'");
            }
            if (serial != m_controllerSerial) return;
        }
    }
}

void Animator::ApplyCurves() {
    for (auto& p : m_params) {
        if (!p.curveDriven || p.def->type != AnimatorControllerParameterType::Float) continue;
        float value = 0.0f, weight = 0.0f;
        float total = 0.0f;
        for (int li = 0; li < layerCount(); ++li) {
            const Layer& l = m_layers[li];
            const auto& states = m_controller->layers[li].states;
            auto sample = [&](int s, float t, float w) {
                if (s < 0 || w <= 0.0f) return;
                const AnimatorState& st = states[s];
                if (!st.motion) return;
                auto it = st.motion->floatCurves.find(p.def->name);
                if (it == st.motion->floatCurves.end()) return;
                // Values are gathered with their blend weights and divided by the weights that
                // contributed. If the source's curve reads 2 at weight 0.75 and the destination
                // has no such curve, the result is 1.5 / 0.75 = 2, not a value faded toward 0.
                value += it->second.Evaluate(ClipTime(st, t)) * w;
                weight += w;
            };
            const float blend =
                l.next >= 0
                    ? (l.transitionDuration > 0 ? std::min(1.0f, l.transitionElapsed / l.transitionDuration)
                                                : 1.0f)
                    : 0.0f;
            sample(l.current, l.currentTime, 1.0f - blend);
            sample(l.next, l.nextTime, blend);
            total += 1.0f;
        }
        // When no playing state has the curve, the parameter keeps its last value.
        if (weight > 0.0f) p.f = value / weight;
        (void)total;
    }
}

void Animator::ComputeRootMotion(float dt) {
    m_deltaPosition = Vector3::zero;
    m_deltaRotation = Quaternion::identity;
    m_velocity = Vector3::zero;
    // Root motion comes from the base layer alone, and a paused or backward step yields none.
    if (m_layers.empty() || dt <= 0.0f) return;
    const Layer& l = m_layers[0];
    const auto& states = m_controller->layers[0].states;
    Vector3 vel;
    float yaw = 0.0f;
    auto sample = [&](int s, float t, float w) {
        if (s < 0 || w <= 0.0f) return;
        const AnimatorState& st = states[s];
        if (!st.motion || !st.motion->hasRootMotion()) return;
        if (!st.loop() && t >= 1.0f) return; // the clip has ended
        const float sp = StateSpeed(st);
        // Weights are not divided out here, so a state without root motion counts as standing
        // still. A 4 m/s run blended 0.25 of the way into such a state moves at 3 m/s. The state's
        // speed is applied here; the animator's is already in dt.
        vel += st.motion->RootVelocity(ClipTime(st, t)) * (sp * w);
        yaw += st.motion->RootAngularVelocity(ClipTime(st, t)) * (sp * w);
    };
    const float blend =
        l.next >= 0
            ? (l.transitionDuration > 0 ? std::min(1.0f, l.transitionElapsed / l.transitionDuration) : 1.0f)
            : 0.0f;
    sample(l.current, l.currentTime, 1.0f - blend);
    sample(l.next, l.nextTime, blend);
    const Quaternion rot = transform() ? transform()->rotation() : Quaternion::identity;
    // Clip velocity is local to the object, so the object's rotation turns it into world space.
    // The yaw step stays local and is multiplied on the right when it is applied.
    m_velocity = rot * vel;
    m_deltaPosition = m_velocity * dt;
    m_deltaRotation = Quaternion::AngleAxis(yaw * dt, Vector3::up);
}

void Animator::RestoreChild(const RigChild& child) {
    Transform* t = child.transform.get();
    if (!t) return;
    // The octal masks group the nine channel bits by three: 0007 is position, 0070 rotation and
    // 0700 scale. Groups that no curve drives are left as they are. The rotation is restored from
    // its quaternion, not rebuilt from Euler angles.
    if (child.channels & 0007u) t->SetLocalPosition({child.bind[0], child.bind[1], child.bind[2]});
    if (child.channels & 0070u) t->SetLocalRotation(child.bindRotation);
    if (child.channels & 0700u) t->SetLocalScale({child.bind[6], child.bind[7], child.bind[8]});
}

void Animator::RestoreBindPose() {
    for (const RigChild& child : m_rig) RestoreChild(child);
    m_rig.clear();
}

// Finds the children the controller's clips move, records their bind pose and builds a curve table
// per state, so ApplyRig needs no path lookups. It runs on the first ApplyRig after a rebuild, so
// the pose is the one the children have then.
void Animator::BindRig() {
    m_rigBound = true;
    m_rigCurves.clear();
    std::vector<RigChild> old = std::move(m_rig);
    m_rig.clear();
    if (!m_controller || !transform()) return;
    auto slotOf = [&](const std::string& path) -> int {
        for (std::size_t i = 0; i < m_rig.size(); ++i)
            if (m_rig[i].path == path) return static_cast<int>(i);
        RigChild child;
        child.path = path;
        // A child bound before a controller swap keeps its original bind pose.
        for (const RigChild& o : old)
            if (o.path == path && o.transform) child = o, child.channels = 0;
        if (!child.transform) {
            child.transform = transform()->Find(path);
            if (Transform* t = child.transform.get()) {
                const Vector3 p = t->localPosition(), e = t->localEulerAngles(), sc = t->localScale();
                const float values[9] = {p.x, p.y, p.z, e.x, e.y, e.z, sc.x, sc.y, sc.z};
                std::copy(std::begin(values), std::end(values), child.bind);
                child.bindRotation = t->localRotation();
            } else if (m_reported.emplace("rig:" + path).second) {
                Debug::LogWarning("Animator on '" + gameObject()->name + "': no child '" + path +
                                  "' for the clips to move.");
            }
        }
        // A child that was not found keeps its slot with a null transform, so table indices stay
        // aligned with m_rig, and ApplyRig skips it.
        m_rig.push_back(std::move(child));
        return static_cast<int>(m_rig.size()) - 1;
    };
    // Slots first (every path of every state), then the per-state tables of the final size.
    for (const auto& layer : m_controller->layers)
        for (const auto& st : layer.states)
            if (st.motion)
                for (const auto& [path, curves] : st.motion->transforms) {
                    RigChild& child = m_rig[slotOf(path)];
                    // Sets one bit per driven axis, gathered over the states of the controller: a
                    // path with only a y rotation curve sets bit 4.
                    for (int k = 0; k < 9; ++k)
                        if (curves.channel(k).length()) child.channels |= 1u << k;
                }
    m_rigCurves.resize(m_controller->layers.size());
    for (std::size_t li = 0; li < m_controller->layers.size(); ++li) {
        const auto& states = m_controller->layers[li].states;
        m_rigCurves[li].assign(states.size(), {});
        for (std::size_t s = 0; s < states.size(); ++s) {
            if (!states[s].motion || states[s].motion->transforms.empty()) continue;
            auto& table = m_rigCurves[li][s];
            table.assign(m_rig.size(), nullptr);
            // The slots exist from the first pass, so slotOf only looks them up here and the table
            // size holds. The pointers lead into the controller's clips, and a swap clears
            // m_rigBound so that they are rebuilt.
            for (const auto& [path, curves] : states[s].motion->transforms) table[slotOf(path)] = &curves;
        }
    }
    // Children the new graph no longer moves go back to their bind pose.
    for (const RigChild& o : old) {
        bool kept = false;
        for (const RigChild& n : m_rig) kept = kept || n.path == o.path;
        if (!kept) RestoreChild(o);
    }
}

void Animator::ApplyRig() {
    if (!m_rigBound) BindRig();
    if (m_rig.empty()) return;
    float value[9];
    for (std::size_t c = 0; c < m_rig.size(); ++c) {
        RigChild& child = m_rig[c];
        Transform* t = child.transform.get();
        if (!t || !child.channels) continue;
        // Starting from the bind pose each frame keeps offsets from piling up and returns an axis
        // that no playing state drives to its bind value.
        std::copy(std::begin(child.bind), std::end(child.bind), value);
        // Each layer pulls what lies below it toward its states' values by state and layer weight; a
        // state that leaves an axis out leaves it where the layers below put it.
        for (int li = 0; li < layerCount(); ++li) {
            const Layer& l = m_layers[li];
            const float layerWeight = li == 0 ? 1.0f : l.weight;
            if (layerWeight <= 0.0f || l.current < 0) continue;
            const auto& states = m_controller->layers[li].states;
            const auto& tables = m_rigCurves[li];
            const float blend =
                l.next >= 0
                    ? (l.transitionDuration > 0 ? std::min(1.0f, l.transitionElapsed / l.transitionDuration)
                                                : 1.0f)
                    : 0.0f;
            float delta[9] = {};
            auto sample = [&](int s, float time, float w) {
                if (s < 0 || w <= 0.0f || tables[s].empty() || !tables[s][c]) return;
                const TransformCurves& curves = *tables[s][c];
                const float clipTime = ClipTime(states[s], time);
                for (int k = 0; k < 9; ++k) {
                    const AnimationCurve& curve = curves.channel(k);
                    // Both sides of a blend measure from the same value, so their order does not
                    // matter. From a bind of 1, a base curve at 3 gives 3; a second layer of
                    // weight 0.5 with its curve at 5 then adds (5 - 3) * 0.5 and gives 4.
                    if (curve.length()) delta[k] += (curve.Evaluate(clipTime) - value[k]) * w;
                }
            };
            sample(l.current, l.currentTime, 1.0f - blend);
            sample(l.next, l.nextTime, blend);
            for (int k = 0; k < 9; ++k) value[k] += delta[k] * layerWeight;
        }
        // A group is written whole when one of its axes is driven, and its other axes get their
        // bind values. Undriven groups stay free for other code to set.
        if (child.channels & 0007u) t->SetLocalPosition({value[0], value[1], value[2]});
        if (child.channels & 0070u) t->SetLocalRotation(Quaternion::Euler(value[3], value[4], value[5]));
        if (child.channels & 0700u) t->SetLocalScale({value[6], value[7], value[8]});
    }
}

// Advances this animator by one step. The references to layers and states taken below hold only
// while m_controllerSerial is unchanged, so each stretch that can run a callback is followed by a
// check that leaves at once.
void Animator::Update(float deltaTime) {
    // Callbacks below may destroy this animator or its object: keep the memory until we are out.
    FreeHold hold;
    // What a swap set aside is released here and not in the swap itself, which may have been
    // called from within those layers.
    m_retiredLayers.clear();
    m_retiredController.reset();
    if (!m_controller || m_layers.empty()) {
        m_deltaPosition = Vector3::zero;
        m_deltaRotation = Quaternion::identity;
        return;
    }
    const float dt = deltaTime * SaneSpeed(speed, "Animator.speed");
    const std::uint64_t serial = m_controllerSerial;
    m_stepBefore.assign(m_layers.size(), 0.0f);
    // StartTransition and PickTransition index this array by layer, so it must be sized before the
    // loop.
    m_nextBefore.resize(m_layers.size(), 0.0f);
    for (int li = 0; li < layerCount(); ++li) {
        ApplyPending(li);
        if (serial != m_controllerSerial) return;
        if (!m_layers[li].entered) {
            m_layers[li].entered = true;
            EnterState(li, m_controller->layers[li].defaultState, 0.0f);
            if (serial != m_controllerSerial) return;
        }
        Layer& l = m_layers[li];
        const auto& states = m_controller->layers[li].states;
        const float before = l.currentTime;
        // Turns seconds into normalised time: 0.1 s at state speed 2 in a state of 0.5 s adds 0.4.
        // The time keeps growing over passes, which exit times and events rely on.
        l.currentTime += dt * StateSpeed(states[l.current]) / states[l.current].length();
        const float after = l.currentTime;
        const int currentState = l.current;
        FireEvents(states[currentState], before, after);
        if (serial != m_controllerSerial) return;
        if (m_layers[li].next >= 0) {
            Layer& lt = m_layers[li];
            m_nextBefore[li] = lt.nextTime;
            lt.nextTime += dt * StateSpeed(states[lt.next]) / states[lt.next].length();
            // The blend moves forward even when playback runs backwards; otherwise it could not
            // end.
            lt.transitionElapsed += std::abs(dt);
            FireEvents(states[lt.next], m_nextBefore[li], lt.nextTime);
            if (serial != m_controllerSerial) return;
            // A blend that is over is finished before transitions are looked for, so the new
            // current state gets its first check on the next update.
            if (m_layers[li].next >= 0 && m_layers[li].transitionElapsed >= m_layers[li].transitionDuration) {
                FinishTransition(li);
                if (serial != m_controllerSerial) return;
            } else {
                Origin origin{};
                if (const auto* t = PickTransition(li, before, after, origin)) {
                    StartTransition(li, *t, origin);
                    if (serial != m_controllerSerial) return;
                }
            }
        } else {
            Origin origin{};
            if (const auto* t = PickTransition(li, before, after, origin)) {
                StartTransition(li, *t, origin);
                if (serial != m_controllerSerial) return;
            }
        }
        const int cur = m_layers[li].current;
        // After a transition started or ended above, this addresses the state that is current now.
        // During a blend the source is updated first, then the destination.
        CallUpdate(li, cur, m_layers[li].currentTime);
        if (serial != m_controllerSerial) return;
        if (m_layers[li].next >= 0) {
            CallUpdate(li, m_layers[li].next, m_layers[li].nextTime);
            if (serial != m_controllerSerial) return;
        }
    }
    // Curves are written once the layers have settled, so conditions see these values on the next
    // update. Root motion comes before the OnAnimatorMove calls, which can then read this step's
    // delta.
    ApplyCurves();
    ApplyRig();
    ComputeRootMotion(dt);
    if (!gameObject()) return;
    std::vector<Ref<Behaviour>> movers;
    // The receivers are held weakly because one OnAnimatorMove may destroy or disable another; the
    // loop tests each again just before its call.
    for (Behaviour* b : gameObject()->GetComponents<Behaviour>())
        if (b != this) movers.emplace_back(b);
    for (const Ref<Behaviour>& ref : movers) {
        Behaviour* b = ref.get();
        if (!b || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
        b->OnAnimatorMove();
        if (serial != m_controllerSerial) return;
    }
    if (applyRootMotion && transform()) {
        Transform* t = transform();
        // The position delta is already in world space and is added. The rotation delta goes on
        // the right, which turns the object about its own up axis.
        t->SetPositionAndRotation(t->position() + m_deltaPosition, t->rotation() * m_deltaRotation);
    }
}

void Animator::UpdateAll() {
    FreeHold hold;
    // Callbacks may enable, disable or destroy animators, which changes the list. The pass walks a
    // weak copy: a destroyed one reads null, and one enabled during the pass gets its first step
    // in the next.
    std::vector<Ref<Animator>> snapshot(Enabled().begin(), Enabled().end());
    for (const auto& ref : snapshot) {
        Animator* a = ref.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime
                                                                    : Time::deltaTime);
    }
}

} // namespace engine
