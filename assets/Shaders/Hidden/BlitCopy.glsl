// Full-screen copy used by Graphics::Blit without a material.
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
void main() { o_color = texture(_MainTex, v_uv); }
#endif
