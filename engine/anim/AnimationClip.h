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

// Local transform curves of one child of the animated object, per axis over clip seconds. An empty
// curve leaves that axis at the bind pose. Rotation is local Euler degrees (applied z, x, y).
struct TransformCurves {
    AnimationCurve position[3];
    AnimationCurve rotation[3];
    AnimationCurve scale[3];

    const AnimationCurve& channel(int index) const; // 0-2 position, 3-5 rotation, 6-8 scale
    AnimationCurve& channel(int index);
};

// A clip of a rigid placeholder character: its length, loop flag, the root motion it carries, the
// float curves it drives, the child transforms it moves (the parts of a rig) and its events.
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
    // Curves of child transforms by path relative to the animated object ("Body/Head").
    std::map<std::string, TransformCurves, std::less<>> transforms;

    const std::vector<AnimationEvent>& events() const { return m_events; }
    // Keeps the events ordered by time; events added at run time fire from the next pass on.
    void AddEvent(const AnimationEvent& event);
    void ClearEvents() { m_events.clear(); }

    bool hasRootMotion() const;
    Vector3 RootVelocity(float clipTime) const;
    float RootAngularVelocity(float clipTime) const;

    // Parses a clip object ({"name", "length", "loop", "rootMotion", "curves", "transforms", "events"}). On
    // failure returns null and sets `error`.
    static std::shared_ptr<AnimationClip> FromJSON(std::string_view text, std::string* error);
    // Loads a clip file by asset path without extension ("Animators/Clips/Run"); cached per path.
    // Null with `error` set ("<file>: <reason>") when missing or malformed.
    static std::shared_ptr<AnimationClip> Load(std::string_view path, std::string* error);

private:
    std::vector<AnimationEvent> m_events;
};

} // namespace engine
