// Interface quads. The red channel of alpha-only textures (the glyph atlas) is read as coverage.
#pragma multi_compile _ UI_ALPHA8
#pragma blend alpha
#pragma ztest always
#pragma zwrite off
#pragma queue transparent

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_screen;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_screen = world.xy;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
in vec2 v_screen;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;   // xMin, yMin, xMax, yMax in canvas units
uniform float _UseClipRect;
void main() {
    vec4 t = texture(_MainTex, v_uv);
#ifdef UI_ALPHA8
    t = vec4(1.0, 1.0, 1.0, t.r);
#endif
    vec4 c = t * v_color;
    if (_UseClipRect > 0.5) {
        vec2 inside = step(_ClipRect.xy, v_screen) * step(v_screen, _ClipRect.zw);
        c.a *= inside.x * inside.y;
    }
    if (c.a <= 0.001) discard;
    o_color = c;
}
#endif
