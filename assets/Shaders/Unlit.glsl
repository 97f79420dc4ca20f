// Unlit colour times texture times vertex colour.
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _Exposure; // the camera's fades and flashes
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
    o_color = vec4(c.rgb * _Exposure.rgb, c.a);
}
#endif
