// Blurs the soft-shadow atlas (3 × 3 tent, two texels apart).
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
    vec2 texel = 2.0 / vec2(textureSize(_MainTex, 0));
    float sum = 0.0;
    float weight = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            float w = (2.0 - abs(float(x))) * (2.0 - abs(float(y)));
            sum += clamp(texture(_MainTex, v_uv + vec2(x, y) * texel).r, 0.0, 1.0) * w;
            weight += w;
        }
    float s = sum / weight;
    o_color = vec4(s, s, s, 1.0);
}
#endif
