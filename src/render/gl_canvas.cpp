// The canvas: frame recording and the anti-aliased shapes (rectangles, ellipses, lines, glows).
#include "render/gl_canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include "render/gl_canvas_commands.h"
#include "render/gradient_mesh.h"

namespace render {

GLCanvas::GLCanvas(RenderResources& res) : res_(res), view3d_(res) {}

GLCanvas::~GLCanvas() {
  if (scaledFbo_) glDeleteFramebuffers(1, &scaledFbo_);
  if (scaledTex_) glDeleteTextures(1, &scaledTex_);
  if (scaledDepth_) glDeleteRenderbuffers(1, &scaledDepth_);
}

void GLCanvas::SetViewportSize(int pixelW, int pixelH) {
  width_ = std::max(1, pixelW);
  height_ = std::max(1, pixelH);
}

void GLCanvas::SetRenderScale(float s) { renderScale_ = std::clamp(s, 0.1f, 1.f); }

void GLCanvas::BeginFrame(GLuint fbo) {
  fbo_ = fbo;
  cmds_.clear();
  verts_.clear();
  colorVerts_.clear();
  batchVerts_.clear();
  error_.clear();
  building_ = {};
  SetMatrix(glm::mat3(1.f));
  // Without a depth buffer in the target, 3D views go through the canvas's own buffer.
  GLint prev = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  GLint depthBits = 0;
  if (fbo_ == 0) {
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
  } else {
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    depthBits = type != GL_NONE ? 24 : 0;
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(prev));
  targetHasDepth_ = depthBits > 0;
}

void GLCanvas::SetMatrix(const glm::mat3& m) {
  glm::mat3 s(1.f);
  s[0][0] = scale_;
  s[1][1] = scale_;
  matrix_ = s * m;
}

bool GLCanvas::AxisAligned() const { return std::abs(matrix_[1][0]) < 1e-6f && std::abs(matrix_[0][1]) < 1e-6f; }

GLCanvas::Cmd GLCanvas::ShapeCmd(const ShapeParams& sp) const {
  Cmd c;
  c.kind = Cmd::Kind::Shape;
  c.matrix = matrix_;
  c.shape = sp;
  c.pixel = 1.f / std::sqrt(std::max(std::abs(Det2(matrix_)), 1e-12f));
  c.first = verts_.size() / 4;
  return c;
}

void GLCanvas::AddShape(const ShapeParams& sp, const TRectF& b) {
  Cmd c = ShapeCmd(sp);
  bool split = false;  // the middle of a large fill went into a draw of its own
  if (sp.shape == ShapeKind::Line) {
    // An oriented quad around the segment, wide enough for the caps and the anti-aliased edge.
    glm::vec2 a(sp.line.x, sp.line.y), bb(sp.line.z, sp.line.w);
    glm::vec2 d = bb - a;
    float len = glm::length(d);
    glm::vec2 dir = len > 1e-6f ? d / len : glm::vec2(1, 0);
    glm::vec2 n(-dir.y, dir.x);
    float ext = sp.stroke * 0.5f + 2.f * c.pixel;
    glm::vec2 e = dir * ext, f = n * ext;
    PushQuad(verts_, a - e - f, bb + e - f, bb + e + f, a - e + f);
  } else if (sp.stroke > 0 && (sp.shape == ShapeKind::Rectangle || sp.shape == ShapeKind::Ellipse)) {
    // An outline covers a frame only: leave out the middle, where no pixel would be drawn.
    const float m = sp.stroke * 0.5f + 2.f * c.pixel;
    glm::vec2 half(sp.rect.Width() * 0.5f, sp.rect.Height() * 0.5f);
    glm::vec2 hole = sp.shape == ShapeKind::Rectangle ? half - m - glm::max(sp.radius.x, sp.radius.y)
                                   : (half - 2.f * m) * 0.7f;  // inside the ellipse's inner edge
    if (hole.x > 0 && hole.y > 0 && 4.f * hole.x * hole.y > 0.25f * b.Width() * b.Height()) {
      glm::vec2 mid(sp.rect.Left + half.x, sp.rect.Top + half.y);
      float hl = mid.x - hole.x, hr = mid.x + hole.x, ht = mid.y - hole.y, hb = mid.y + hole.y;
      PushRect(verts_, b.Left, b.Top, b.Right, ht);
      PushRect(verts_, b.Left, hb, b.Right, b.Bottom);
      PushRect(verts_, b.Left, ht, hl, hb);
      PushRect(verts_, hr, ht, b.Right, hb);
    } else {
      PushRect(verts_, b.Left, b.Top, b.Right, b.Bottom);
    }
  } else if (const TRectF in = Inside(sp, c.pixel); in.Width() > 0 && in.Height() > 0) {
    // A large fill: its middle, where every pixel is fully covered, goes through the program
    // without the edge calculation (and without blending when opaque); the frame around it as usual.
    PushRect(verts_, b.Left, b.Top, b.Right, in.Top);
    PushRect(verts_, b.Left, in.Bottom, b.Right, b.Bottom);
    PushRect(verts_, b.Left, in.Top, in.Left, in.Bottom);
    PushRect(verts_, in.Right, in.Top, b.Right, in.Bottom);
    if (AddLinearMesh(sp, in)) {
      c.count = 24;
      cmds_.push_back(std::move(c));
      return;
    }
    split = true;
    Cmd mid = c;
    mid.shape.exact = true;
    mid.shape.opaque = sp.fill == FillKind::Solid && Opaque(sp);  // a gradient's blended alpha can fall a hair short of 1
    mid.first = verts_.size() / 4;
    PushRect(verts_, in.Left, in.Top, in.Right, in.Bottom);
    mid.count = 6;
    cmds_.push_back(std::move(mid));
    c.count = 24;
  } else {
    PushRect(verts_, b.Left, b.Top, b.Right, b.Bottom);
  }
  if (c.count == 0) c.count = GLsizei(verts_.size() / 4 - c.first);
  // Plain colours, no dashes: what a batch carries per vertex.
  const bool dashed = sp.dash != glm::vec4(0);
  if (batching_ && !split && sp.fill == FillKind::Solid && sp.shape != ShapeKind::Glow && !dashed) {
    AddToBatch(std::move(c));
    return;
  }
  cmds_.push_back(std::move(c));
}

void GLCanvas::AddToBatch(Cmd&& c) {
  const ShapeParams& s = c.shape;
  const glm::vec4 rect = s.shape == ShapeKind::Line ? s.line : glm::vec4(s.rect.Left, s.rect.Top, s.rect.Right, s.rect.Bottom);
  const size_t first = batchVerts_.size() / kBatchFloats;
  for (size_t i = c.first; i < c.first + size_t(c.count); ++i)
    batchVerts_.insert(batchVerts_.end(), {verts_[i * 4], verts_[i * 4 + 1], rect.x, rect.y, rect.z, rect.w, s.color.r,
                                           s.color.g, s.color.b, s.color.a, s.stroke, s.opacity, s.radius.x, s.radius.y});
  verts_.resize(c.first * 4);
  c.batched = true;
  c.first = first;
  if (!cmds_.empty()) {
    Cmd& last = cmds_.back();
    if (last.kind == Cmd::Kind::Shape && last.batched && last.first + size_t(last.count) == first &&
        last.matrix == c.matrix && last.pixel == c.pixel && last.shape.opaque == s.opaque &&
        VariantOf(last.shape).Key() == VariantOf(s).Key()) {
      last.count += c.count;
      ++building_.joined;
      return;
    }
  }
  cmds_.push_back(std::move(c));
}

bool GLCanvas::Opaque(const ShapeParams& sp) {
  return sp.opacity >= 1.f &&
         (sp.fill == FillKind::Solid ? sp.color.a >= 1.f
                       : std::all_of(sp.stopColor, sp.stopColor + sp.stops, [](const glm::vec4& k) { return k.a >= 1.f; }));
}

TRectF GLCanvas::Inside(const ShapeParams& sp, float pixel) const {
  // Worth a second draw only for large fills (in pixels), and kept two pixels inside the edge:
  // there the smoothed edge's coverage is exactly 1, so the picture does not change.
  constexpr float kMinPixels = 64.f * 64.f;
  if (sp.stroke > 0 || (sp.shape != ShapeKind::Rectangle && sp.shape != ShapeKind::Ellipse) || sp.exact || !AxisAligned()) return {};
  if (std::abs(Det2(matrix_)) * sp.rect.Width() * sp.rect.Height() < kMinPixels) return {};
  const float m = 2.f * pixel;
  const glm::vec2 half(std::abs(sp.rect.Width()) * 0.5f, std::abs(sp.rect.Height()) * 0.5f);
  // A rectangle's corners are rounded within its radii; an ellipse holds the square at 0.6 of its
  // half axes with room to spare for the approximate distance the shader uses.
  const glm::vec2 in = sp.shape == ShapeKind::Rectangle ? half - m - std::max(sp.radius.x, sp.radius.y) : half * 0.6f - m;
  if (in.x <= 0 || in.y <= 0) return {};
  const glm::vec2 mid((sp.rect.Left + sp.rect.Right) * 0.5f, (sp.rect.Top + sp.rect.Bottom) * 0.5f);
  return {mid.x - in.x, mid.y - in.y, mid.x + in.x, mid.y + in.y};
}

bool GLCanvas::AddLinearMesh(const ShapeParams& sp, const TRectF& area) {
  if (!gradientMeshes_ || sp.fill != FillKind::Linear || sp.shape != ShapeKind::Rectangle || sp.stroke > 0 ||
      sp.stops <= 0 || !AxisAligned())
    return false;
  const GradientStops stops{sp.stopColor, sp.stopOffset, sp.stops};
  Cmd c;
  c.kind = Cmd::Kind::ColorMesh;
  c.matrix = matrix_;
  c.first = colorVerts_.size() / 6;
  if (!AppendLinearGradient(area, sp.rect, stops, {sp.gradLine.x, sp.gradLine.y}, {sp.gradLine.z, sp.gradLine.w},
                            sp.opacity, colorVerts_))
    return false;
  c.count = GLsizei(colorVerts_.size() / 6 - c.first);
  c.blend = !Opaque(sp);
  AddColorMesh(std::move(c));
  ++building_.gradientMeshes;
  return true;
}

void GLCanvas::AddColorMesh(Cmd&& c) {
  if (batching_ && !cmds_.empty()) {
    Cmd& last = cmds_.back();
    // Triangles of one draw are blended in their order, so joining keeps the picture as it was.
    if (last.kind == Cmd::Kind::ColorMesh && last.first + size_t(last.count) == c.first && last.matrix == c.matrix &&
        last.blend == c.blend) {
      last.count += c.count;
      ++building_.joined;
      return;
    }
  }
  cmds_.push_back(std::move(c));
}

namespace {
// The largest alpha a square rectangle's fill takes at the centres of the pixels within `px`
// (window pixels), which `toLocal` maps into the fill's units: the shape program's own gradient,
// evaluated where its ramp is steepest apart (the ends of the range and the stops between them).
template <class SP>
float MostAlpha(const SP& sp, const glm::vec4& px, const std::function<glm::vec2(glm::vec2)>& toLocal) {
  if (sp.fill == FillKind::Solid) return sp.color.a * sp.opacity;
  const glm::vec2 size = glm::max(glm::vec2(sp.rect.Width(), sp.rect.Height()), glm::vec2(1e-4f));
  const glm::vec2 g(sp.gradLine.z - sp.gradLine.x, sp.gradLine.w - sp.gradLine.y);
  auto tAt = [&](glm::vec2 p) {
    const glm::vec2 uv = (toLocal(p) - glm::vec2(sp.rect.Left, sp.rect.Top)) / size;
    return glm::dot(uv - glm::vec2(sp.gradLine.x, sp.gradLine.y), g) / std::max(glm::dot(g, g), 1e-8f);
  };
  auto alphaAt = [&](float t) {
    t = std::clamp(t, 0.f, 1.f);
    float a = sp.stopColor[0].a;
    for (int i = 1; i < sp.stops; ++i)
      a = glm::mix(a, sp.stopColor[i].a, std::clamp((t - sp.stopOffset[i - 1]) * sp.stopScale[i], 0.f, 1.f));
    return a;
  };
  float t0 = 1e30f, t1 = -1e30f;
  for (glm::vec2 c : {glm::vec2(px.x + 0.5f, px.y + 0.5f), glm::vec2(px.z - 0.5f, px.y + 0.5f),
                      glm::vec2(px.x + 0.5f, px.w - 0.5f), glm::vec2(px.z - 0.5f, px.w - 0.5f)}) {
    t0 = std::min(t0, tAt(c));
    t1 = std::max(t1, tAt(c));
  }
  // A margin for the rounding of the program's interpolated positions.
  t0 -= 1e-3f;
  t1 += 1e-3f;
  float most = std::max(alphaAt(t0), alphaAt(t1));
  for (int i = 0; i < sp.stops; ++i)
    if (sp.stopOffset[i] > t0 && sp.stopOffset[i] < t1) most = std::max(most, alphaAt(sp.stopOffset[i]));
  return most * sp.opacity;
}
}  // namespace

bool GLCanvas::AddSplitRect(const ShapeParams& sp) {
  constexpr float kMinPixels = 64.f * 64.f;  // below this, one draw of the shape program costs less
  if (sp.fill == FillKind::Radial || !AxisAligned() || sp.stroke > 0) return false;
  const glm::vec2 p0 = Apply(matrix_, sp.rect.Left, sp.rect.Top), p1 = Apply(matrix_, sp.rect.Right, sp.rect.Bottom);
  // Pixels beyond the target are never drawn: its borders are edges on whole pixels.
  const glm::vec2 lo = glm::max(glm::min(p0, p1), glm::vec2(0.f));
  const glm::vec2 hi = glm::min(glm::max(p0, p1), glm::vec2(float(width_), float(height_)));
  if (hi.x <= lo.x || hi.y <= lo.y) return true;  // wholly outside: nothing to draw
  if ((hi.x - lo.x) * (hi.y - lo.y) < kMinPixels) return false;
  // Whole pixels inside (in0..in1) and every pixel touched (out0..out1); an edge within a hundredth
  // of a pixel boundary counts as on it, as for a rectangle on pixels.
  const glm::vec2 in0 = glm::ceil(lo - 0.01f), in1 = glm::floor(hi + 0.01f);
  const glm::vec2 out0 = glm::floor(lo + 0.01f), out1 = glm::ceil(hi - 0.01f);
  if (in1.x <= in0.x || in1.y <= in0.y) return false;
  const glm::mat3 inv = glm::inverse(matrix_);
  auto toLocal = [&inv](glm::vec2 p) { return glm::vec2(inv * glm::vec3(p, 1.f)); };
  auto localRect = [&](const glm::vec4& px) {
    const glm::vec2 a = toLocal({px.x, px.y}), b = toLocal({px.z, px.w});
    return TRectF{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  };

  // The whole pixels: a scissored clear, coloured triangles or the program without edges.
  if (sp.fill == FillKind::Solid && sp.color.a * sp.opacity >= 1.f) {
    Cmd c;
    c.kind = Cmd::Kind::Clear;
    c.x0 = int(in0.x);
    c.y0 = int(in0.y);
    c.x1 = int(in1.x);
    c.y1 = int(in1.y);
    c.clearColor = sp.color;
    cmds_.push_back(std::move(c));
  } else if (!AddLinearMesh(sp, localRect({in0.x, in0.y, in1.x, in1.y}))) {
    ShapeParams e = sp;
    e.exact = true;
    e.opaque = Opaque(sp);
    AddShape(e, localRect({in0.x, in0.y, in1.x, in1.y}));
  }

  // The partly covered rows across the whole width, then the columns between them.
  std::vector<glm::vec4> strips;
  if (out0.y < in0.y) strips.push_back({out0.x, out0.y, out1.x, in0.y});
  if (out1.y > in1.y) strips.push_back({out0.x, in1.y, out1.x, out1.y});
  if (out0.x < in0.x) strips.push_back({out0.x, in0.y, in0.x, in1.y});
  if (out1.x > in1.x) strips.push_back({in1.x, in0.y, out1.x, in1.y});
  Cmd c = ShapeCmd(sp);
  for (const glm::vec4& px : strips) {
    if (MostAlpha(sp, px, toLocal) <= 0.f) continue;  // nothing would show
    const TRectF l = localRect(px);
    PushRect(verts_, l.Left, l.Top, l.Right, l.Bottom);
  }
  c.count = GLsizei(verts_.size() / 4 - c.first);
  if (c.count > 0) cmds_.push_back(std::move(c));
  return true;
}

bool GLCanvas::AddGradientMesh(const ShapeParams& sp) {
  // Worth it for large areas only: below this the per-pixel shader costs less than the triangles.
  constexpr float kMinPixels = 128.f * 128.f;
  if (!gradientMeshes_ || sp.fill != FillKind::Radial || sp.stops <= 0) return false;
  if (std::abs(Det2(matrix_)) * sp.rect.Width() * sp.rect.Height() < kMinPixels) return false;
  const GradientStops stops{sp.stopColor, sp.stopOffset, sp.stops};
  Cmd c;
  c.kind = Cmd::Kind::ColorMesh;
  c.matrix = matrix_;
  c.first = colorVerts_.size() / 6;
  AppendRadialGradient(sp.rect, stops, sp.opacity, RadialSegments(stops), colorVerts_);
  c.count = GLsizei(colorVerts_.size() / 6 - c.first);
  c.blend = sp.opacity < 1.f ||
            std::any_of(sp.stopColor, sp.stopColor + sp.stops, [](const glm::vec4& k) { return k.a < 1.f; });
  AddColorMesh(std::move(c));
  ++building_.gradientMeshes;
  return true;
}

namespace {
// Brush colours into shape parameters.
template <class SP>
bool FillFromBrush(const TBrush& b, SP& sp) {
  if (b.Kind == TBrushKind::None) return false;
  if (b.Kind == TBrushKind::Solid || b.Gradient.Points.empty()) {
    sp.fill = FillKind::Solid;
    sp.color = ColorToVec4(b.Kind == TBrushKind::Solid ? b.Color : TAlphaColors::Null);
    return b.Kind == TBrushKind::Solid;
  }
  sp.fill = b.Gradient.Style == TGradientStyle::Linear ? FillKind::Linear : FillKind::Radial;
  std::vector<TGradientPoint> pts = b.Gradient.Points;
  std::stable_sort(pts.begin(), pts.end(), [](const auto& x, const auto& y) { return x.Offset < y.Offset; });
  if (pts.size() > 16) pts.resize(16);
  sp.stops = int(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    sp.stopColor[i] = ColorToVec4(pts[i].Color);
    sp.stopOffset[i] = std::clamp(pts[i].Offset, 0.f, 1.f);
    // Coincident stops switch colour at once: a step far steeper than a pixel.
    float span = i > 0 ? sp.stopOffset[i] - sp.stopOffset[i - 1] : 1.f;
    sp.stopScale[i] = span > 1e-6f ? 1.f / span : 1e7f;
  }
  sp.gradLine = {b.Gradient.StartPosition.X, b.Gradient.StartPosition.Y, b.Gradient.StopPosition.X,
                 b.Gradient.StopPosition.Y};
  return true;
}

CornerKind CornerOf(TCornerType c) {
  switch (c) {
    case TCornerType::Round: return CornerKind::Round;
    case TCornerType::Bevel: return CornerKind::Bevel;
    case TCornerType::InnerRound: return CornerKind::InnerRound;
    case TCornerType::InnerLine: return CornerKind::InnerLine;
  }
  return CornerKind::Round;
}

glm::vec4 DashPattern(TStrokeDash d) {
  switch (d) {
    case TStrokeDash::Solid: return {0, 0, 0, 0};
    case TStrokeDash::Dash: return {3, 1, 0, 0};
    case TStrokeDash::Dot: return {1, 1, 0, 0};
    case TStrokeDash::DashDot: return {3, 1, 1, 1};
  }
  return {0, 0, 0, 0};
}
}  // namespace

void GLCanvas::FillRect(const TRectF& r, float radiusX, float radiusY, TCornerType corners, const TBrush& b,
                        float opacity) {
  if (opacity <= 0 || r.Width() <= 0 || r.Height() <= 0) return;
  ShapeParams sp;
  if (!FillFromBrush(b, sp)) return;
  sp.shape = ShapeKind::Rectangle;
  sp.rect = r;
  sp.radius = {std::max(radiusX, 0.f), std::max(radiusY, 0.f)};
  sp.corner = CornerOf(corners);
  sp.opacity = std::min(opacity, 1.f);
  // A square rectangle on whole pixels has no edge to smooth: a plain opaque one is a scissored
  // clear (far cheaper to fill), any other is drawn over exactly its pixels.
  bool square = sp.radius.x <= 0 || sp.radius.y <= 0;
  bool onPixels = false;
  if (square && AxisAligned()) {
    glm::vec2 p0 = Apply(matrix_, r.Left, r.Top), p1 = Apply(matrix_, r.Right, r.Bottom);
    glm::vec2 lo = glm::min(p0, p1), hi = glm::max(p0, p1);
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.01f; };
    onPixels = whole(lo.x) && whole(lo.y) && whole(hi.x) && whole(hi.y);
    if (onPixels && sp.fill == FillKind::Solid && sp.color.a * sp.opacity >= 1.f) {
      Cmd c;
      c.kind = Cmd::Kind::Clear;
      c.x0 = int(std::round(lo.x));
      c.y0 = int(std::round(lo.y));
      c.x1 = int(std::round(hi.x));
      c.y1 = int(std::round(hi.y));
      c.clearColor = sp.color;
      cmds_.push_back(std::move(c));
      return;
    }
  }
  if (onPixels && (AddGradientMesh(sp) || AddLinearMesh(sp, r))) return;
  if (onPixels) {
    sp.exact = true;
    sp.opaque = Opaque(sp);
    AddShape(sp, r);
    return;
  }
  if (square && AddSplitRect(sp)) return;
  float m = 2.f / std::sqrt(std::max(std::abs(Det2(matrix_)), 1e-12f));
  AddShape(sp, {r.Left - m, r.Top - m, r.Right + m, r.Bottom + m});
}

void GLCanvas::DrawRect(const TRectF& r, float radiusX, float radiusY, TCornerType corners, const TStrokeBrush& s,
                        float opacity) {
  if (opacity <= 0 || s.Thickness <= 0) return;
  ShapeParams sp;
  if (!FillFromBrush(s, sp)) return;
  sp.shape = ShapeKind::Rectangle;
  sp.rect = r;
  sp.radius = {std::max(radiusX, 0.f), std::max(radiusY, 0.f)};
  sp.corner = CornerOf(corners);
  sp.stroke = s.Thickness;
  sp.opacity = std::min(opacity, 1.f);
  float m = s.Thickness * 0.5f + 2.f / std::sqrt(std::max(std::abs(Det2(matrix_)), 1e-12f));
  AddShape(sp, {r.Left - m, r.Top - m, r.Right + m, r.Bottom + m});
}

void GLCanvas::FillEllipse(const TRectF& r, const TBrush& b, float opacity) {
  if (opacity <= 0 || r.Width() <= 0 || r.Height() <= 0) return;
  ShapeParams sp;
  if (!FillFromBrush(b, sp)) return;
  sp.shape = ShapeKind::Ellipse;
  sp.rect = r;
  sp.opacity = std::min(opacity, 1.f);
  float m = 2.f / std::sqrt(std::max(std::abs(Det2(matrix_)), 1e-12f));
  AddShape(sp, {r.Left - m, r.Top - m, r.Right + m, r.Bottom + m});
}

void GLCanvas::DrawEllipse(const TRectF& r, const TStrokeBrush& s, float opacity) {
  if (opacity <= 0 || s.Thickness <= 0) return;
  ShapeParams sp;
  if (!FillFromBrush(s, sp)) return;
  sp.shape = ShapeKind::Ellipse;
  sp.rect = r;
  sp.stroke = s.Thickness;
  sp.opacity = std::min(opacity, 1.f);
  float m = s.Thickness * 0.5f + 2.f / std::sqrt(std::max(std::abs(Det2(matrix_)), 1e-12f));
  AddShape(sp, {r.Left - m, r.Top - m, r.Right + m, r.Bottom + m});
}

void GLCanvas::DrawLine(TPointF a, TPointF b, const TStrokeBrush& s, float opacity) {
  if (opacity <= 0 || s.Thickness <= 0) return;
  ShapeParams sp;
  if (!FillFromBrush(s, sp)) return;
  sp.shape = ShapeKind::Line;
  sp.rect = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
  sp.line = {a.X, a.Y, b.X, b.Y};
  sp.stroke = s.Thickness;
  sp.cap = s.Cap == TStrokeCap::Round ? LineCap::Round : LineCap::Flat;
  sp.dash = DashPattern(s.Dash);
  sp.opacity = std::min(opacity, 1.f);
  AddShape(sp, sp.rect);
}

void GLCanvas::DrawGlow(const TRectF& r, float radius, TAlphaColor color, float softness, float opacity) {
  if (opacity <= 0 || ColorA(color) <= 0) return;
  ShapeParams sp;
  sp.shape = ShapeKind::Glow;
  sp.rect = r;
  sp.radius = {std::max(radius, 0.f), std::max(radius, 0.f)};
  sp.color = ColorToVec4(color);
  sp.opacity = std::min(opacity, 1.f);
  sp.reach = GlowReach(softness);
  float m = sp.reach * 1.5f;
  AddShape(sp, {r.Left - m, r.Top - m, r.Right + m, r.Bottom + m});
}

}  // namespace render
