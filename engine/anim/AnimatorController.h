#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class StateMachineBehaviour;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// Which transitions may cut a running transition short.
enum class TransitionInterruptionSource { None, Source, Destination, SourceThenDestination };

struct AnimatorStateTransition {
    std::string name;
    int destinationState = -1; // index in the layer's states
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised
    bool hasFixedDuration = true;
    float duration = 0.25f;          // seconds, or normalised source-state time
    float offset = 0.0f;             // normalised start time in the destination
    bool canTransitionToSelf = true; // any-state transitions only
    TransitionInterruptionSource interruptionSource = TransitionInterruptionSource::None;
    std::vector<AnimatorCondition> conditions;
};

// How a behaviour is made for each animator instance, and its field values from the file.
struct StateMachineBehaviourEntry {
    std::string type;
    std::string fieldsJson; // the behaviour's object in the file (fields beside "type")
};

struct AnimatorState {
    std::string name;
    std::string fullPath; // "<layer>.<state>"
    int nameHash = 0;
    int fullPathHash = 0;
    std::string tag;
    int tagHash = 0;
    std::shared_ptr<AnimationClip> motion; // may be null: an empty state of 1 s
    float speed = 1.0f;
    std::string speedParameter; // multiplier, when set
    std::vector<AnimatorStateTransition> transitions;
    std::vector<StateMachineBehaviourEntry> behaviours;

    float length() const { return motion ? motion->length : 1.0f; }
    bool loop() const { return motion && motion->isLooping; }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int FindState(std::string_view nameOrPath) const;
    int FindStateByHash(int hash) const;
};

// A state machine graph, shared by every animator that uses it. Built from JSON:
// {"name", "parameters": [{"name","type","default"}], "clips": {name: clip} (a state's "clip" names one
//  of these, or a clip file "Clips/<name>" under Animators/, or is an inline clip object),
//  "layers": [{"name","defaultState","states": [{"name","clip","speed","speedParameter","tag",
//  "behaviours": [{"type", fields...}], "transitions": [{"to","exitTime","duration","fixedDuration",
//  "offset","interruption","conditions": [{"parameter","mode","threshold"}]}]}],
//  "anyState": [transitions..., with "canTransitionToSelf"]}]}
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips;

    // Parses a controller. On malformed input logs "<source>: <reason>" and returns an empty
    // controller (no layers): the object stands still.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string_view sourceName);
    // Same, with the reason returned instead of logged (null on failure).
    static std::shared_ptr<AnimatorController> TryParse(std::string_view text, std::string_view sourceName,
                                                        std::string& error);
    // Loads "Animators/<name>" (".json" added) from the asset root; cached per path. A missing or
    // broken file logs and yields an empty controller.
    static std::shared_ptr<AnimatorController> Load(std::string_view path);
    static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& file);

    const AnimatorControllerParameter* FindParameter(std::string_view parameterName) const;
};

} // namespace engine
