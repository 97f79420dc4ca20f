/*
 * Implements the scalar helpers that need more than one expression: rounding, angle and range
 * wrapping, easing, damping, powers of two and colour transfer curves. Repeat is the base of the
 * cyclic ones, since PingPong, DeltaAngle and LerpAngle reduce their input with it. The angle
 * versions of moving and damping first restate the target as current plus the shortest turn, then
 * use the plain versions.
 */
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"

namespace engine {

float Mathf::Min(std::initializer_list<float> values) {
    // std::min needs at least one element, so an empty list gives 0 instead.
    return values.size() == 0 ? 0.0f : std::min(values);
}
int Mathf::Min(std::initializer_list<int> values) {
    return values.size() == 0 ? 0 : std::min(values);
}
float Mathf::Max(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : std::max(values);
}
int Mathf::Max(std::initializer_list<int> values) {
    return values.size() == 0 ? 0 : std::max(values);
}

float Mathf::Round(float f) {
    // Half-way cases go to the even neighbour; independent of the FPU rounding mode.
    const float floor = std::floor(f);
    const float diff = f - floor;
    if (diff > 0.5f) return floor + 1.0f;
    if (diff < 0.5f) return floor;
    // A tie: 2.5 has an even floor and gives 2, 3.5 gives 4, and -2.5 has floor -3 and gives -2.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped back: halfway from 350 to 10 is 350 + 20 * 0.5 = 360.
    return a + delta * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Snapping within maxDelta prevents oscillation around the target. A negative maxDelta fails
    // this test and moves away from it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns the target as given, not current + delta, which may differ from it by full turns.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::Gamma(float value, float absmax, float gamma) {
    const bool negative = value < 0.0f;
    const float absval = std::fabs(value);
    if (absval > absmax) return negative ? -absval : absval;
    const float result = std::pow(absval / absmax, gamma) * absmax;
    return negative ? -result : result;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the inputs, about 0.001 near 1000. The tiny floor lets two zeros
    // pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target limits the speed; the target is then moved to match,
    // which is why the real one is kept in originalTo.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // Landing on the target leaves a velocity of 0; the test avoids 0 / 0 when no time has
        // passed.
        currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor keeps negatives in range: -0.5 with length 2 gives 1.5. The clamp absorbs rounding
    // errors.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    if (length == 0.0f) return 0.0f;
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Turns over half a circle go the other way: from 350 to 10 is 20, from 10 to 350 is -20, and
    // exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Subtracting 1 lets exact powers map to themselves. The shifts then fill every lower bit: 5
    // becomes 4, then 7, and 7 + 1 = 8.
    unsigned v = unsigned(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return int(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
    const int next = NextPowerOfTwo(value);
    const int prev = next >> 1;
    if (prev == 0) return next;
    // A tie goes up: 6 is 2 away from both 4 and 8 and gives 8, while 5 gives 4.
    return (value - prev) < (next - value) ? prev : next;
}

float Mathf::GammaToLinearSpace(float value) {
    // The straight segment near black also takes negative values, for which pow with a fractional
    // exponent would return NaN.
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

} // namespace engine
