// Ribbon trails: vertex colour × colour, blended over the scene and faded with the exposure.
#pragma queue transparent
#pragma blend alpha
#pragma zwrite off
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
uniform vec4 _Color;
uniform vec4 _Exposure;
void main() {
    // Soft edges across the ribbon.
    float edge = 1.0 - abs(v_uv.y * 2.0 - 1.0);
    vec4 c = _Color * v_color;
    o_color = vec4(c.rgb * _Exposure.rgb, c.a * smoothstep(0.0, 0.6, edge));
}
#endif
