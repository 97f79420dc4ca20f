// Glowing particles: colour times vertex colour, added to the picture, soft round falloff.
#pragma blend additive
#pragma zwrite off
#pragma cull off
#pragma queue transparent
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _Exposure; // the camera's fades and flashes
uniform vec4 _Color;
void main() {
    vec2 p = v_uv * 2.0 - 1.0;
    float falloff = clamp(1.0 - dot(p, p), 0.0, 1.0);
    vec4 c = _Color * v_color;
    o_color = vec4(c.rgb * c.a * falloff * _Exposure.rgb, 1.0);
}
#endif
