// Soft-shadow pass: each candidate is unwrapped into its atlas tile ("_BakedUV") and writes how much
// of its light-facing surface lies in the spot light's shadow there.
#pragma ztest always
#pragma zwrite off
#pragma blend additive
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
out vec3 v_worldPos;
out vec3 v_normal;
uniform vec4 _BakedUV;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = normalize(mat3(transpose(_WorldToObject)) * a_normal);
    vec2 tile = clamp(a_uv, 0.0, 1.0) * _BakedUV.xy + _BakedUV.zw;
    gl_Position = vec4(tile * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 v_worldPos;
in vec3 v_normal;
out vec4 o_color;
uniform vec4 _MainSpotPosition;
uniform mat4 WorldToDepthMap;
uniform sampler2D _DepthMap;
uniform float _ShadowRange;
uniform float _ShadowBias;
uniform float _ShadowNormalBias;
float DecodeDepth(vec2 rg) {
    return 1.0 - dot(rg, vec2(1.0, 1.0 / 255.0));
}
void main() {
    vec3 n = normalize(v_normal);
    vec3 toLight = _MainSpotPosition.xyz - v_worldPos;
    float dist = length(toLight);
    if (dot(n, toLight) <= 0.0) discard;
    vec3 biased = v_worldPos + n * (_ShadowNormalBias * dist * 0.25);
    vec4 lp = WorldToDepthMap * vec4(biased, 1.0);
    vec2 uv = lp.xy / max(lp.w, 1e-5);
    float receiver = length(_MainSpotPosition.xyz - biased) / _ShadowRange - _ShadowBias * 0.3;
    float occluder = DecodeDepth(texture(_DepthMap, uv).rg);
    float shadow = receiver <= occluder ? 0.0 : 1.0;
    o_color = vec4(shadow, shadow, shadow, 1.0);
}
#endif
