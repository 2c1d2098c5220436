#pragma once

// The renderer's GLSL programs (OpenGL 3.3 core), kept as source text so the program carries no
// files. Colours are straight-alpha RGBA throughout; positions of the scene are world space,
// those of the UI screen pixels with the origin at the bottom-left.
namespace Engine::GlShaders {

// Lit primitives, shaded per vertex (the meshes are fine enough, and a software rasteriser
// pays for every instruction per pixel): Lambert diffuse from one directional light, a
// sky/ground hemisphere ambient, emission, and distance fog towards the sky's horizon. Capsules
// move each round end along y by uCapsuleStretch (the mesh marks which end a vertex belongs to).
inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aCapSide;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uCapsuleStretch;
uniform vec2 uTextureScale;
uniform int uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec2 vUv;
out vec3 vLight;
out float vFog;
void main() {
    vec3 local = aPosition + vec3(0.0, aCapSide * uCapsuleStretch, 0.0);
    vec4 world = uModel * vec4(local, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vLight = uUnlit == 1 ? vec3(1.0) : ambient + uLightColor * diffuse;
    // uFog: start, end, on (1) or off (0).
    float range = max(uFog.y - uFog.x, 1e-4);
    vFog = clamp((distance(world.xyz, uCameraPosition) - uFog.x) / range, 0.0, 1.0) * uFog.z;
    vUv = aUv * uTextureScale;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MeshFragment = R"(#version 330 core
in vec2 vUv;
in vec3 vLight;
in float vFog;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    oColor = vec4(mix(base.rgb * vLight + uEmission, uFogColor, vFog), base.a);
}
)";

// The sky: one triangle over the whole target at the far plane, drawn after the opaque scene
// so that only the pixels left uncovered pay for it. uSkyBasis takes a corner's normalised
// device position to its view ray in world space (linear across the screen, so it interpolates
// exactly); each pixel shades its ray by elevation (the same curve as Skybox::ColorAt), or
// samples a vertical gradient picture.
inline constexpr const char* SkyVertex = R"(#version 330 core
uniform mat3 uSkyBasis;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uSkyBasis * vec3(p, -1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uSharpness;
uniform int uUseGradient;
uniform sampler2D uGradient;
out vec4 oColor;
void main() {
    float elevation = clamp(normalize(vRay).y, -1.0, 1.0);
    vec3 color;
    if (uUseGradient == 1) {
        color = texture(uGradient, vec2(0.5, elevation * 0.5 + 0.5)).rgb;
    } else {
        float t = 1.0 - pow(1.0 - abs(elevation), uSharpness);
        color = mix(uHorizon, elevation >= 0.0 ? uTop : uBottom, t);
    }
    oColor = vec4(color, 1.0);
}
)";

// Particles, beams and blob shadows: coloured quads built on the CPU. uv runs −1..1 across each
// quad; the mode shapes it: 0 a soft round particle, 1 a beam with a bright core across its
// width (v), 2 a blob shadow's soft disc.
inline constexpr const char* EffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* EffectFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
out vec4 oColor;
void main() {
    float alpha;
    vec3 color = vColor.rgb;
    if (uMode == 1) {
        float across = abs(vUv.y);
        alpha = 1.0 - smoothstep(0.2, 1.0, across);
        color = mix(color, vec3(1.0), (1.0 - smoothstep(0.0, 0.35, across)) * 0.8);
    } else {
        float r = length(vUv);
        alpha = uMode == 2 ? 1.0 - smoothstep(0.25, 1.0, r) : 1.0 - smoothstep(0.55, 1.0, r);
    }
    alpha *= vColor.a;
    if (alpha <= 0.0) {
        discard;
    }
    oColor = vec4(color, alpha);
}
)";

// The UI: quads in screen pixels, each sampling an RGBA picture (a sprite page, the glyph atlas
// with its coverage in alpha, or a render texture) tinted by its colour.
inline constexpr const char* UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace Engine::GlShaders
