/*
 * Holds the GLSL text of four vertex and fragment pairs: meshes, sky, blob shadows and overlay
 * shapes or text. Within a pair, the `out` values of the vertex stage must match the `in` values
 * of the fragment stage by name and type. Meshes read vertex attributes, while the other three
 * build their corners from gl_VertexID and need no vertex data. Uniforms are found by name, so
 * renaming one here also means changing the code that sets it.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine {

// A matrix attribute takes one location per column: aModel fills 3 to 6 and aNormalMatrix 7 to 9,
// so the next free location is 10.
const char* const GlShaders::kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;         // per instance
layout(location = 7) in mat3 aNormalMatrix;  // per instance
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// The normal is measured again because interpolation shortens it, and a zero one becomes straight
// up instead of dividing by zero. Wrapped light reaches past the edge of the lit side: a dot
// product of 0 still gives 0.35 / 1.35, about 0.26, and darkness starts at -0.35. uLightDirection
// must have unit length, since it is not normalized here. The two ends of uFogRange must differ,
// and haze stops at 70 percent, so far objects keep some colour.
const char* const GlShaders::kMeshFragment = R"(in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPosition;
uniform float uRim;
uniform float uGloss;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  float len = length(vNormal);
  vec3 n = len > 1e-5 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  vec3 v = normalize(uCameraPosition - vWorld);
  vec3 l = -uLightDirection;
  vec3 base = vColor.rgb * uColor.rgb;
  float wrap = max((dot(n, l) + 0.35) / 1.35, 0.0);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 color = base * (ambient + uLightColor * wrap);
  vec3 h = normalize(l + v);
  color += uLightColor * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * uGloss) * uGloss * 0.6;
  // Edge light on rounded shapes; flat upward faces (the ground) get little of it.
  color += uSky * pow(1.0 - max(dot(n, v), 0.0), 3.0) * uRim * (1.0 - 0.85 * max(n.y, 0.0));
  color += uEmission;
  float fog = clamp((distance(uCameraPosition, vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  color = mix(color, uFogColor, fog * 0.7);
  fragColor = vec4(color, uColor.a * vColor.a);
}
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which covers the whole screen. With z
// equal to w the sky lies on the far plane.
const char* const GlShaders::kSkyVertex = R"(out float vHeight;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const GlShaders::kSkyFragment = R"(in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";

const char* const GlShaders::kShadowVertex = R"(uniform vec3 uCenter;
uniform float uRadius;
uniform mat4 uViewProjection;
out vec2 vLocal;
const vec2 kCorners[6] = vec2[](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
void main() {
  vLocal = kCorners[gl_VertexID];
  gl_Position = uViewProjection * vec4(uCenter + vec3(vLocal.x, 0.0, vLocal.y) * uRadius, 1.0);
}
)";

// Full opacity holds to a quarter of the radius and fades to nothing at the rim, so the quad's
// corners, at distance 1.41, stay invisible.
const char* const GlShaders::kShadowFragment = R"(in vec2 vLocal;
uniform float uOpacity;
out vec4 fragColor;
void main() {
  float d = length(vLocal);
  fragColor = vec4(0.05, 0.07, 0.15, uOpacity * (1.0 - smoothstep(0.25, 1.0, d)));
}
)";

// The quad has its own half size, apart from the uHalf of the shape, which leaves room for a soft
// edge outside the shape.
const char* const GlShaders::kOverlayVertex = R"(uniform vec2 uCenter;
uniform vec2 uQuadHalf;
uniform mat4 uOrtho;
out vec2 vLocal;
out vec2 vUv;
const vec2 kCorners[6] = vec2[](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
void main() {
  vec2 c = kCorners[gl_VertexID];
  vLocal = c * uQuadHalf;
  vUv = vec2(c.x * 0.5 + 0.5, 0.5 - c.y * 0.5);  // text images are stored top row first
  gl_Position = uOrtho * vec4(uCenter + vLocal, 0.0, 1.0);
}
)";

// A ring lies inside the box's edge: with uRing 4, distances 0 and -4 both become 0 (its two
// borders) and -2 stays -2 (its middle). uSoftness must be above 0, because smoothstep is
// undefined for equal edges.
const char* const GlShaders::kOverlayFragment = R"(in vec2 vLocal;
in vec2 vUv;
uniform int uTextured;
uniform vec4 uColor;
uniform vec2 uHalf;
uniform float uRadius;
uniform float uRing;
uniform float uSoftness;
uniform sampler2D uTexture;
out vec4 fragColor;
float roundedBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  if (uTextured == 1) {
    vec4 t = texture(uTexture, vUv);
    fragColor = vec4(uColor.rgb * t.rgb, uColor.a * t.a);
    return;
  }
  float d = roundedBox(vLocal, uHalf, uRadius);
  if (uRing > 0.0) d = abs(d + uRing * 0.5) - uRing * 0.5;
  float coverage = 1.0 - smoothstep(-uSoftness * 0.5, uSoftness * 0.5, d);
  fragColor = vec4(uColor.rgb, uColor.a * coverage);
}
)";

}  // namespace engine
