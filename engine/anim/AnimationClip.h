#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {

// A call made by a clip at a clip time: the named method on the animated object's components, with
// at most one argument.
struct AnimationEvent {
    enum class Argument { None, Bool, Int, Float, String };

    float time = 0.0f; // seconds into the clip
    std::string functionName;
    Argument argument = Argument::None;
    bool boolParameter = false;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

// A clip of a rigid placeholder character: what matters to the game is its length, loop flag, the root
// motion it carries, the float curves it drives and its events.
class AnimationClip {
public:
    std::string name;
    float length = 1.0f; // seconds
    bool isLooping = false;
    // Root motion in the object's local space: velocity in m/s and turn rate in degrees/s about up,
    // each a curve over clip seconds (an empty curve is zero).
    AnimationCurve rootVelocityX, rootVelocityY, rootVelocityZ;
    AnimationCurve rootAngularVelocityY;
    // Curves that drive animator float parameters of the same name.
    std::map<std::string, AnimationCurve, std::less<>> floatCurves;

    const std::vector<AnimationEvent>& events() const { return m_events; }
    // Keeps the events ordered by time; events added at run time fire from the next pass on.
    void AddEvent(const AnimationEvent& event);
    void ClearEvents() { m_events.clear(); }

    bool hasRootMotion() const;
    Vector3 RootVelocity(float clipTime) const;
    float RootAngularVelocity(float clipTime) const;

    // Parses a clip object ({"name", "length", "loop", "rootMotion", "curves", "events"}). On failure
    // returns null and sets `error`.
    static std::shared_ptr<AnimationClip> FromJSON(std::string_view text, std::string* error);
    // Loads a clip file by asset path without extension ("Animators/Clips/Run"); cached per path.
    // Null with `error` set ("<file>: <reason>") when missing or malformed.
    static std::shared_ptr<AnimationClip> Load(std::string_view path, std::string* error);

private:
    std::vector<AnimationEvent> m_events;
};

} // namespace engine
