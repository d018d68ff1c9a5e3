/*
 * Holds the GLSL texts that RenderResources builds into programs. kCanvasVertex serves both the
 * shape and the quad fragment shaders, kShapeBatchVertex replaces it for batched shapes, and the
 * colour and scene shaders come in pairs of their own. The shape, quad and scene texts compile
 * only with the defines added for each variant. Names and types passed between stages must agree,
 * and the attribute locations must match the vertex layouts set up in RenderResources and
 * MeshCache.
 */
#include "render/shader_sources.h"

namespace render::shaders {

// uMatrix takes local units to target pixels with y down, and the last line takes those to clip
// space: in an 800 x 600 target, pixel (200, 150) becomes (-0.5, 0.5). Only x and y of the product
// are used, so the matrix must be affine. vLocal stays untransformed because the shape shader
// measures its distances in the shape's own units. A uDepth of -1 lands on the near plane. The
// quad shader reads only vUV and the shape shader only vLocal.
const char* const kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
uniform mat3 uMatrix;
uniform vec2 uTarget;
uniform float uDepth;  // -1 for depth-only occluders (nearest), 0 otherwise
// Flat 2D: interpolated without the perspective divide, one step less per pixel in software.
noperspective out vec2 vLocal;
noperspective out vec2 vUV;
void main() {
  vec3 p = uMatrix * vec3(aPos, 1.0);
  vLocal = aPos;
  vUV = aUV;
  gl_Position = vec4(p.x / uTarget.x * 2.0 - 1.0, 1.0 - p.y / uTarget.y * 2.0, uDepth, 1.0);
}
)";

// Places vertices as kCanvasVertex does, at depth 0. The flat outputs are taken from a single
// vertex of each triangle, so all vertices of a shape must carry the same rectangle, colour and
// parameters. Locations 0 to 3 follow the layout {2, 4, 4, 4}, 14 floats per vertex. Everything
// else, such as the matrix and the pixel size, is uniform and therefore shared by the whole batch.
const char* const kShapeBatchVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aRect;    // the shape's rectangle, or a line's end points
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;  // stroke, opacity, corner radii
uniform mat3 uMatrix;
uniform vec2 uTarget;
noperspective out vec2 vLocal;
flat out vec4 vRect;
flat out vec4 vColor;
flat out vec4 vParams;
void main() {
  vec3 p = uMatrix * vec3(aPos, 1.0);
  vLocal = aPos;
  vRect = aRect;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(p.x / uTarget.x * 2.0 - 1.0, 1.0 - p.y / uTarget.y * 2.0, 0.0, 1.0);
}
)";

// Finds a distance d to the shape's edge, negative inside, and turns it into coverage over one
// pixel: with uPixel 2, d = -1 gives 1, d = 0 gives 0.5 and d = 1 gives 0. The drawn geometry must
// therefore reach half a pixel beyond the edge. STROKE recentres d on the outline: at thickness 4,
// points 2 units either side are its borders. Dashes also test the periods before and after, since
// round caps can spill over. The output has straight alpha, so blending must multiply the colour
// by it.
const char* const kShapeFragment = R"(#version 330 core
// One program per kind of shape and fill (the defines below): a software rasteriser runs every
// branch and loop of a shader for every pixel, so each variant holds only what it draws.
// SHAPE, CORNER, FILL and CAP take the SHAPE_*, CORNER_*, FILL_* and CAP_* values (shader_codes.h);
// STROKE: outline instead of fill; STOPS: a gradient's colour stops; DASH: a dashed line; EXACT: a
// rectangle on whole pixels, drawn exactly over its pixels, so every pixel drawn is fully covered;
// BATCH: many shapes of one kind in one draw, each one's parameters coming with its vertices.
noperspective in vec2 vLocal;
out vec4 oColor;
#if BATCH
flat in vec4 vRect;
flat in vec4 vColor;
flat in vec4 vParams;
#define uRect vRect
#define uLine vRect
#define uColor vColor
#define uStroke vParams.x
#define uOpacity vParams.y
#define uRadius vParams.zw
#else
uniform vec4 uRect;        // left, top, right, bottom
uniform vec2 uRadius;
uniform float uStroke;     // the stroke's thickness (STROKE and lines)
uniform vec4 uColor;
uniform float uOpacity;
uniform vec4 uLine;        // end points of a line
#endif
#if FILL != FILL_SOLID
uniform vec4 uStopColor[STOPS];
uniform float uStopOffset[STOPS];
uniform float uStopScale[STOPS];  // 1 / (offset[i] - offset[i - 1]), large for coincident stops
uniform vec4 uGradLine;    // start, stop in the unit square of uRect
#endif
uniform vec4 uDash;        // on, off, on, off in thicknesses
uniform float uReach;      // glow reach
uniform float uPixel;      // local units per pixel

