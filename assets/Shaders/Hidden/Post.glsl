// The main camera's post-processing. Passes by index: 1 blur along "_Offsets", 3 downsample,
// 5 final composite, 7 final composite of the blurred backdrop, 8 downsample into the glow source;
// 0, 2, 4 and 6 are plain copies that keep those indices.
#pragma ztest always
#pragma zwrite off
#pragma multi_compile _ SQUARED_GLOW
#pragma multi_compile _ DOF
#pragma multi_compile _ DEBUG_DOF
#pragma multi_compile _ GATHER_GLOW
#pragma multi_compile _ SOFT_FROM_HALF
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position.xy * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _SoftBuffer;
uniform sampler2D _LensDirt;
uniform sampler2D _VignetteTex;
uniform vec4 _Offsets;
uniform float _DirtIntensity;
uniform float _GlowIntensity;
uniform float _FlareIntensity;
uniform float _PreGradeOffset;
uniform float _Dof;
uniform float _FocalLength;
uniform vec4 _Tint;
uniform vec4 _WhiteLevel;
uniform vec4 _BlackLevel;
uniform vec4 _GammaGainOffsetExposure;

// A halving: the target pixel's centre lies between four source texels, so one bilinear tap is
// their box average (four taps at half-texel offsets read the same four texels).
vec4 Downsample() {
    return texture(_MainTex, v_uv);
}

vec3 Grade(vec3 c) {
    c += _PreGradeOffset;
    c = c * _WhiteLevel.rgb + _BlackLevel.rgb + _GammaGainOffsetExposure.z;
    c = max(c, vec3(0.0));
    // Gamma 1 (every camera of ours) skips three pows per pixel: a branch on a uniform is skipped,
    // a select would compute both sides.
    if (_GammaGainOffsetExposure.x != 1.0) c = pow(c, vec3(_GammaGainOffsetExposure.x));
    return c;
}

vec3 Vignette(vec3 c) {
    return c * texture(_VignetteTex, v_uv).rgb;
}
#endif

#pragma pass Copy0
#ifdef FRAGMENT
void main() { o_color = texture(_MainTex, v_uv); }
#endif

#pragma pass Blur
#ifdef FRAGMENT
vec4 Blur(vec2 uv, vec2 d) {
    return texture(_MainTex, uv) * 0.2270 + (texture(_MainTex, uv + d * 1.3846) + texture(_MainTex, uv - d * 1.3846)) * 0.3162 +
           (texture(_MainTex, uv + d * 3.2308) + texture(_MainTex, uv - d * 3.2308)) * 0.0703;
}
void main() {
    vec2 d = _Offsets.xy / vec2(textureSize(_MainTex, 0));
#ifdef GATHER_GLOW
    // The last blur of the glow: here, at glow size, the flare (the glow mirrored through the centre)
    // and the lens dirt it lights join the glow, and the grey vignette rides in alpha. Both textures
    // are smooth, so reading them at this size loses nothing.
    vec3 glow = Blur(v_uv, d).rgb;
    vec3 flare = Blur(vec2(1.0) - v_uv, d).rgb * 0.15;
    vec3 dirt = texture(_LensDirt, v_uv).rgb;
    o_color = vec4(glow * _GlowIntensity + (glow + flare) * dirt * _DirtIntensity + flare * _FlareIntensity * 0.5,
                   texture(_VignetteTex, v_uv).r);
#else
    o_color = Blur(v_uv, d);
#endif
}
#endif

#pragma pass Copy2
#ifdef FRAGMENT
void main() { o_color = texture(_MainTex, v_uv); }
#endif

#pragma pass Downsample
#ifdef FRAGMENT
void main() { o_color = Downsample(); }
#endif

#pragma pass Copy4
#ifdef FRAGMENT
void main() { o_color = texture(_MainTex, v_uv); }
#endif

#pragma pass Composite
#ifdef FRAGMENT
void main() {
    vec4 scene = texture(_ColorBuffer, v_uv);
    vec3 c = scene.rgb;
#ifdef DOF
    // Depth rides in alpha: away from the focal distance the picture softens.
    float blur = clamp(abs(scene.a - _FocalLength) * _Dof * 4.0, 0.0, 1.0);
    if (blur > 0.02) {
#ifdef SOFT_FROM_HALF
        // A wide image's first halving is its 2 × 2 box average: one tap instead of two. A keyword,
        // not a branch: a software rasteriser runs both sides of a branch.
        vec3 soft = texture(_SoftBuffer, v_uv).rgb;
#else
        vec2 t = 1.5 / vec2(textureSize(_ColorBuffer, 0));
        vec3 soft = 0.5 * (texture(_ColorBuffer, v_uv + vec2(t.x, t.y)).rgb + texture(_ColorBuffer, v_uv - vec2(t.x, t.y)).rgb);
#endif
        c = mix(c, soft, blur);
    }
#ifdef DEBUG_DOF
    c = vec3(blur);
#endif
#endif
    // Glow, flare and lit dirt, gathered at glow size; the vignette in alpha.
    vec4 glow = texture(_MainTex, v_uv);
    o_color = vec4(Grade((c + glow.rgb) * _Tint.rgb * glow.a), 1.0);
}
#endif

#pragma pass Copy6
#ifdef FRAGMENT
void main() { o_color = texture(_MainTex, v_uv); }
#endif

#pragma pass CompositeBlur
#ifdef FRAGMENT
void main() {
    vec3 c = texture(_MainTex, v_uv).rgb;
    o_color = vec4(Grade(Vignette(c * _Tint.rgb)), 1.0);
}
#endif

#pragma pass GlowSource
#ifdef FRAGMENT
void main() {
    vec3 c = Downsample().rgb;
#ifdef SQUARED_GLOW
    // Squaring keeps the glow to the bright parts: lamps, shots, the spot's pool.
    c = c * c;
#endif
    o_color = vec4(max(c - 0.06, vec3(0.0)), 1.0);
}
#endif
