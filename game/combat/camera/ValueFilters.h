#pragma once
#include <limits>

#include "engine/math/Vector2.h"
#include "game/Prelude.h"

namespace Grimward {

// One axis of a finger drag turned into the step applied to a camera value. Every step uses the
// unscaled frame time, so touch cameras keep their feel while the game is paused.
namespace FilterMath {
// How far v lies outside [min, max]: negative below, positive above, 0 inside.
float OverStretch(float v, float min, float max);
// A drag step taken at over-stretch o is multiplied by this: 1/2 at o == scale.
float RubberFactor(float overStretch, float scale);
// One critically damped spring step from `current` toward `target`; velocity carried between calls.
float SpringStep(float current, float target, float& velocity, float smoothTime, float dt);
} // namespace FilterMath

// Rubber band past the limits while dragging; after release it springs back or coasts.
class FloatFilter {
public:
    float decelerationRate = 0.135f;
    float stretchScale = 0.1f;
    float elasticity = 0.1f;
    float minValue = -std::numeric_limits<float>::infinity();
    float maxValue = std::numeric_limits<float>::infinity();

    // inputValue is the value before this frame's step; returns the step to apply.
    float FilterValueDelta(float inputValue, float delta, bool dragged);
    void Reset() { m_Velocity = 0; }
    float velocity() const { return m_Velocity; }

private:
    float m_Velocity = 0;
};

// Velocity tracking during a drag and coasting after it.
class InertialFloat {
public:
    void UpdateValue(float value);
    void UpdateDelta(float delta);
    float GetInertia();
    void Reset() { m_Velocity = 0; }
    float velocity() const { return m_Velocity; }

private:
    bool m_DraggingStarted = false;
    float m_prevValue = 0;
    float m_Velocity = 0;
    float m_DecelerationRate = 0.135f;
};

// The limits half of a pan axis: damped drags outside the limits and a spring back to them.
class RubberLimitsFloat {
public:
    RubberLimitsFloat(float minValue, float maxValue, float stretchScale = 10, float elasticity = 0.2f);

    float RubberClampDelta(float value, float delta);
    float GetSpringedDelta(float value);

private:
    float m_minValue, m_maxValue;
    float m_stretchScale, m_Elasticity;
    float m_Velocity = 0;
};

// Limits and inertia together: rubber while the finger moves, spring or coast once it lifts.
class RubberLimitsInertialFloat {
public:
    RubberLimitsInertialFloat(float minValue, float maxValue, float stretchScale = 10,
                              float elasticity = 0.2f);

    float ValueChangingDelta(float input, float delta);
    float PostChangesDelta(float input);

    RubberLimitsFloat rubberFilter;
    InertialFloat inertialFilter;
};

namespace NoiseGen {
// Fractal shake with bursts; octaves must be at least 1.
Vector2 Shake2D(float amplitude, float frequency, int octaves, float persistance, float lacunarity,
                float burstFrequency, int burstContrast, float time);
} // namespace NoiseGen

} // namespace Grimward