float ellipseDist(vec2 p, vec2 r) {
  vec2 q = p / r;
  float lq = length(q);
  float lg = length(p / (r * r));
  if (lg < 1e-6) return -min(r.x, r.y);
  return (lq - 1.0) * lq / lg;
}

float boxDist(vec2 a, vec2 h) {
  vec2 o = a - h;
  return length(max(o, 0.0)) + min(max(o.x, o.y), 0.0);
}

float rectDist(vec2 p) {
  vec2 c = (uRect.xy + uRect.zw) * 0.5;
  vec2 h = abs(uRect.zw - uRect.xy) * 0.5;
  vec2 a = abs(p - c);
  float d = boxDist(a, h);
#if CORNER == CORNER_SQUARE
  return d;
#else
  vec2 r = min(uRadius, h);
  if (r.x <= 0.0 || r.y <= 0.0) return d;
  vec2 q = a - (h - r);
#if CORNER == CORNER_ROUND
  if (q.x > 0.0 && q.y > 0.0) return ellipseDist(q, r);
  return d;
#elif CORNER == CORNER_BEVEL
  vec2 n = vec2(1.0 / r.x, 1.0 / r.y);
  return max(d, (dot(q, n) - 1.0) / length(n));
#elif CORNER == CORNER_INNER_ROUND
  return max(d, -ellipseDist(a - h, r));
#else
  return max(d, -boxDist(abs(a - h), r));
#endif
#endif
}

#if SHAPE == SHAPE_LINE
float dashPiece(float s, float n, vec2 iv, float hw) {
#if CAP == CAP_ROUND
  iv = vec2(iv.x + hw, max(iv.y - hw, iv.x + hw));
  return length(vec2(max(max(iv.x - s, s - iv.y), 0.0), n)) - hw;
#else
  return max(max(iv.x - s, s - iv.y), n - hw);
#endif
}

float lineDist(vec2 p) {
  vec2 ab = uLine.zw - uLine.xy;
  float len = length(ab);
  vec2 dir = len > 1e-6 ? ab / len : vec2(1.0, 0.0);
  vec2 rel = p - uLine.xy;
  float s = dot(rel, dir);
  float n = abs(dot(rel, vec2(-dir.y, dir.x)));
  float hw = uStroke * 0.5;
#if CAP == CAP_ROUND
  float d = length(vec2(max(max(-s, s - len), 0.0), n)) - hw;
#else
  float d = max(max(-s, s - len), n - hw);
#endif
#if DASH
  float period = (uDash.x + uDash.y + uDash.z + uDash.w) * uStroke;
  float sp = mod(s, period);
  float dd = 1e9;
  for (int k = -1; k <= 1; ++k) {
    float base = float(k) * period;
    dd = min(dd, dashPiece(sp, n, vec2(0.0, uDash.x * uStroke) + base, hw));
    if (uDash.z > 0.0) {
      float a = (uDash.x + uDash.y) * uStroke;
      dd = min(dd, dashPiece(sp, n, vec2(a, a + uDash.z * uStroke) + base, hw));
    }
  }
  d = max(d, dd);
#endif
  return d;
}
#endif

#if FILL != FILL_SOLID
// Piecewise linear through the sorted stops without branches: each stop takes over as t passes
// the previous one.
vec4 gradientAt(float t) {
  t = clamp(t, 0.0, 1.0);
  vec4 col = uStopColor[0];
  for (int i = 1; i < STOPS; ++i)
    col = mix(col, uStopColor[i], clamp((t - uStopOffset[i - 1]) * uStopScale[i], 0.0, 1.0));
  return col;
}
#endif

void main() {
#if EXACT
  const float cover = 1.0;
#else
  float d;
#if SHAPE == SHAPE_RECTANGLE || SHAPE == SHAPE_GLOW
  d = rectDist(vLocal);
#elif SHAPE == SHAPE_ELLIPSE
  vec2 c = (uRect.xy + uRect.zw) * 0.5;
  d = ellipseDist(vLocal - c, max(abs(uRect.zw - uRect.xy) * 0.5, vec2(1e-4)));
#else
  d = lineDist(vLocal);
#endif
  float cover;
#if SHAPE == SHAPE_GLOW
  float o = max(d, 0.0) / max(uReach, 1e-3);
  cover = exp(-3.0 * o * o);
#else
#if STROKE && SHAPE != SHAPE_LINE
  d = abs(d) - uStroke * 0.5;
#endif
  cover = clamp(0.5 - d / uPixel, 0.0, 1.0);
#endif
  if (cover <= 0.0) discard;
#endif
#if FILL == FILL_SOLID
  vec4 col = uColor;
#else
  vec2 uv = (vLocal - uRect.xy) / max(uRect.zw - uRect.xy, vec2(1e-4));
#if FILL == FILL_LINEAR
  vec2 g = uGradLine.zw - uGradLine.xy;
  float t = dot(uv - uGradLine.xy, g) / max(dot(g, g), 1e-8);
#else
  float t = length(uv - 0.5) * 2.0;
#endif
  vec4 col = gradientAt(t);
#endif
  oColor = vec4(col.rgb, col.a * cover * uOpacity);
}
)";

