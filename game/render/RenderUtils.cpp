/*
 * Computes the light arriving at one surface point from the global shader values, as the sum of an
 * ambient, a point light and a spot light term. Nothing is kept between calls except the property
 * ids, so a result reflects whatever the globals hold at that moment. The four point lights are
 * stored by axis: one vector per coordinate, one lane per light.
 */
#include "game/render/RenderUtils.h"

#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {

struct Ids {
    int sky = ShaderProperty::ToID("_SkyColor");
    int horizon = ShaderProperty::ToID("_HorizonColor");
    int ground = ShaderProperty::ToID("_GroundColor");
    int px = ShaderProperty::ToID("_ELightPositionX");
    int py = ShaderProperty::ToID("_ELightPositionY");
    int pz = ShaderProperty::ToID("_ELightPositionZ");
    int dx = ShaderProperty::ToID("_ELightDirectionX");
    int dy = ShaderProperty::ToID("_ELightDirectionY");
    int dz = ShaderProperty::ToID("_ELightDirectionZ");
    int c[4] = {ShaderProperty::ToID("_ELightColor0"), ShaderProperty::ToID("_ELightColor1"),
                ShaderProperty::ToID("_ELightColor2"), ShaderProperty::ToID("_ELightColor3")};
    int spotPos = ShaderProperty::ToID("_MainSpotPosition");
    int spotDir = ShaderProperty::ToID("_MainSpotDirection");
    int spotColor = ShaderProperty::ToID("_MainSpotColor");
};

const Ids& ids() {
    // Built on the first call, so the property names are not resolved during static
    // initialisation.
    static const Ids i;
    return i;
}

Vector4 Global(int id) {
    return Shader::globals().GetVector(id);
}

float Lane(const Vector4& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w;
}

} // namespace

Color RenderUtils::ShadePoint(const Vector3& position, const Vector3& normal) {
    // The point light term starts with alpha 1 and adds none, so the summed alpha is 1 plus the
    // ambient and spot alphas.
    const Color a = ShadeAmbient(), p = ShadePointLights(position, normal),
                s = ShadeSpot(position, normal, {0, 0});
    return Color(a.r + p.r + s.r, a.g + p.g + s.g, a.b + p.b + s.b, a.a + p.a + s.a);
}

Color RenderUtils::ShadeAmbient() {
    // A plain average of the three colours; the surface normal plays no part.
    const Vector4 sum = Global(ids().sky) + Global(ids().horizon) + Global(ids().ground);
    return Color(sum.x / 3, sum.y / 3, sum.z / 3, sum.w / 3);
}

Color RenderUtils::ShadePointLights(const Vector3& p, const Vector3& n) {
    const Ids& k = ids();
    const Vector4 px = Global(k.px), py = Global(k.py), pz = Global(k.pz);
    const Vector4 ldx = Global(k.dx), ldy = Global(k.dy), ldz = Global(k.dz);
    // Four lanes at once, as the shader does it.
    const Vector4 dx = px - Vector4(p.x, p.x, p.x, p.x), dy = py - Vector4(p.y, p.y, p.y, p.y),
                  dz = pz - Vector4(p.z, p.z, p.z, p.z);
    // The floor keeps Rsqrt and the later 1 / s finite when the point sits exactly on a light.
    const Vector4 s = Max(Madd(dx, dx, Madd(dy, dy, Mul(dz, dz))), 0.000001f);
    const Vector4 c = Rsqrt(s);
    const Vector4 ndotd = Madd(dx, Vector4(n.x, n.x, n.x, n.x),
                               Madd(dy, Vector4(n.y, n.y, n.y, n.y), Mul(dz, Vector4(n.z, n.z, n.z, n.z))));
    // Wrapped diffuse: for a unit normal the cosine -1 to 1 becomes 0.2 to 1, so surfaces facing
    // away still get some light.
    const Vector4 wrap =
        Madd(Mul(ndotd, c), Vector4(0.4f, 0.4f, 0.4f, 0.4f), Vector4(0.6f, 0.6f, 0.6f, 0.6f));
    // Positive where the stored direction agrees with the vector from point to light, which is the
    // reverse of the spot light's convention below.
    const Vector4 cone = Max(Mul(Madd(dx, ldx, Madd(dy, ldy, Mul(dz, ldz))), c), 0.0f);
    Color out(0, 0, 0, 1);
    for (int i = 0; i < 4; ++i) {
        // Wrap times inverse square times cone: a point facing a light 2 units away, on its axis,
        // gets 1 × 0.25 × 1 = 0.25.
        const float factor = Lane(wrap, i) * (1 / Lane(s, i)) * Lane(cone, i);
        const Vector4 col = Global(k.c[i]);
        out.r += col.x * factor;
        out.g += col.y * factor;
        out.b += col.z * factor;
    }
    return out;
}

Color RenderUtils::ShadeSpot(const Vector3& p, const Vector3& n, const Vector2&) {
    const Ids& k = ids();
    const Vector4 sp = Global(k.spotPos), sd = Global(k.spotDir), sc = Global(k.spotColor);
    // Runs from the light to the point, hence the negation in the Lambert term and none in the
    // cone term.
    const Vector3 v = p - Vector3(sp.x, sp.y, sp.z);
    const float s = std::max(0.00001f, Vector3::Dot(v, v));
    const Vector3 vn = v / std::sqrt(s);
    const float lambert = std::clamp(Vector3::Dot(-vn, n), 0.0f, 1.0f);
    const float cone = std::clamp(Vector3::Dot(Vector3(sd.x, sd.y, sd.z), vn), 0.0f, 1.0f);
    const float cone2 = cone * cone;
    // The 1 added to the squared distance bounds the falloff near the light, and the cone enters
    // to the fourth power. Facing the light at distance 2 gives 1 / 5 = 0.2 on the axis; where the
    // cone cosine is 0.5 that shrinks by 0.0625 to 0.0125.
    const float k4 = lambert / (s + 1) * cone2 * cone2;
    return Color(sc.x * k4, sc.y * k4, sc.z * k4, sc.w * k4);
}

Vector4 RenderUtils::Mul(const Vector4& a, const Vector4& b) {
    return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}

Vector4 RenderUtils::Max(const Vector4& a, float b) {
    return Vector4(std::max(a.x, b), std::max(a.y, b), std::max(a.z, b), std::max(a.w, b));
}

Vector4 RenderUtils::Rsqrt(const Vector4& a) {
    return Vector4(Rsqrt(a.x), Rsqrt(a.y), Rsqrt(a.z), Rsqrt(a.w));
}

float RenderUtils::Rsqrt(float a) {
    return 1 / std::sqrt(a);
}

Vector4 RenderUtils::Madd(const Vector4& v, const Vector4& mult, const Vector4& add) {
    return Vector4(v.x * mult.x + add.x, v.y * mult.y + add.y, v.z * mult.z + add.z, v.w * mult.w + add.w);
}

} // namespace Grimward
