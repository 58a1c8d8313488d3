#include "engine/render/ShaderSources.h"

namespace eq::shaders {

// Every program is GLSL ES 3.00. Programs built in variants get the line from ShaderVariants, ahead of
// their #defines; the others start with it.
#define EQ_GLSL_VERSION "#version 300 es\n"
const char* const kVersionLine = EQ_GLSL_VERSION;

#define EQ_INSTANCES "16"
static_assert(kMaxInstances == 16, "EQ_INSTANCES spells kMaxInstances out for GLSL");

// The fog factor (1 clear, 0 all fog) at a distance from the camera, worked out per vertex: fog changes
// slowly across a triangle, and per pixel it would cost a software GPU dearly. FOG is 0 (off),
// 1 (linear), 2 (exponential) or 3 (squared exponential).
#define EQ_FOG_FACTOR_GLSL                                                 \
    "uniform vec3 uFogParams; // density, start, end\n"                    \
    "float FogFactor(float distance) {\n"                                  \
    "#if FOG == 1\n"                                                       \
    "    float range = uFogParams.z - uFogParams.y;\n"                     \
    "    float f = range > 0.0 ? (uFogParams.z - distance) / range\n"      \
    "                          : (distance < uFogParams.z ? 1.0 : 0.0);\n" \
    "#elif FOG == 2\n"                                                     \
    "    float f = exp(-uFogParams.x * distance);\n"                       \
    "#elif FOG == 3\n"                                                     \
    "    float d = uFogParams.x * distance;\n"                             \
    "    float f = exp(-d * d);\n"                                         \
    "#else\n"                                                              \
    "    float f = 1.0;\n"                                                 \
    "#endif\n"                                                             \
    "    return clamp(f, 0.0, 1.0);\n"                                     \
    "}\n"

// Variants by #define: SHADING 0 lit, 1 unlit, 2 emissive; SHADOWS 0 or 1 (receives shadows); FOG as above;
// TEXTURED 0 or 1. Branching on uniforms instead would cost every pixel on a software GPU.
const char* const kMeshVertex = EQ_FOG_FACTOR_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Each copy's place, normal matrix and colour.
uniform mat4 uModel[)" EQ_INSTANCES R"(];
uniform mat3 uNormalMatrix[)" EQ_INSTANCES R"(];
uniform vec4 uColor[)" EQ_INSTANCES R"(];
uniform mat4 uViewProjection;
uniform vec4 uUvTransform; // tiling, offset
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec2 vUv;
out float vFog;
flat out vec4 vColor;
#if SHADOWS != 0
// The light's projection is orthographic, so map coordinates are affine across a triangle and exact
// when interpolated from its corners.
uniform mat4 uShadowMatrix;
uniform float uShadowNormalBias; // world units
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel[gl_InstanceID] * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix[gl_InstanceID] * aNormal;
    vColor = uColor[gl_InstanceID] * aColor;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vFog = FogFactor(distance(world.xyz, uCameraPosition));
#if SHADOWS != 0
    vShadow = (uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalBias, 1.0)).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in float vFog;
flat in vec4 vColor;
uniform vec3 uFogColor;
uniform sampler2D uTexture;
uniform float uEmission;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;

#if SHADOWS != 0
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowDepthBias; // in map depth
// Hard shadows read the map unfiltered; soft ones with linear filtering, which blends the four nearest
// depth tests (2 x 2 percentage-closer filtering) in one lookup. The explicit level 0 spares the software
// GPU its derivative work.
float Lit() {
    vec3 c = vShadow;
    if (c.x < 0.0 || c.x > 1.0 || c.y < 0.0 || c.y > 1.0 || c.z > 1.0) return 1.0;
    c.z -= uShadowDepthBias;
    return mix(1.0, textureLod(uShadowMap, c, 0.0), uShadowStrength);
}
#else
float Lit() { return 1.0; }
#endif

void main() {
#if TEXTURED
    vec4 albedo = vColor * texture(uTexture, vUv);
#else
    vec4 albedo = vColor;
#endif
#if SHADING == 2
    fragColor = vec4(albedo.rgb * uEmission, albedo.a);
#else
    vec3 color = albedo.rgb;
#if SHADING == 0
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    float lit = diffuse > 0.0 ? Lit() : 1.0;
    color *= uAmbient + uLightColor * diffuse * lit;
#endif
    fragColor = vec4(mix(uFogColor, color, vFog), albedo.a);
#endif
}
)";

const char* const kDepthVertex = EQ_GLSL_VERSION R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel[)" EQ_INSTANCES R"(];
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel[gl_InstanceID] * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = EQ_GLSL_VERSION R"(
precision mediump float;
void main() {}
)";

