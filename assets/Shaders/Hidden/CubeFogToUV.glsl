// Fog bake: for every pixel of the (quarter-size) fog target, the light that the main spot light
// and the nearest lamps scatter towards the camera along the view ray, with the spot's shadows.
// rgb: the scattered light; a: where along the ray it gathers (distance / 60 m).
#pragma ztest always
#pragma zwrite off
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
out vec2 v_ndc;
void main() {
    v_ndc = a_position.xy;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_ndc;
out vec4 o_color;
uniform mat4 _ViewToWorldMatrix;
uniform vec4 _MainCameraPosition;
uniform vec4 _MainSpotPosition;
uniform vec4 _MainSpotDirection;
uniform vec4 _MainSpotColor;
uniform mat4 WorldToDepthMap;
uniform sampler2D _DepthMap;
uniform float _ShadowRange;
uniform float _FogLightScattering;
uniform vec4 _ELightPositionX;
uniform vec4 _ELightPositionY;
uniform vec4 _ELightPositionZ;
uniform vec4 _ELightColor0;
uniform vec4 _ELightColor1;
uniform vec4 _ELightColor2;
uniform vec4 _ELightColor3;
const int kSteps = 14;
const float kMaxDistance = 60.0;

float DecodeDepth(vec2 rg) {
    return 1.0 - dot(rg, vec2(1.0, 1.0 / 255.0));
}

// v: the point less the spot's position; lp: the point in depth-map space (linear along the ray,
// so stepped rather than multiplied).
float Lit(vec3 v, vec4 lp) {
    if (lp.w <= 0.0) return 0.0;
    vec2 uv = lp.xy / lp.w;
    if (uv.x <= 0.0 || uv.y <= 0.0 || uv.x >= 1.0 || uv.y >= 1.0) return 0.0;
    float d = length(v) / _ShadowRange;
    return d <= DecodeDepth(texture(_DepthMap, uv).rg) + 0.01 ? 1.0 : 0.0;
}

void main() {
    vec4 far = _ViewToWorldMatrix * vec4(v_ndc, 1.0, 1.0);
    vec3 eye = _MainCameraPosition.xyz;
    vec3 dir = normalize(far.xyz / far.w - eye);
    float len = min(kMaxDistance, length(far.xyz / far.w - eye));
    float stepLen = len / float(kSteps);
    vec3 sum = vec3(0.0);
    float weight = 0.0, where = 0.0;
    // A per-pixel jitter hides the steps; the quarter-size target is blurred by its upscale.
    float jitter = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    vec4 lpEye = WorldToDepthMap * vec4(eye, 1.0);
    vec4 lpDir = WorldToDepthMap * vec4(dir, 0.0);
    vec3 fromSpot = eye - _MainSpotPosition.xyz;
    // The lamps' falloff 1 / (d² + 1) has a closed form along the ray: with b the lamp's distance
    // along it and k² its squared miss distance plus one, the integral of 1 / ((t - b)² + k²) is
    // atan((t - b) / k) / k, and that of t / ((t - b)² + k²) adds ln((t - b)² + k²) / 2. Four lamps
    // at once, in place of four per step. Divided by the step length, they add up like the steps.
    vec4 lx = _ELightPositionX - eye.x, ly = _ELightPositionY - eye.y, lz = _ELightPositionZ - eye.z;
    vec4 b = lx * dir.x + ly * dir.y + lz * dir.z;
    vec4 k2 = max(lx * lx + ly * ly + lz * lz - b * b, vec4(0.0)) + 1.0;
    vec4 k = sqrt(k2);
    vec4 along = (atan((len - b) / k) + atan(b / k)) / k;
    vec4 moment = b * along + 0.5 * log(((len - b) * (len - b) + k2) / (b * b + k2));
    vec4 lum = vec4(dot(_ELightColor0.rgb, vec3(0.333)), dot(_ELightColor1.rgb, vec3(0.333)),
                    dot(_ELightColor2.rgb, vec3(0.333)), dot(_ELightColor3.rgb, vec3(0.333))) * 0.15;
    sum += (_ELightColor0.rgb * along.x + _ELightColor1.rgb * along.y + _ELightColor2.rgb * along.z +
            _ELightColor3.rgb * along.w) * (0.15 / stepLen);
    weight += dot(lum, along) / stepLen;
    where += dot(lum, moment) / stepLen;
    for (int i = 0; i < kSteps; ++i) {
        float t = (float(i) + jitter) * stepLen;
        vec3 v = fromSpot + dir * t;
        float s = max(dot(v, v), 0.0001);
        float cone = clamp(dot(_MainSpotDirection.xyz, v * inversesqrt(s)), 0.0, 1.0);
        float c4 = cone * cone * cone * cone;
        vec3 light = vec3(0.0);
        // Outside the cone the depth-map tap is skipped.
        if (cone > 0.0) light = _MainSpotColor.rgb * (c4 * c4 / (s + 1.0)) * Lit(v, lpEye + lpDir * t);
        sum += light;
        float w = dot(light, vec3(0.333));
        weight += w;
        where += w * t;
    }
    // In-scatter grows with the fog's density. Baked at a reference density of 0.02 (the bytes keep
    // their precision); readers scale by density / 0.02, so a breathing dust storm needs no new bake.
    vec3 scatter = sum * stepLen * _FogLightScattering * (0.02 * 0.12);
    o_color = vec4(scatter, weight > 0.0 ? clamp(where / weight / kMaxDistance, 0.0, 1.0) : 1.0);
}
#endif
