#pragma once
// The canvas's recorded drawing commands and the geometry helpers shared by its source files
// (shapes, text, pictures, playback). Private to the canvas.
#include <vector>
#include <glm/glm.hpp>
#include "render/gl_canvas.h"
#include "render/shader_codes.h"

namespace render {

struct GLCanvas::ShapeParams {
  ShapeKind shape = ShapeKind::Rectangle;
  TRectF rect;
  glm::vec2 radius{0};
  CornerKind corner = CornerKind::Round;
  float stroke = 0;
  FillKind fill = FillKind::Solid;
  glm::vec4 color{1};
  int stops = 0;
  glm::vec4 stopColor[16];
  float stopOffset[16] = {};
  float stopScale[16] = {};  // 1 / the span from the previous stop
  glm::vec4 gradLine{0, 0, 0, 1};
  float opacity = 1;
  glm::vec4 line{0};
  LineCap cap = LineCap::Flat;
  glm::vec4 dash{0};
  float reach = 0;
  bool exact = false;   // a rectangle on whole pixels, drawn over exactly its pixels
  bool opaque = false;  // every pixel drawn is opaque: no blending
};

struct GLCanvas::Cmd {
  enum class Kind { Shape, Quads, Clear, Viewport, ColorMesh } kind = Kind::Shape;
  glm::mat3 matrix{1.f};
  size_t first = 0;
  GLsizei count = 0;
  // Shapes.
  ShapeParams shape;
  float pixel = 1;  // local units per pixel
  bool batched = false;  // first and count index batchVerts_: shapes of one kind, one draw
  // Coloured triangles: first and count index colorVerts_; blend as for quads.
  // Textured quads.
  GLuint tex = 0;
  GLTexture* picture = nullptr;
  TexFilter filter = TexFilter::Bilinear;
  QuadMode mode = QuadMode::Picture;  // a picture, glyphs or a premultiplied picture
  bool blend = true;
  glm::vec4 color{1};
  float opacity = 1;
  std::vector<float> occluderTris;  // window pixels: opaque parts of a picture
  // Opaque runs of a picture at its own size, copied rather than drawn: texel rectangles (x0, y0,
  // x1, y1) and the window pixel of each one's top-left corner.
  std::vector<glm::ivec4> copySrc;
  std::vector<glm::ivec2> copyDst;
  // Clears (also the pixel rectangle of a viewport).
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  glm::vec4 clearColor{0};
  // Viewports.
  TViewport3D* viewport = nullptr;
  bool scaled = false;
  int scaledW = 0, scaledH = 0;
};

inline ShapeVariant GLCanvas::VariantOf(const ShapeParams& s) {
  ShapeVariant v;
  const bool line = s.shape == ShapeKind::Line, glow = s.shape == ShapeKind::Glow;
  v.shape = s.shape;
  v.corner = s.radius.x > 0 && s.radius.y > 0 && (s.shape == ShapeKind::Rectangle || glow) ? s.corner
                                                                                            : CornerKind::Square;
  v.stroke = s.stroke > 0 && !line && !glow;
  v.fill = glow ? FillKind::Solid : s.fill;
  v.stops = v.fill != FillKind::Solid ? s.stops : 0;
  v.dash = line && s.dash.x + s.dash.y + s.dash.z + s.dash.w > 0 && s.stroke > 0;
  v.cap = line ? s.cap : LineCap::Flat;
  v.exact = s.exact;
  return v;
}

// Determinant of the 2x2 linear part: local area to pixel area.
inline float Det2(const glm::mat3& m) { return m[0][0] * m[1][1] - m[1][0] * m[0][1]; }

inline glm::vec2 Apply(const glm::mat3& m, float x, float y) {
  glm::vec3 p = m * glm::vec3(x, y, 1.f);
  return {p.x, p.y};
}

inline void PushVertex(std::vector<float>& v, float x, float y, float u = 0, float w = 0) {
  v.insert(v.end(), {x, y, u, w});
}

// Two triangles for the quad p0 p1 p2 p3 (in order around it) with texture coordinates.
inline void PushQuad(std::vector<float>& v, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 t0 = {},
              glm::vec2 t2 = {}) {
  PushVertex(v, p0.x, p0.y, t0.x, t0.y);
  PushVertex(v, p1.x, p1.y, t2.x, t0.y);
  PushVertex(v, p2.x, p2.y, t2.x, t2.y);
  PushVertex(v, p0.x, p0.y, t0.x, t0.y);
  PushVertex(v, p2.x, p2.y, t2.x, t2.y);
  PushVertex(v, p3.x, p3.y, t0.x, t2.y);
}

inline void PushRect(std::vector<float>& v, float l, float t, float r, float b, float u0 = 0, float v0 = 0, float u1 = 0,
              float v1 = 0) {
  PushQuad(v, {l, t}, {r, t}, {r, b}, {l, b}, {u0, v0}, {u1, v1});
}

}  // namespace render
