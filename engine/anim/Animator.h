#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    // Integer part counts the loops played, fraction is the position in the clip.
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of one pass
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
    int fullPathHash = 0;
    int nameHash = 0;
    float normalizedTime = 0.0f;
    float duration = 0.0f;
    bool hasFixedDuration = true;
    bool anyState = false;

    bool IsName(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on its object: parameters, layered state machines with blended
// transitions, state behaviours, float curves, root motion and animation events. Runs in the frame's
// animator stage; `Update(dt)` drives it directly (tests, benchmarks).
class Animator : public Behaviour {
public:
    static constexpr int DefaultExecutionOrder = 0;

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Move the object by the clips' root motion. OnAnimatorMove receivers are called either way; a
    // receiver that moves the object itself wants this off.
    bool applyRootMotion = false;
    bool keepAnimatorStateOnDisable = false;

    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return m_controller; }
    // Swaps the graph; parameter values of the same name and type carry over, every layer restarts in
    // its default state (entered on the next update) with fresh behaviours.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // Parameters. A name the controller lacks is logged once per name and ignored (reads give 0).
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;
    bool IsParameterControlledByCurve(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(m_params.size()); }

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;
    bool HasState(std::string_view stateName) const;
    // Jumps to the state on `layer` (or on the first layer that has it when layer is -1) at
    // `normalizedTime` (negative: from 0); takes effect in the next update.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = -1.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = -1.0f);
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTime = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTime = 0.0f);
    // Back to the default states and parameter defaults; the rig's children return to their bind pose
    // and are looked up again (children added since join).
    void Rebind();

    // Root motion of the last update, world space.
    Vector3 deltaPosition() const { return m_deltaPosition; }
    Quaternion deltaRotation() const { return m_deltaRotation; }
    Vector3 velocity() const { return m_velocity; }

    // The first behaviour instance of type T on the current controller, or null.
    template <class T> T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }
    // Every behaviour instance of type T on the current controller (all layers and states).
    template <class T> std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& layer : m_layers)
            for (const auto& state : layer.behaviours)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) found.push_back(t);
        return found;
    }

    // One animator step of `deltaTime` seconds (already scaled; speed is applied here).
    void Update(float deltaTime);
    // Every enabled animator, in creation order: the animator stage.
    static void UpdateAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        const AnimatorControllerParameter* def = nullptr;
        float f = 0.0f;
        int i = 0;
        bool b = false;
        bool curveDriven = false;
    };
    struct PendingPlay {
        int state = -1;
        float normalizedTime = 0.0f;
        float crossFade = -1.0f; // seconds, < 0: jump
        bool fixed = true;
    };
    struct Layer {
        int current = -1;
        float currentTime = 0.0f;
        int next = -1;
        float nextTime = 0.0f;
        const AnimatorStateTransition* transition = nullptr;
        AnimatorStateTransition ownTransition; // for CrossFade requests
        bool transitionFromAnyState = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        float weight = 1.0f;
        bool entered = false; // the default state got its enter
        PendingPlay pending;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours; // per state
    };

    void BuildRuntime(bool keepParameters);
    Param* FindParam(std::string_view name, bool log) const;
    Param* FindParam(int hash, bool log) const;
    void ReportMissing(std::string_view name) const;
    float StateSpeed(const AnimatorState& state) const;
    float SaneSpeed(float value, std::string_view what) const;
    AnimatorStateInfo MakeInfo(int layer, int state, float time) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    bool ExitTimeReached(const AnimatorStateTransition& t, float before, float after) const;
    enum class Origin { Current, Next, AnyState };
    const AnimatorStateTransition* PickTransition(int layer, float before, float after, Origin& origin);
    void StartTransition(int layer, const AnimatorStateTransition& t, Origin origin);
    void FinishTransition(int layer);
    void EnterState(int layer, int state, float time);
    void CallEnter(int layer, int state, float time);
    void CallUpdate(int layer, int state, float time);
    void CallExit(int layer, int state, float time);
    void ApplyPending(int layer);
    void FireEvents(const AnimatorState& state, float before, float after);
    void ApplyCurves();
    void ComputeRootMotion(float dt);
    void BindRig();
    void ApplyRig();
    void RestoreBindPose();

    std::shared_ptr<AnimatorController> m_controller;
    // What a swap replaced, kept until the next update: a behaviour may swap from inside its callback.
    std::vector<Layer> m_retiredLayers;
    std::shared_ptr<AnimatorController> m_retiredController;
    mutable std::vector<Param> m_params;
    std::vector<Layer> m_layers;
    Vector3 m_deltaPosition;
    Quaternion m_deltaRotation = Quaternion::identity;
    Vector3 m_velocity;
    mutable std::set<std::string, std::less<>> m_reported;
    std::vector<float> m_stepBefore; // per layer: the current state's time before this update
    std::vector<float> m_nextBefore;
    bool m_hadFirstUpdate = false;
    std::uint64_t m_controllerSerial = 0; // changes with every swap: callbacks check it

    // A child the clips move, with the local pose it had when first bound.
    struct RigChild {
        std::string path;
        Ref<Transform> transform;
        float bind[9] = {}; // position xyz, Euler xyz, scale xyz
        Quaternion bindRotation = Quaternion::identity;
        unsigned channels = 0; // bit per axis some state animates
    };
    static void RestoreChild(const RigChild& child);
    std::vector<RigChild> m_rig;
    // [layer][state][rig child]: the state's curves for that child, or null.
    std::vector<std::vector<std::vector<const TransformCurves*>>> m_rigCurves;
    bool m_rigBound = false;
};

} // namespace engine
