// The game's lit surface: hemisphere ambient, four packed point lights and the main spot light with
// its shadows, rim and sun, emission, fog with the spot's in-scatter, times the camera's exposure.
// Colours arrive squared from the CPU; everything is computed in gamma space.
// Back faces are culled: they are hidden behind the front ones and would only cost shading.
#pragma cull back
#pragma multi_compile _ ADVANCED_FOG
#pragma multi_compile _ BLURRED_SHADOW
#pragma multi_compile _ NO_SPOTLIGHT
#pragma multi_compile _ DOF
#pragma multi_compile _ PRE_SHADE

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_meshUV;
out vec4 v_color;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = normalize(mat3(transpose(_WorldToObject)) * a_normal);
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_meshUV = a_uv;
    v_color = a_color;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_meshUV;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _ELightPositionX;
uniform vec4 _ELightPositionY;
uniform vec4 _ELightPositionZ;
uniform vec4 _ELightDirectionX;
uniform vec4 _ELightDirectionY;
uniform vec4 _ELightDirectionZ;
uniform vec4 _ELightColor0;
uniform vec4 _ELightColor1;
uniform vec4 _ELightColor2;
uniform vec4 _ELightColor3;
uniform vec4 _MainSpotPosition;
uniform vec4 _MainSpotDirection;
uniform vec4 _MainSpotColor;
uniform mat4 WorldToDepthMap;
uniform sampler2D _DepthMap;
uniform float _ShadowRange;
uniform float _ShadowBias;
uniform float _ShadowNormalBias;
uniform sampler2D _ShadowMapBlurred;
uniform vec4 _BakedUV;
uniform float _BlurredShadowBlend;
uniform vec4 _RimDirection;
uniform vec4 _RimColor;
uniform vec4 _SunDirection;
uniform sampler2D _FogTex;
uniform vec4 _Exposure;
uniform vec4 _PreShade;

// The depth map holds 1 - distance / range in two bytes, so its black clear reads as "far".
float DecodeDepth(vec2 rg) {
    return 1.0 - dot(rg, vec2(1.0, 1.0 / 255.0));
}

// Visibility from the spot light.
float SpotVisibility(vec3 p, vec3 n) {
    vec3 toLight = _MainSpotPosition.xyz - p;
    float dist = length(toLight);
    float ndl = clamp(dot(n, toLight / max(dist, 1e-4)), 0.0, 1.0);
    // Normal offset of about two texels of the 1024² map at this distance, and a slope-scaled bias.
    vec3 biased = p + n * (_ShadowNormalBias * dist * 0.25);
    vec4 lp = WorldToDepthMap * vec4(biased, 1.0);
    if (lp.w <= 0.0) return 1.0;
    vec2 uv = lp.xy / lp.w;
    if (uv.x <= 0.0 || uv.y <= 0.0 || uv.x >= 1.0 || uv.y >= 1.0) return 1.0;
    float receiver = length(_MainSpotPosition.xyz - biased) / _ShadowRange - _ShadowBias * (0.1 + 0.4 * (1.0 - ndl));
    vec2 texel = 1.0 / vec2(textureSize(_DepthMap, 0));
    // Four taps on a rotated grid: a soft edge at a quarter of a 3 × 3 kernel's cost.
    const vec2 taps[4] = vec2[4](vec2(-0.6, -1.4), vec2(1.4, -0.6), vec2(0.6, 1.4), vec2(-1.4, 0.6));
    float lit = 0.0;
    for (int i = 0; i < 4; ++i)
        lit += receiver <= DecodeDepth(texture(_DepthMap, uv + taps[i] * texel).rg) ? 1.0 : 0.0;
    return lit * 0.25;
}

vec3 ShadePointLights(vec3 p, vec3 n) {
    vec4 dx = _ELightPositionX - p.x;
    vec4 dy = _ELightPositionY - p.y;
    vec4 dz = _ELightPositionZ - p.z;
    vec4 s = max(dx * dx + dy * dy + dz * dz, vec4(0.000001));
    vec4 c = inversesqrt(s);
    vec4 wrap = (dx * n.x + dy * n.y + dz * n.z) * c * 0.4 + 0.6;
    vec4 cone = max((dx * _ELightDirectionX + dy * _ELightDirectionY + dz * _ELightDirectionZ) * c, vec4(0.0));
    vec4 f = wrap * (1.0 / s) * cone;
    return _ELightColor0.rgb * f.x + _ELightColor1.rgb * f.y + _ELightColor2.rgb * f.z + _ELightColor3.rgb * f.w;
}

vec3 ShadeSpot(vec3 p, vec3 n) {
    vec3 v = p - _MainSpotPosition.xyz;
    float s = max(0.00001, dot(v, v));
    vec3 vn = v * inversesqrt(s);
    float lambert = clamp(dot(-vn, n), 0.0, 1.0);
    float cone = clamp(dot(_MainSpotDirection.xyz, vn), 0.0, 1.0);
    float c2 = cone * cone;
    return _MainSpotColor.rgb * (lambert / (s + 1.0)) * c2 * c2;
}

void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    vec3 n = normalize(v_normal);
    vec3 p = v_worldPos;
    vec3 toEye = _WorldSpaceCameraPos.xyz - p;
    float eyeDist = length(toEye);
    toEye /= max(eyeDist, 1e-4);
    // A back face that reaches here (a replacement or double-sided draw) is lit as its front.
    if (dot(n, toEye) < 0.0) n = -n;

#ifdef PRE_SHADE
    vec3 light = _PreShade.rgb;
#else
    float up = n.y;
    vec3 ambient = up >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, up) : mix(_HorizonColor.rgb, _GroundColor.rgb, -up);
    vec3 light = ambient + ShadePointLights(p, n);
#ifndef NO_SPOTLIGHT
    vec3 spot = ShadeSpot(p, n);
    // Outside the cone or facing away the spot adds nothing: its shadow taps are skipped there.
    if (dot(spot, spot) > 0.0) {
        float visibility = SpotVisibility(p, n);
#ifdef BLURRED_SHADOW
        float soft = 1.0 - texture(_ShadowMapBlurred, v_meshUV * _BakedUV.xy + _BakedUV.zw).r;
        visibility = mix(soft, visibility, clamp((_BlurredShadowBlend - 0.8) / 0.2, 0.0, 1.0));
#endif
        light += spot * visibility;
    }
#endif
    light += _SkyColor.rgb * 0.35 * max(dot(n, _SunDirection.xyz), 0.0);
#endif
    // Cubed by hand: pow costs an exp and a log per pixel on a software rasteriser.
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * max(dot(n, _RimDirection.xyz) * 0.5 + 0.5, 0.0);
    vec3 color = albedo.rgb * light + _RimColor.rgb * rim + _EmissionColor.rgb;

    if (_FogParams.y > 0.5) {
        float d = eyeDist * _FogParams.x;
        float fog = 1.0 - exp(-d * d);
        color = mix(color, _FogColor.rgb, fog);
#ifdef ADVANCED_FOG
        // The spot's light scattered in the fog in front of this surface.
        vec4 scatter = texture(_FogTex, gl_FragCoord.xy / _ScreenParams.xy);
        color += scatter.rgb * (_FogParams.x * 50.0) * clamp((eyeDist - scatter.a * 60.0) / 4.0 + 0.5, 0.0, 1.0);
#endif
    }
    color *= _Exposure.rgb;
#ifdef DOF
    o_color = vec4(color, clamp(eyeDist * _ProjectionParams.w, 0.0, 1.0));
#else
    o_color = vec4(color, albedo.a);
#endif
}
#endif
