// Blurs the soft-shadow atlas.
#pragma ztest always
#pragma zwrite off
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
void main() {
    // Four bilinear taps cover a 4 × 4 texel footprint.
    vec2 t = 1.5 / vec2(textureSize(_MainTex, 0));
    float s = 0.25 * (clamp(texture(_MainTex, v_uv + vec2(-t.x, -t.y)).r, 0.0, 1.0) +
                      clamp(texture(_MainTex, v_uv + vec2(t.x, -t.y)).r, 0.0, 1.0) +
                      clamp(texture(_MainTex, v_uv + vec2(-t.x, t.y)).r, 0.0, 1.0) +
                      clamp(texture(_MainTex, v_uv + vec2(t.x, t.y)).r, 0.0, 1.0));
    o_color = vec4(s, s, s, 1.0);
}
#endif
