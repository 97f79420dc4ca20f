// The far plane: where no geometry was drawn the view ends in fog with its scattered light.
#pragma zwrite off
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
void main() {
    gl_Position = vec4(a_position.xy * 2.0, 0.99999, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 o_color;
uniform sampler2D _FogTex;
uniform vec4 _Exposure;
void main() {
    if (_FogParams.y < 0.5) discard;
    vec3 c = _FogColor.rgb;
#ifdef ADVANCED_FOG
    c += texture(_FogTex, gl_FragCoord.xy / _ScreenParams.xy).rgb * (_FogParams.x * 50.0);
#endif
    o_color = vec4(c * _Exposure.rgb, 1.0);
}
#endif
#pragma multi_compile _ ADVANCED_FOG
