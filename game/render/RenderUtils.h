#pragma once
#include "game/Prelude.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Grimward {

// The lighting model on the CPU, reading what the pipeline wrote into the global shader values. The
// lit shader evaluates the same formulas per pixel.
class RenderUtils {
public:
    static Color ShadePoint(const Vector3& position, const Vector3& normal);
    static Color ShadeAmbient();
    static Color ShadePointLights(const Vector3& position, const Vector3& normal);
    static Color ShadeSpot(const Vector3& position, const Vector3& normal, const Vector2& coneUV);

    static Vector4 Mul(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, float b);
    static Vector4 Rsqrt(const Vector4& a);
    static float Rsqrt(float a);
    static Vector4 Madd(const Vector4& v, const Vector4& mult, const Vector4& add);
};

} // namespace Grimward
