// The spot light's depth pass: 1 - distance to the light / shadow range, in two bytes.
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
out vec3 v_worldPos;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_worldPos;
out vec4 o_color;
uniform vec4 _MainSpotPosition;
uniform float _ShadowRange;
void main() {
    float d = clamp(1.0 - length(v_worldPos - _MainSpotPosition.xyz) / _ShadowRange, 0.0, 1.0);
    vec2 enc = vec2(d, fract(d * 255.0));
    enc.x -= enc.y / 255.0;
    o_color = vec4(enc, 0.0, 1.0);
}
#endif
