/*
 * Keeps keyframes in time order and turns a time into a value: the time is wrapped or clamped into
 * the key range, a binary search finds the surrounding pair, and a cubic blends them. Both binary
 * searches rely on that order, so bulk loads go through Sort and single keys through Insert.
 * Tangents come from the caller or from SmoothTangents, which AddKey runs when given only a time
 * and value.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_keys(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    Sort();
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    m_keys = std::move(keys);
    Sort();
}

void AnimationCurve::Sort() {
    // Stable, so keys that share a time keep the order they were given in. Insert refuses such
    // duplicates, but a bulk load can hold them.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so a single key stands for the whole curve.
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
    const float slope = (v1 - v0) / (t1 - t0);
    // With both inner tangents equal to the slope between the keys, the cubic collapses to a
    // straight line.
    return AnimationCurve{Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
    return AnimationCurve{Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{Keyframe(t0, value, 0.0f, 0.0f), Keyframe(t1, value, 0.0f, 0.0f)};
}

namespace {

float WrapTime(float time, float start, float end, WrapMode mode) {
    const float length = end - start;
    switch (mode) {
    case WrapMode::Loop:
        // With keys from 0 to 2, time 2.5 becomes 0.5 under Loop and 1.5 under PingPong.
        return start + Mathf::Repeat(time - start, length);
    case WrapMode::PingPong:
        return start + Mathf::PingPong(time - start, length);
    case WrapMode::Clamp:
        break;
    }
    return Mathf::Clamp(time, start, end);
}

} // namespace

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    if (m_keys.size() == 1 || first.time == last.time) return first.value;
    // Only times strictly outside the keys wrap, so a time exactly on the last key gives that
    // key's value even when looping.
    if (time < first.time) time = WrapTime(time, first.time, last.time, preWrapMode);
    if (time > last.time) time = WrapTime(time, first.time, last.time, postWrapMode);
    if (time <= first.time) return first.value;
    if (time >= last.time) return last.value;

    // Finds the first key later than time. The end checks above ensure that it exists and has a
    // predecessor.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // A key with an infinite tangent steps.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float t = (time - k0.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. Keys (0, 0) and (1,
    // 10) with flat tangents give h01 = 0.15625 at time 0.25, hence 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::Insert(const Keyframe& key) {
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != m_keys.end() && at->time == key.time) return -1;
    const auto index = at - m_keys.begin();
    m_keys.insert(at, key);
    return int(index);
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = Insert(Keyframe(time, value));
    if (index < 0) return -1;
    // The new key changes the slopes its neighbours see, so they are redone too, which overwrites
    // tangents set on them by hand.
    for (int i = std::max(0, index - 1); i <= std::min(length() - 1, index + 1); ++i) SmoothTangents(i);
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return Insert(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    const Keyframe old = m_keys[std::size_t(index)];
    m_keys.erase(m_keys.begin() + index);
    const int at = Insert(key);
    if (at >= 0) return at;
    // Another key owns that time: keep the old key where it was.
    return Insert(old) >= 0 ? index : -1;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    (void)weight;
    if (index < 0 || index >= length()) return;
    Keyframe& k = m_keys[std::size_t(index)];
    float tangent = 0.0f;
    if (index > 0 && index < length() - 1) {
        const Keyframe& p = m_keys[std::size_t(index - 1)];
        const Keyframe& n = m_keys[std::size_t(index + 1)];
        // A product of zero or less means a peak, a valley or a level side, where the tangent
        // stays 0.
        const bool extreme = (k.value - p.value) * (n.value - k.value) <= 0.0f;
        if (!extreme) {
            const float dx1 = k.time - p.time, dx2 = n.time - k.time;
            const float m1 = (k.value - p.value) / dx1, m2 = (n.value - k.value) / dx2;
            // Slope weighted toward the nearer neighbour, clamped so the segments stay monotone.
            tangent = (m1 * dx2 + m2 * dx1) / (dx1 + dx2);
            // Slopes 1 and 10 at equal spacing average to 5.5; three times the smaller slope
            // limits that to 3.
            const float limit = 3.0f * std::min(std::fabs(m1), std::fabs(m2));
            tangent = Mathf::Clamp(tangent, -limit, limit);
        }
    }
    k.inTangent = k.outTangent = tangent;
}

} // namespace engine