// Uses the same mapping from pixels to clip space as kCanvasVertex, with depth fixed at 0. The
// colour is blended linearly between corners: halfway from red to blue is (0.5, 0, 0.5). There is
// no opacity uniform, so any fading must already be in the vertex alpha. The noperspective
// qualifier has to stand in both stages, as GLSL 3.30 wants them to agree.
const char* const kColorVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
uniform mat3 uMatrix;
uniform vec2 uTarget;
noperspective out vec4 vColor;
void main() {
  vec3 p = uMatrix * vec3(aPos, 1.0);
  vColor = aColor;
  gl_Position = vec4(p.x / uTarget.x * 2.0 - 1.0, 1.0 - p.y / uTarget.y * 2.0, 0.0, 1.0);
}
)";

// Nothing but the interpolated colour: software rasterisers fill this through their fastest path.
const char* const kColorFragment = R"(#version 330 core
noperspective in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Opacity must act on the form of alpha the texture holds. At opacity 0.5 a straight texel (1, 0,
// 0, 0.8) becomes (1, 0, 0, 0.4), while its premultiplied form (0.8, 0, 0, 0.8) becomes (0.4, 0,
// 0, 0.4). The blend function has to fit: pictures and glyphs need their colour multiplied by
// alpha, premultiplied output must not be multiplied again. QUAD_COPY ignores uOpacity, so it is
// right only at full opacity.
const char* const kQuadFragment = R"(#version 330 core
// MODE (QUAD_*): a straight-alpha picture, an alpha mask in red (glyphs), a premultiplied picture,
// or a plain copy (a picture at full opacity: the simplest shader, which software rasterisers run
// through their fastest path).
noperspective in vec2 vUV;
out vec4 oColor;
uniform sampler2D uTex;
uniform vec4 uColor;   // tint of an alpha mask
uniform float uOpacity;
void main() {
#if MODE == QUAD_GLYPHS
  oColor = vec4(uColor.rgb, uColor.a * texture(uTex, vUV).r * uOpacity);
#elif MODE == QUAD_PREMULTIPLIED
  oColor = texture(uTex, vUV) * uOpacity;
#elif MODE == QUAD_COPY
  oColor = texture(uTex, vUV);
#else
  vec4 t = texture(uTex, vUV);
  oColor = vec4(t.rgb, t.a * uOpacity);
#endif
}
)";

// A matrix attribute takes one location per column: aUnitToWorld fills 3 to 6 and aUnitNormalMat 8
// to 10, which is why aEyeUnit sits at 7. The flat outputs are the same over a whole instance,
// while vUnit is interpolated with perspective so that each pixel gets its true point on the box.
// In the mesh branch normals have their own matrix, because uneven scaling would tilt them under
// uModel; they are normalised later, in the fragment shader.
const char* const kSceneVertex = R"(#version 330 core
// ELLIPSOID: the mesh's bounding box (aPos: a corner of the cube from -1 to 1) in its stead; the
// fragment shader finds the ellipsoid inside it. Ellipsoids alike but for their places are drawn in
// one go: each instance brings its own placement.
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
#if ELLIPSOID
layout(location = 3) in mat4 aUnitToWorld;   // the cube from -1 to 1 onto the mesh's box, in the world
layout(location = 7) in vec4 aEyeUnit;       // the eye in the cube's space; w: -1 when mirrored
layout(location = 8) in mat3 aUnitNormalMat;  // normals of the unit sphere into the world
out vec3 vUnit;                    // where on the box, in the space where the ellipsoid is the unit sphere
flat out mat4 vUnitToWorld;
flat out vec3 vEyeUnit;
flat out float vMirror;
flat out mat3 vUnitNormalMat;
void main() {
  vUnit = aPos;
  vUnitToWorld = aUnitToWorld;
  vEyeUnit = aEyeUnit.xyz;
  vMirror = aEyeUnit.w;
  vUnitNormalMat = aUnitNormalMat;
  gl_Position = uViewProj * (aUnitToWorld * vec4(aPos, 1.0));
}
#else
uniform mat4 uModel;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUV = aUV;
  gl_Position = uViewProj * w;
}
#endif
)";

