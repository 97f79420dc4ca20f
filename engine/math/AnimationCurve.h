#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

enum class WrapMode { Clamp, Loop, PingPong };

// Piecewise cubic Hermite curve over keys sorted by time. Outside the keys it holds the end values
// (or loops / ping-pongs when the wrap modes say so).
class AnimationCurve {
public:
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Adds a key with smoothed tangents (and re-smooths its neighbours); returns its index or -1
    // when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    // Auto tangents: the slope through the neighbours, flattened at extremes and end keys so the
    // curve never overshoots its keys.
    void SmoothTangents(int index, float weight = 0.0f);

    const std::vector<Keyframe>& keys() const { return m_keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return int(m_keys.size()); }
    const Keyframe& operator[](int index) const { return m_keys[std::size_t(index)]; }

private:
    void Sort();
    int Insert(const Keyframe& key);

    std::vector<Keyframe> m_keys;
};

} // namespace engine
