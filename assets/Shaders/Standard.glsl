// Default lit shader: Lambert + Blinn highlight from up to eight engine lights, hemisphere ambient,
// exponential-squared fog.
#pragma cull back
#pragma multi_compile _ _EMISSION

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = normalize(mat3(transpose(_WorldToObject)) * a_normal);
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _Exposure; // the camera's fades and flashes
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Glossiness;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    vec3 n = normalize(v_normal);
    vec3 toEye = normalize(_WorldSpaceCameraPos.xyz - v_worldPos);
    float up = n.y;
    vec3 ambient = up >= 0.0 ? mix(_AmbientEquator.rgb, _AmbientSky.rgb, up)
                             : mix(_AmbientEquator.rgb, _AmbientGround.rgb, -up);
    vec3 lit = ambient;
    vec3 spec = vec3(0.0);
    for (int i = 0; i < _LightCount; ++i) {
        vec3 l;
        float atten = 1.0;
        int type = int(_LightParams[i].w);
        if (type == 1) {
            l = -_LightDirection[i].xyz;
        } else {
            vec3 d = _LightPosition[i].xyz - v_worldPos;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float r = max(_LightParams[i].x, 1e-4);
            float x = clamp(dist / r, 0.0, 1.0);
            atten = (1.0 - x * x) / (1.0 + 25.0 * x * x);
            if (type == 0) {
                float c = dot(-l, _LightDirection[i].xyz);
                atten *= smoothstep(_LightParams[i].y, _LightParams[i].z, c);
            }
        }
        float ndl = max(dot(n, l), 0.0);
        lit += _LightColor[i].rgb * ndl * atten;
        vec3 h = normalize(l + toEye);
        spec += _LightColor[i].rgb * pow(max(dot(n, h), 0.0), 8.0 + 120.0 * _Glossiness) * _Glossiness * atten * ndl;
    }
    vec3 color = albedo.rgb * lit + spec;
#ifdef _EMISSION
    color += _EmissionColor.rgb;
#endif
    if (_FogParams.y > 0.5) {
        float dist = length(_WorldSpaceCameraPos.xyz - v_worldPos) * _FogParams.x;
        float f = exp(-dist * dist);
        color = mix(_FogColor.rgb, color, f);
    }
    o_color = vec4(color * _Exposure.rgb, albedo.a);
}
#endif
