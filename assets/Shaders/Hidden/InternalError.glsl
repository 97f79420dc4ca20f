// What a missing or broken shader draws with: plain magenta, hard to miss.
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#endif

#ifdef FRAGMENT
out vec4 o_color;
void main() { o_color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
