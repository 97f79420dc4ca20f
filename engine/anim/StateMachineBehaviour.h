#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
struct AnimatorStateInfo;

// The controller handle the engine passes to the second set of state callbacks.
struct AnimatorControllerPlayable {
    Animator* animator = nullptr;
    bool IsValid() const { return animator != nullptr; }
};

// Field values written on a behaviour in the controller file.
class BehaviourFields {
public:
    explicit BehaviourFields(std::string_view json);
    ~BehaviourFields();
    bool Has(std::string_view name) const;
    std::string GetString(std::string_view name, std::string fallback = {}) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    bool GetBool(std::string_view name, bool fallback = false) const;
    std::vector<float> GetFloats(std::string_view name) const;
    std::vector<std::string> GetStrings(std::string_view name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Code attached to an animator state. Each animator gets its own instances. Callbacks:
// OnStateEnter when a transition into the state starts (or the state is entered at once),
// OnStateUpdate every animator update while the state plays (both states during a blend),
// OnStateExit when the blend out of the state ends. Each callback exists in a plain form and in a form
// with the controller handle; the engine calls the plain form first.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex,
                              AnimatorControllerPlayable controller);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex,
                               AnimatorControllerPlayable controller);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex,
                             AnimatorControllerPlayable controller);

    // Values set on the behaviour in the controller file; called once after creation.
    virtual void LoadFields(const BehaviourFields& fields) { (void)fields; }

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    // Makes a behaviour type known to controller files under `typeName`.
    static void Register(std::string typeName, Factory factory);
    template <class T> static void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    // Null (and logged once per name) for a name nobody registered.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);
};

} // namespace engine
