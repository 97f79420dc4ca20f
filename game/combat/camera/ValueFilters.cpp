/*
 * Turns drag steps into value changes that resist beyond limits, spring back and coast after
 * release. While dragging, the filters record a smoothed velocity, which the spring or the coast
 * then starts from. They return deltas and leave it to the caller to add them to the value, so
 * each should be stepped once per frame. Shake2D is separate and keeps no state.
 */
#include "game/combat/camera/ValueFilters.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"

namespace Grimward {

namespace {

// Slower movement counts as stopped; decay alone would approach zero without reaching it.
constexpr float kVelocityFloor = 0.01f;
constexpr float kVelocityTracking = 10;

// Unscaled time keeps camera drags at normal speed during slow motion or a pause.
float Dt() {
    return Time::unscaledDeltaTime;
}

// Velocity toward the drag's own speed, smoothed over about a tenth of a second.
void TrackVelocity(float& velocity, float delta) {
    const float dt = Dt();
    // A frame without duration has no speed, and dividing by it would spoil the velocity.
    if (dt <= 0) return;
    velocity = Mathf::Lerp(velocity, delta / dt, kVelocityTracking * dt);
}

} // namespace

namespace FilterMath {

// Signed distance past the limit: in a range of -15 to 45, 50 gives 5, -20 gives -5 and 45 gives
// 0.
float OverStretch(float v, float min, float max) {
    if (v < min) return v - min;
    if (v > max) return v - max;
    return 0;
}

// With scale 2, a stretch of 2 halves the step and a stretch of 6 quarters it. The scale must not
// be zero.
float RubberFactor(float overStretch, float scale) {
    return 1.0f / (std::fabs(overStretch / scale) + 1.0f);
}

float SpringStep(float current, float target, float& velocity, float smoothTime, float dt) {
    return Mathf::SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, dt);
}

} // namespace FilterMath

float FloatFilter::FilterValueDelta(float inputValue, float delta, bool dragged) {
    const float o = FilterMath::OverStretch(inputValue, minValue, maxValue);
    const float dt = Dt();
    float result = 0;
    if (dragged) {
        // Beyond a limit, steps back toward the range are damped as well as steps outward.
        if (o != 0) delta *= FilterMath::RubberFactor(o, stretchScale);
        TrackVelocity(m_Velocity, delta);
        result = delta;
    } else if (o != 0) {
        // The spring runs in over-stretch space: from 0 toward -o is the way back to the limit.
        result = FilterMath::SpringStep(0, -o, m_Velocity, elasticity, dt);
    } else {
        // The rate is the share of velocity left after one second, so 0.5 halves it each second at
        // any frame rate.
        m_Velocity *= std::pow(decelerationRate, dt);
        result = m_Velocity * dt;
    }
    if (std::fabs(m_Velocity) < kVelocityFloor) m_Velocity = 0;
    return result;
}

void InertialFloat::UpdateValue(float value) {
    // The first value has no predecessor, so it is stored without giving a velocity.
    if (!m_DraggingStarted)
        m_DraggingStarted = true;
    else
        TrackVelocity(m_Velocity, value - m_prevValue);
    m_prevValue = value;
}

void InertialFloat::UpdateDelta(float delta) {
    TrackVelocity(m_Velocity, delta);
}

float InertialFloat::GetInertia() {
    const float dt = Dt();
    // Each call decays the velocity by a whole frame, so a second call in one frame would shorten
    // the coast.
    float v = m_Velocity * std::pow(m_DecelerationRate, dt);
    if (std::fabs(v) < kVelocityFloor) v = 0;
    m_Velocity = v;
    return v * dt;
}

RubberLimitsFloat::RubberLimitsFloat(float minValue, float maxValue, float stretchScale, float elasticity)
    : m_minValue(minValue), m_maxValue(maxValue), m_stretchScale(stretchScale), m_Elasticity(elasticity) {}

float RubberLimitsFloat::RubberClampDelta(float value, float delta) {
    if (value < m_minValue)
        delta *= FilterMath::RubberFactor(value - m_minValue, m_stretchScale);
    else if (value > m_maxValue)
        delta *= FilterMath::RubberFactor(value - m_maxValue, m_stretchScale);
    // Tracks the damped step, so the spring takes over at the speed the value really had.
    TrackVelocity(m_Velocity, delta);
    return delta;
}

float RubberLimitsFloat::GetSpringedDelta(float value) {
    const float o = FilterMath::OverStretch(value, m_minValue, m_maxValue);
    if (o == 0) return 0;
    return FilterMath::SpringStep(0, -o, m_Velocity, m_Elasticity, Dt());
}

RubberLimitsInertialFloat::RubberLimitsInertialFloat(float minValue, float maxValue, float stretchScale,
                                                     float elasticity)
    : rubberFilter(minValue, maxValue, stretchScale, elasticity) {}

float RubberLimitsInertialFloat::ValueChangingDelta(float input, float delta) {
    const float d = rubberFilter.RubberClampDelta(input, delta);
    // Inertia follows the raw step; the coast is damped later, when PostChangesDelta passes it
    // through the rubber.
    inertialFilter.UpdateDelta(delta);
    return d;
}

float RubberLimitsInertialFloat::PostChangesDelta(float input) {
    const float s = rubberFilter.GetSpringedDelta(input);
    // A negligible spring step means the value is in range or nearly back, so coasting applies.
    if (std::fabs(s) < 0.001f) return rubberFilter.RubberClampDelta(input, inertialFilter.GetInertia());
    // Drops the coast once the spring acts, so it can't push the value out again afterwards.
    inertialFilter.Reset();
    return s;
}

namespace NoiseGen {

Vector2 Shake2D(float amplitude, float frequency, int octaves, float persistance, float lacunarity,
                float burstFrequency, int burstContrast, float time) {
    // Closer to 1 means faster bursts: 0.9 runs time tenfold. Exactly 1 would divide by zero.
    const float tb = time / (1 - burstFrequency);
    // A higher contrast leaves calm between peaks: noise of 0.5 cubed is 0.125.
    const float burst = std::pow(Perlin::Noise01(tb, tb), float(burstContrast));
    float w = 1, f = frequency, sx = 0, sy = 0, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // As above, f must not land on 1 in any octave, including after the lacunarity steps.
        const float c = time / (1 - f) / 10;
        sx += w * (2 * (Perlin::Noise01(c, 0.5f) + 0.0352f) - 1);
        sy += w * (2 * (Perlin::Noise01(0.5f, c) + 0.0345f) - 1);
        total += w;
        w *= persistance;
        f *= lacunarity;
    }
    // Dividing by the summed weights keeps the amplitude comparable for any octave count; at least
    // one octave is needed.
    return {burst * sx / total * amplitude, burst * sy / total * amplitude};
}

} // namespace NoiseGen

} // namespace Grimward
