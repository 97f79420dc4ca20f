/*
 * Holds a clip's curves and time-ordered events, and loads clips from text or from asset files.
 * FromJSON and Load both go through animjson and turn its exceptions into a null result with a
 * reason. Load shares one clip per path, so an event added to a loaded clip is seen by its other
 * users.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"
#include "engine/assets/Resources.h"

#include <filesystem>
#include <map>

namespace engine {

void AnimationClip::AddEvent(const AnimationEvent& event) {
    // The upper bound puts a new event after those with the same time, so simultaneous events keep
    // the order in which they were added.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, event);
}

// The index must lie in 0 to 8 and is not checked; 4, for example, is rotation[1].
const AnimationCurve& TransformCurves::channel(int index) const {
    if (index < 3) return position[index];
    if (index < 6) return rotation[index - 3];
    return scale[index - 6];
}

AnimationCurve& TransformCurves::channel(int index) {
    return const_cast<AnimationCurve&>(static_cast<const TransformCurves*>(this)->channel(index));
}

bool AnimationClip::hasRootMotion() const {
    return rootVelocityX.length() || rootVelocityY.length() || rootVelocityZ.length() ||
           rootAngularVelocityY.length();
}

Vector3 AnimationClip::RootVelocity(float clipTime) const {
    // Axes without keys are not evaluated and count as 0.
    auto eval = [clipTime](const AnimationCurve& c) { return c.length() ? c.Evaluate(clipTime) : 0.0f; };
    return {eval(rootVelocityX), eval(rootVelocityY), eval(rootVelocityZ)};
}

float AnimationClip::RootAngularVelocity(float clipTime) const {
    return rootAngularVelocityY.length() ? rootAngularVelocityY.Evaluate(clipTime) : 0.0f;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJSON(std::string_view text, std::string* error) {
    try {
        auto json = animjson::Parse(text);
        return animjson::ParseClip(json, "");
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path, std::string* error) {
    static std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> cache;
    // Only successes are cached, so a path that failed is tried again on the next call.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string file = std::string(path) + ".json";
    auto text = Resources::IsSafePath(path) ? Resources::LoadText(path) : nullptr;
    if (!text) {
        if (error) *error = file + ": no such clip";
        return nullptr;
    }
    try {
        // A clip without its own name takes the last part of the path: "Animators/Clips/Run"
        // becomes "Run".
        auto clip = animjson::ParseClip(animjson::Parse(text->text),
                                        std::filesystem::path(std::string(path)).filename().string());
        cache.emplace(std::string(path), clip);
        return clip;
    } catch (const std::exception& e) {
        if (error) *error = file + ": " + e.what();
        return nullptr;
    }
}

} // namespace engine
