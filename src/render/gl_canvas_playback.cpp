// The canvas: 3D views, and playing the recorded frame back through OpenGL.
#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include "framework/viewport3d.h"
#include "render/gl_canvas.h"
#include "render/gl_canvas_commands.h"
#include "render/texture_setup.h"

namespace render {

// Plays a recorded frame through OpenGL, with 3D views slotted in among the 2D commands.
// DrawViewport3D only records a view; EndFrame uploads the gathered vertices and passes each
// command, in recorded order, to Run, which picks the handler for its kind. The handlers expect
// canvasVao to be bound and the usual straight-alpha blend function to be set, so one that changes
// either puts it back. Clears and views also look ahead in cmds_, so the list must not change
// while it plays.
void GLCanvas::DrawViewport3D(TViewport3D& viewport, const TRectF& r) {
  glm::vec2 c[4] = {Apply(matrix_, r.Left, r.Top), Apply(matrix_, r.Right, r.Top), Apply(matrix_, r.Right, r.Bottom),
                    Apply(matrix_, r.Left, r.Bottom)};
  // The matrix may rotate the rectangle, so the view takes the upright box around all four
  // corners.
  glm::vec2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Cmd cmd;
  cmd.kind = Cmd::Kind::Viewport;
  cmd.viewport = &viewport;
  // The 0.001 absorbs rounding in the matrix: a left edge at 9.9996 gives 10 rather than 9, and a
  // right edge at 20.0004 gives 20 rather than 21.
  cmd.x0 = std::max(0, int(std::floor(lo.x + 0.001f)));
  cmd.y0 = std::max(0, int(std::floor(lo.y + 0.001f)));
  cmd.x1 = std::min(width_, int(std::ceil(hi.x - 0.001f)));
  cmd.y1 = std::min(height_, int(std::ceil(hi.y - 0.001f)));
  if (cmd.x1 <= cmd.x0 || cmd.y1 <= cmd.y0) return;
  // A target without depth also takes the off-screen route, even at full scale, because the scaled
  // buffer brings its own depth attachment.
  cmd.scaled = renderScale_ < 0.999f || !targetHasDepth_;
  const float rs = renderScale_;
  if (cmd.scaled) {
    // At least one pixel, so a sliver of a view never asks for an empty texture; 300 pixels at a
    // scale of 0.5 give 150.
    cmd.scaledW = std::max(1, int(std::lround(float(cmd.x1 - cmd.x0) * rs)));
    cmd.scaledH = std::max(1, int(std::lround(float(cmd.y1 - cmd.y0) * rs)));
    // The stretched result: the buffer's bottom row (GL) is the view's bottom.
    cmd.first = verts_.size() / 4;
    // These corners are already window pixels, so RunViewport draws them with an identity matrix.
    PushRect(verts_, float(cmd.x0), float(cmd.y0), float(cmd.x1), float(cmd.y1), 0, 1, 1, 0);
    cmd.count = 6;
    cmd.blend = ColorA(viewport.Color) < 1.f;
  }
  cmds_.push_back(std::move(cmd));
}

// One colour and depth buffer serves all scaled views and is reallocated when the size differs
// from the last one. A failure stores size 0, which no request matches (sizes are at least 1), so
// the next call tries again.
bool GLCanvas::EnsureScaledTarget(int w, int h) {
  if (scaledFbo_ && scaledW_ == w && scaledH_ == h) return true;
  if (!scaledFbo_) {
    glGenFramebuffers(1, &scaledFbo_);
    glGenTextures(1, &scaledTex_);
    glGenRenderbuffers(1, &scaledDepth_);
  }
  glBindTexture(GL_TEXTURE_2D, scaledTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSingleLevelSampling(GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledTex_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Both outcomes of a reallocation leave the canvas's framebuffer bound, not the scaled one.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  scaledW_ = ok ? w : 0;
  scaledH_ = ok ? h : 0;
  return ok;
}

// Puts back what the 2D handlers take for granted, at the start of playback and after each 3D
// view. GL_BLEND is not touched, since each drawing handler switches it for itself.
void GLCanvas::Restore2DState() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // RunClear turns the scissor on only for partial clears; one left on would cut a full clear
  // short.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(res_.canvasVao);
}

// The result is false if error_ is set, whether during recording (a font that failed to load) or
// during playback. The remaining commands are still played after an error.
bool GLCanvas::EndFrame() {
  building_.commands = int(cmds_.size());
  Restore2DState();
  // Pictures are copied only into a single-sampled target: GL refuses to copy into a multisampled
  // one (a driver may force multisampling on the window); they are drawn there instead.
  GLint sampleBuffers = 0;
  // This query describes the bound draw framebuffer, so it has to follow Restore2DState, which
  // binds fbo_.
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  copyPictures_ = sampleBuffers == 0;
  glBindBuffer(GL_ARRAY_BUFFER, res_.canvasVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts_.size() * sizeof(float)), verts_.data(), GL_STREAM_DRAW);
  if (!batchVerts_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, res_.shapeBatchVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batchVerts_.size() * sizeof(float)), batchVerts_.data(),
                 GL_STREAM_DRAW);
  }
  if (!colorVerts_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, res_.colorVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(colorVerts_.size() * sizeof(float)), colorVerts_.data(),
                 GL_STREAM_DRAW);
  }
  for (size_t i = 0; i < cmds_.size(); ++i) Run(cmds_[i], i);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Taken after the loop, because the handlers still add to building_ while they run.
  stats_ = building_;
  cmds_.clear();
  return error_.empty();
}

