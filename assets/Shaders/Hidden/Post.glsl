// The battle camera's post step: exposure (flashes and fades), brightness and an optional blur.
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
uniform float _Exposure;
uniform float _Blur;
void main() {
    vec3 c;
    if (_Blur > 0.5) {
        vec2 px = 1.5 / vec2(textureSize(_MainTex, 0));
        c = vec3(0.0);
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x) c += texture(_MainTex, v_uv + vec2(x, y) * px * 2.0).rgb;
        c /= 25.0;
    } else {
        c = texture(_MainTex, v_uv).rgb;
    }
    o_color = vec4(c * _Exposure, 1.0);
}
#endif