const char* const kSceneFragment = R"(#version 330 core
// MODE (SCENE_*): lit, flat colour or unlit texture; HAS_TEX: a texture multiplies the colours;
// LIGHTS: the number of point lights; SPECULAR: highlights (off for a black specular colour);
// TWO_SIDE: back faces are lit as seen from their side; ELLIPSOID: an untextured ellipsoid drawn
// exactly, from its bounding box (kSceneVertex), each pixel's point, normal and depth found where
// its ray meets the surface.
// Light and material colours come premultiplied from the CPU, and the texture is read last: fewer
// live values per pixel, which a software rasteriser pays for dearly.
#if ELLIPSOID
in vec3 vUnit;
flat in mat4 vUnitToWorld;
flat in vec3 vEyeUnit;  // the eye in the space where the ellipsoid is the unit sphere
flat in float vMirror;  // -1: the cube's x runs against the mesh's
flat in mat3 vUnitNormalMat;
uniform mat4 uViewProj;
#else
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
#endif
out vec4 oColor;
uniform sampler2D uTex;
uniform vec4 uDiffuse;      // flat colour (SCENE_COLOR)
uniform vec3 uAmbient;
uniform vec3 uEmissive;
uniform float uAlpha;       // material alpha times opacity
uniform float uShininess;
#if LIGHTS > 0
uniform vec3 uLightPos[LIGHTS];
uniform vec3 uLightDiffuse[LIGHTS];   // light colour times diffuse colour
uniform vec3 uLightSpecular[LIGHTS];  // light colour times specular colour
#endif
uniform vec3 uEye;
uniform float uOpacity;
void main() {
#if ELLIPSOID
  // The ray from the eye through this pixel of the box, against the unit sphere: from the point of
  // the ray nearest the centre (m), half the chord (sqrt(s)) back towards the eye. Worked from that
  // nearest point, the far eye loses no precision.
  vec3 dir = normalize(vUnit - vEyeUnit);
  vec3 m = vEyeUnit - dot(vEyeUnit, dir) * dir;
  float s = 1.0 - dot(m, m);
  vec3 unit = m - sqrt(max(s, 0.0)) * dir;
#if HAS_TEX || MODE == SCENE_TEXTURE
  // The texture coordinates the mesh builder gives a sphere, at that point: once round the Y axis
  // from the seam at +Z, and from the +Y pole down. Their steps to the neighbouring pixels choose
  // the texture's level of detail; across the seam they are taken from the turn measured from the
  // other side, which has no jump there. (Worked out before any pixel is discarded: steps are taken
  // between neighbours.)
  float turn = atan(unit.x * vMirror, unit.z) * 0.15915494;
  vec2 uv = vec2(fract(turn), 0.5 - asin(clamp(unit.y, -1.0, 1.0)) * 0.31830989);
  vec2 uvDx = dFdx(uv), uvDy = dFdy(uv);
  float turnDx = dFdx(turn), turnDy = dFdy(turn);
  if (abs(turnDx) + abs(turnDy) < abs(uvDx.x) + abs(uvDy.x)) {
    uvDx.x = turnDx;
    uvDy.x = turnDy;
  }
#define TEXEL textureGrad(uTex, uv, uvDx, uvDy)
#endif
  if (s < 0.0) discard;
  vec4 world4 = vUnitToWorld * vec4(unit, 1.0);
  vec4 clip = uViewProj * world4;
  gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
  vec3 vWorld = world4.xyz;
  vec3 vNormal = vUnitNormalMat * unit;
#endif
#ifndef TEXEL
#define TEXEL texture(uTex, vUV)
#endif
#if MODE == SCENE_COLOR
  oColor = vec4(uDiffuse.rgb, uDiffuse.a * uOpacity);
#elif MODE == SCENE_TEXTURE
  vec4 tex = TEXEL;
  oColor = vec4(tex.rgb, tex.a * uOpacity);
#else
  vec3 diffuse = uAmbient;
  vec3 specular = vec3(0.0);
#if LIGHTS > 0
  vec3 N = normalize(vNormal);
#if TWO_SIDE
  if (!gl_FrontFacing) N = -N;
#endif
#if SPECULAR
  vec3 V = normalize(uEye - vWorld);
#endif
  // Blinn-Phong; the light count is fixed per program so the loop unrolls with direct indices.
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 L = normalize(uLightPos[i] - vWorld);
    float nl = max(dot(N, L), 0.0);
    diffuse += uLightDiffuse[i] * nl;
#if SPECULAR
    // Schlick's rational stand-in for pow(t, shininess): the same highlight at a fraction of the cost.
    float t = max(dot(N, normalize(L + V)), 0.0);
    specular += uLightSpecular[i] * (nl > 0.0 ? t / (uShininess - uShininess * t + t) : 0.0);
#endif
  }
#endif
#if HAS_TEX
  vec4 tex = TEXEL;
  oColor = vec4(tex.rgb * diffuse + specular + uEmissive, tex.a * uAlpha);
#else
  oColor = vec4(diffuse + specular + uEmissive, uAlpha);
#endif
#endif
}
)";

}  // namespace render::shaders