void GLCanvas::Run(const Cmd& c, size_t index) {
  switch (c.kind) {
    case Cmd::Kind::Clear: RunClear(c, index); return;
    case Cmd::Kind::Shape: RunShape(c); return;
    case Cmd::Kind::Quads: RunQuads(c); return;
    case Cmd::Kind::ColorMesh: RunColorMesh(c); return;
    case Cmd::Kind::Viewport: RunViewport(c, index); return;
  }
}

void GLCanvas::RunClear(const Cmd& c, size_t index) {
  int x0 = std::max(c.x0, 0), y0 = std::max(c.y0, 0);
  int x1 = std::min(c.x1, width_), y1 = std::min(c.y1, height_);
  if (x1 <= x0 || y1 <= y0) return;
  ++building_.clears;
  // Right under a 3D view drawn straight into the same rectangle: the view does it, or leaves
  // it out when its sky covers every pixel.
  if (index + 1 < cmds_.size()) {
    const Cmd& n = cmds_[index + 1];
    // A scaled view does not qualify: it draws into its own buffer and may be blended over this
    // rectangle, which must then be cleared already. The view's rectangle was clamped when
    // recorded, so it is compared with the clamped one here.
    if (n.kind == Cmd::Kind::Viewport && !n.scaled && n.x0 == x0 && n.y0 == y0 && n.x1 == x1 && n.y1 == y1) {
      view3d_.SetPendingClear(c.clearColor);
      return;
    }
  }
  bool full = x0 == 0 && y0 == 0 && x1 == width_ && y1 == height_;
  if (!full) {
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom: in a target 600 high, rows 100 to 150 from the top start at
    // 600 - 150 = 450.
    glScissor(x0, height_ - y1, x1 - x0, y1 - y0);
  }
  glClearColor(c.clearColor.r, c.clearColor.g, c.clearColor.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void GLCanvas::RunShape(const Cmd& c) {
  const glm::vec2 target{float(width_), float(height_)};
  const ShapeParams& s = c.shape;
  ShapeVariant v = VariantOf(s);
  v.batch = c.batched;
  GLProgram* prog = res_.Shape(v);
  if (!prog) {
    // Only the first error is kept; this shape is skipped.
    if (error_.empty()) error_ = "a shape program could not be built";
    return;
  }
  GLProgram& p = *prog;
  p.Use();
  glUniformMatrix3fv(p.Loc("uMatrix"), 1, GL_FALSE, glm::value_ptr(c.matrix));
  glUniform2fv(p.Loc("uTarget"), 1, glm::value_ptr(target));
  if (s.opaque)
    glDisable(GL_BLEND);
  else
    glEnable(GL_BLEND);
  if (c.batched) {  // the rest of each shape's parameters comes with its vertices
    glUniform1f(p.Loc("uPixel"), c.pixel);
    glBindVertexArray(res_.shapeBatchVao);
    glDrawArrays(GL_TRIANGLES, GLint(c.first), c.count);
    glBindVertexArray(res_.canvasVao);
    return;
  }
  glUniform4f(p.Loc("uRect"), s.rect.Left, s.rect.Top, s.rect.Right, s.rect.Bottom);
  glUniform2fv(p.Loc("uRadius"), 1, glm::value_ptr(s.radius));
  glUniform1f(p.Loc("uStroke"), s.stroke);
  glUniform4fv(p.Loc("uColor"), 1, glm::value_ptr(s.color));
  // VariantOf gives 0 stops for solid fills and glows, which therefore skip the gradient uniforms.
  if (v.stops > 0) {
    glUniform4fv(p.Loc("uStopColor"), s.stops, glm::value_ptr(s.stopColor[0]));
    glUniform1fv(p.Loc("uStopOffset"), s.stops, s.stopOffset);
    glUniform1fv(p.Loc("uStopScale"), s.stops, s.stopScale);
    glUniform4fv(p.Loc("uGradLine"), 1, glm::value_ptr(s.gradLine));
  }
  glUniform1f(p.Loc("uOpacity"), s.opacity);
  glUniform4fv(p.Loc("uLine"), 1, glm::value_ptr(s.line));
  glUniform4fv(p.Loc("uDash"), 1, glm::value_ptr(s.dash));
  glUniform1f(p.Loc("uReach"), s.reach);
  glUniform1f(p.Loc("uPixel"), c.pixel);
  glDrawArrays(GL_TRIANGLES, GLint(c.first), c.count);
}

void GLCanvas::RunQuads(const Cmd& c) {
  // copySrc is filled only when the picture is shown at its own size, and then holds every opaque
  // run of the command, so the copy replaces the draw entirely.
  if (c.picture && !c.copySrc.empty() && copyPictures_) {
    building_.runsCopied += int(c.copySrc.size());
    res_.textures.CopyPicture(*c.picture, c.copySrc, c.copyDst, fbo_, height_);
    return;
  }
  const glm::vec2 target{float(width_), float(height_)};
  const bool copy = c.mode != QuadMode::Glyphs && c.opacity >= 1.f;
  GLProgram& p = res_.Quad(copy ? QuadMode::Copy : c.mode);
  p.Use();
  glUniformMatrix3fv(p.Loc("uMatrix"), 1, GL_FALSE, glm::value_ptr(c.matrix));
  glUniform2fv(p.Loc("uTarget"), 1, glm::value_ptr(target));
  glUniform4fv(p.Loc("uColor"), 1, glm::value_ptr(c.color));
  glUniform1f(p.Loc("uOpacity"), c.opacity);
  glUniform1i(p.Loc("uTex"), 0);
  // Pictures bind through the cache, which applies the chosen filter; glyph pages and halos come
  // as plain texture names.
  if (c.picture)
    TextureCache::Bind(*c.picture, c.filter);
  else
    glBindTexture(GL_TEXTURE_2D, c.tex);
  if (c.blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glDrawArrays(GL_TRIANGLES, GLint(c.first), c.count);
}

// Coloured triangles have their own vertex array, so the canvas's is bound again afterwards for
// the next handler.
void GLCanvas::RunColorMesh(const Cmd& c) {
  const glm::vec2 target{float(width_), float(height_)};
  GLProgram& p = res_.color;
  p.Use();
  glUniformMatrix3fv(p.Loc("uMatrix"), 1, GL_FALSE, glm::value_ptr(c.matrix));
  glUniform2fv(p.Loc("uTarget"), 1, glm::value_ptr(target));
  if (c.blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glBindVertexArray(res_.colorVao);
  glDrawArrays(GL_TRIANGLES, GLint(c.first), c.count);
  glBindVertexArray(res_.canvasVao);
}

void GLCanvas::RunViewport(const Cmd& c, size_t index) {
  // Opaque pictures painted later over this view: the 3D pass need not fill what they cover.
  std::vector<float> occ;
  // Only later commands count: a picture recorded earlier lies beneath the view and must not mask
  // it.
  for (size_t j = index + 1; j < cmds_.size(); ++j)
    occ.insert(occ.end(), cmds_[j].occluderTris.begin(), cmds_[j].occluderTris.end());
  // Six floats make a triangle: x and y for each of three corners.
  building_.occluderTris += int(occ.size() / 6);
  const int w = c.x1 - c.x0, h = c.y1 - c.y0;
  glm::mat3 toTarget(1.f);
  toTarget[2][0] = -float(c.x0);
  toTarget[2][1] = -float(c.y0);
  if (c.scaled) {
    if (!EnsureScaledTarget(c.scaledW, c.scaledH)) {
      if (error_.empty()) error_ = "the reduced-size 3D buffer could not be created";
      Restore2DState();
      return;
    }
    glm::mat3 s(1.f);
    s[0][0] = float(c.scaledW) / float(w);
    s[1][1] = float(c.scaledH) / float(h);
    // Shifts first, then scales: with x0 = 100 and a 400 pixel view drawn at 200, window x 300
    // becomes 200, then 100.
    toTarget = s * toTarget;
    view3d_.SetTarget({scaledFbo_, 0, 0, c.scaledW, c.scaledH, true});
    // The shared buffer may hold an earlier view; BeginScene clears it to transparent, so pixels
    // the scene leaves unpainted let the canvas show through.
    view3d_.SetClearOnBegin(true);
  } else {
    // The last value tells the 3D pass that it owns the whole framebuffer and needs no scissor.
    view3d_.SetTarget({fbo_, c.x0, height_ - c.y1, w, h, c.x0 == 0 && c.y0 == 0 && w == width_ && h == height_});
    // Drawn straight into the canvas, the view must keep the 2D content already under it.
    view3d_.SetClearOnBegin(false);
  }
  view3d_.SetOccluders(occ, toTarget);
  if (view3d_.BeginScene()) {
    c.viewport->RenderScene(view3d_);
    view3d_.EndScene();
  }
  view3d_.DropPendingClear();
  // The occluders are measured against this view's rectangle and must not carry over to the next
  // one.
  view3d_.SetOccluders({}, glm::mat3(1.f));
  // EndScene leaves no vertex array bound, so this must come before the stretched quad is drawn.
  Restore2DState();
  if (c.scaled) {
    GLProgram& p = res_.Quad(QuadMode::Copy);
    p.Use();
    glm::mat3 id(1.f);
    glm::vec2 target{float(width_), float(height_)};
    glUniformMatrix3fv(p.Loc("uMatrix"), 1, GL_FALSE, glm::value_ptr(id));
    glUniform2fv(p.Loc("uTarget"), 1, glm::value_ptr(target));
    glUniform1f(p.Loc("uOpacity"), 1.f);
    glUniform1i(p.Loc("uTex"), 0);
    glBindTexture(GL_TEXTURE_2D, scaledTex_);
    // Stretched over the whole area, also under opaque pictures: masking those through the depth
    // test costs a software rasteriser more than the pixels it saves.
    // Blended only where the view can be see-through: not when its sky filled every pixel.
    if (c.blend && !view3d_.FilledView()) {
      glEnable(GL_BLEND);
      // The buffer holds premultiplied colour: half-transparent white is stored as 0.5, and
      // multiplying by alpha again would darken it to 0.25.
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    glDrawArrays(GL_TRIANGLES, GLint(c.first), c.count);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

}  // namespace render