// One triangle that covers the screen, from gl_VertexID alone.
const char* const kFullScreenVertex = EQ_GLSL_VERSION R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky sits on the far plane and is drawn first, under everything. It is a grid of cells over the
// screen, coloured at their corners: the gradient
// is smooth enough to interpolate, and a software GPU then does next to nothing per pixel.
const char* const kSkyVertex = EQ_GLSL_VERSION R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
uniform vec4 uBottomColor;
uniform ivec2 uGrid;
out vec3 vColor;
const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(0, 1), ivec2(0, 1), ivec2(1, 0), ivec2(1, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % uGrid.x, cell / uGrid.x) + kCorners[gl_VertexID % 6];
    vec2 corner = vec2(at) / vec2(uGrid) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    float up = normalize(far.xyz / far.w - uCameraPosition).y;
    vec4 color = up >= 0.0 ? mix(uHorizonColor, uTopColor, sqrt(up)) : mix(uHorizonColor, uBottomColor, sqrt(-up));
    vColor = color.rgb;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = EQ_GLSL_VERSION R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// One Kawase pass: four diagonal taps at a growing offset.
const char* const kKawaseFragment = EQ_GLSL_VERSION R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uOffset;
out vec4 fragColor;
void main() {
    vec2 o = (uOffset + 0.5) * uTexel;
    vec4 sum = texture(uSource, vUv + vec2(-o.x, o.y)) + texture(uSource, vUv + vec2(o.x, o.y)) +
               texture(uSource, vUv + vec2(o.x, -o.y)) + texture(uSource, vUv + vec2(-o.x, -o.y));
    fragColor = vec4(sum.rgb * 0.25, 1.0);
}
)";

// Variants by #define: FOG as above; ROUND 1 draws a soft dot where there is no texture.
const char* const kParticleVertex = EQ_FOG_FACTOR_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFog = FogFactor(distance(aPosition, uCameraPosition));
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 color = vColor * uColor;
#if ROUND
    color.a *= 1.0 - smoothstep(0.6, 1.0, length(vUv * 2.0 - 1.0));
#else
    color *= texture(uTexture, vUv);
#endif
    if (color.a <= 0.0) discard;
    fragColor = vec4(mix(uFogColor, color.rgb, vFog), color.a);
}
)";

// Text in the world, from the glyph atlas: its red channel is the coverage.
const char* const kWorldTextVertex = EQ_GLSL_VERSION R"(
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

const char* const kWorldTextFragment = EQ_GLSL_VERSION R"(
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float coverage = texture(uAtlas, vUv).r;
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// The UI: screen pixels in, one program for sprites, glyphs and shapes, told apart by the vertex's shade.
const char* const kUiVertex = EQ_GLSL_VERSION R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor; // one colour a quad
out vec2 vLocal;
flat out vec4 vShape;
flat out vec2 vFill;
flat out vec2 vTurn; // the direction a radial fill ends at, clockwise from the top
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    float turn = aFill.y * 6.28318530718;
    vTurn = vec2(sin(turn), cos(turn));
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are drawn from their signed distance in pixels, so edges get one pixel of smoothing at any size.
const char* const kUiFragment = EQ_GLSL_VERSION R"(
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
flat in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec2 vFill;
flat in vec2 vTurn;
out vec4 fragColor;

float roundedBox(vec2 p, vec2 extent, float radius) {
    vec2 q = abs(p) - extent + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

vec4 coin(vec2 p, float r, vec4 gold) {
    float d = length(p);
    float edge = clamp(r - d + 0.5, 0.0, 1.0);
    vec3 rim = gold.rgb * 0.78;
    vec3 c = mix(rim, gold.rgb, clamp(r * 0.8 - d + 0.5, 0.0, 1.0));
    float ring = abs(d - r * 0.58) - r * 0.04;
    c = mix(c, rim, clamp(0.5 - ring, 0.0, 1.0));
    float shine = clamp(1.0 - length(p / r - vec2(-0.3, 0.35)) * 2.5, 0.0, 1.0);
    c = mix(c, vec3(1.0), shine * 0.45);
    return vec4(c, gold.a * edge);
}

void main() {
    int shade = int(vShape.w + 0.5);
    vec4 color = vColor;
    // One read serves both textured shades: a software GPU runs every branch for every pixel.
    vec4 texel = texture(uTexture, vUv);
    if (shade == 0) {
        color *= texel;
    } else if (shade == 1) {
        color.a *= texel.r;
    } else if (shade == 2) {
        float d = roundedBox(vLocal, vShape.xy, vShape.z);
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    } else {
        color = coin(vLocal, vShape.z, vColor);
    }
    int method = int(vFill.x + 0.5);
    if (method == 1) {
        if ((vLocal.x + vShape.x) > vFill.y * 2.0 * vShape.x) discard;
    } else if (method == 2) {
        // Clockwise from the top, up to the fill's direction. The side of that direction a pixel lies on
        // (a cross product) and the half it is in tell it without an arc tangent, dear on a software GPU:
        // up to half a turn, a pixel shows in the right half on the near side; past it, all but the far
        // side of the left half.
        bool left = vLocal.x < 0.0;
        bool beyond = vTurn.x * vLocal.y - vTurn.y * vLocal.x < 0.0;
        if (vFill.y <= 0.5 ? left || beyond : left && beyond) discard;
    }
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

}  // namespace eq::shaders

#undef EQ_FOG_FACTOR_GLSL
#undef EQ_GLSL_VERSION
#undef EQ_INSTANCES
