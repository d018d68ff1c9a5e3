// The canvas: pictures, drawn tile by tile (transparent tiles left out, opaque ones unblended), and
// the glow around a picture's opaque parts.
#include <algorithm>
#include <cmath>
#include "render/gl_canvas.h"
#include "render/gl_canvas_commands.h"
#include "render/halo_mask.h"

namespace render {

namespace {

// Filtering for a picture's size on screen: exact copies sample the nearest texel, reductions use
// mipmaps. `p0` and `p1` are the destination's corners in window pixels.
TexFilter PictureFilter(const GLTexture& tex, const glm::mat3& matrix, bool axisAligned, const TRectF& dst, glm::vec2 p0,
                        glm::vec2 p1) {
  const float sx = glm::length(glm::vec2(matrix[0])) * std::abs(dst.Width());
  const float sy = glm::length(glm::vec2(matrix[1])) * std::abs(dst.Height());
  auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.01f; };
  if (axisAligned && std::abs(sx - float(tex.width)) < 0.01f && std::abs(sy - float(tex.height)) < 0.01f &&
      whole(p0.x) && whole(p0.y) && p1.x > p0.x && p1.y > p0.y)
    return TexFilter::Nearest;
  if (sx < 0.75f * float(tex.width) || sy < 0.75f * float(tex.height)) return TexFilter::Trilinear;
  return TexFilter::Bilinear;
}

// A rectangle of tiles of one kind (tile columns tx0..tx1, rows ty0..ty1, ends excluded).
struct TileRun {
  int tx0, tx1, ty0, ty1;
  TileKind kind;
};

// Runs of tiles along each row, opaque and mixed apart; transparent tiles are left out (when
// culling) and counted. A run that repeats the one of the row above extends it: fewer, larger
// rectangles, which a software rasteriser fills faster than strips.
std::vector<TileRun> MergedTileRuns(const GLTexture& tex, bool culling, int& tilesDrawn, int& tilesSkipped) {
  std::vector<TileRun> done, open, next;
  for (int ty = 0; ty < tex.tilesY; ++ty) {
    next.clear();
    int tx = 0;
    while (tx < tex.tilesX) {
      TileKind kind = culling ? tex.Tile(tx, ty) : TileKind::Mixed;
      if (kind == TileKind::Transparent) {
        ++tilesSkipped;
        ++tx;
        continue;
      }
      int end = tx;
      while (end < tex.tilesX && (culling ? tex.Tile(end, ty) : TileKind::Mixed) == kind) ++end;
      tilesDrawn += end - tx;
      auto above = std::find_if(open.begin(), open.end(),
                                [&](const TileRun& r) { return r.tx0 == tx && r.tx1 == end && r.kind == kind; });
      if (above != open.end()) {
        above->ty1 = ty + 1;
        next.push_back(*above);
        above->kind = TileKind::Transparent;  // taken
      } else {
        next.push_back({tx, end, ty, ty + 1, kind});
      }
      tx = end;
    }
    for (const TileRun& r : open)
      if (r.kind != TileKind::Transparent) done.push_back(r);
    open.swap(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  return done;
}

}  // namespace

void GLCanvas::DrawBitmap(const TBitmap& bmp, const TRectF& dst, float opacity) {
  if (opacity <= 0 || dst.Width() == 0 || dst.Height() == 0) return;
  GLTexture* tex = res_.textures.Get(bmp, res_.frame);
  if (!tex) return;
  opacity = std::min(opacity, 1.f);
  const glm::vec2 p0 = Apply(matrix_, dst.Left, dst.Top), p1 = Apply(matrix_, dst.Right, dst.Bottom);
  const TexFilter filter = PictureFilter(*tex, matrix_, AxisAligned(), dst, p0, p1);
  const std::vector<TileRun> runs = MergedTileRuns(*tex, culling_, building_.tilesDrawn, building_.tilesSkipped);

  // Each run as a quad: opaque ones drawn unblended (and, at the picture's size, copied), and
  // masking the 3D view under them.
  std::vector<float> solid, blended;
  std::vector<glm::ivec4> copySrc;
  std::vector<glm::ivec2> copyDst;
  const int T = TextureCache::kTile;
  const glm::ivec2 origin = glm::ivec2(glm::round(p0));
  const float fx = dst.Width() / float(tex->width), fy = dst.Height() / float(tex->height);
  std::vector<float> occ;
  for (const TileRun& run : runs) {
    int px0 = run.tx0 * T, px1 = std::min(run.tx1 * T, tex->width);
    int py0 = run.ty0 * T, py1 = std::min(run.ty1 * T, tex->height);
    float l = dst.Left + float(px0) * fx, r = dst.Left + float(px1) * fx;
    float t = dst.Top + float(py0) * fy, b = dst.Top + float(py1) * fy;
    float u0 = float(px0) / float(tex->width), u1 = float(px1) / float(tex->width);
    float v0 = float(py0) / float(tex->height), v1 = float(py1) / float(tex->height);
    bool opaque = run.kind == TileKind::Opaque && opacity >= 1.f;
    PushRect(opaque ? solid : blended, l, t, r, b, u0, v0, u1, v1);
    if (opaque && filter == TexFilter::Nearest) {
      copySrc.push_back({px0, py0, px1, py1});
      copyDst.push_back(origin + glm::ivec2(px0, py0));
    }
    if (opaque && culling_) {
      glm::vec2 a = Apply(matrix_, l, t), bb = Apply(matrix_, r, t), c = Apply(matrix_, r, b), d = Apply(matrix_, l, b);
      occ.insert(occ.end(), {a.x, a.y, bb.x, bb.y, c.x, c.y, a.x, a.y, c.x, c.y, d.x, d.y});
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<float>& v = pass == 0 ? solid : blended;
    if (v.empty()) continue;
    Cmd c;
    c.kind = Cmd::Kind::Quads;
    c.matrix = matrix_;
    c.picture = tex;
    c.filter = filter;
    c.mode = QuadMode::Picture;
    c.blend = pass == 1;
    c.opacity = opacity;
    c.first = verts_.size() / 4;
    c.count = GLsizei(v.size() / 4);
    if (pass == 0) {
      c.occluderTris = std::move(occ);  // NOLINT(bugprone-use-after-move): moved on the first pass only
      c.copySrc = std::move(copySrc);   // NOLINT(bugprone-use-after-move): likewise
      c.copyDst = std::move(copyDst);   // NOLINT(bugprone-use-after-move): likewise
    }
    verts_.insert(verts_.end(), v.begin(), v.end());
    cmds_.push_back(std::move(c));
  }
}

void GLCanvas::DrawBitmapGlow(const TBitmap& bmp, const TRectF& dst, TAlphaColor color, float softness,
                              float opacity) {
  if (opacity <= 0 || ColorA(color) <= 0 || dst.Width() <= 0 || dst.Height() <= 0 || bmp.IsEmpty()) return;
  // The same reach on screen as a rectangle's glow, worked out in the picture's texels.
  const float reachPx = GlowReach(softness);
  const float pxPerTexel = glm::length(glm::vec2(matrix_[0])) * dst.Width() / float(bmp.Width());
  if (pxPerTexel <= 1e-6f) return;
  const int radius = std::clamp(int(std::lround(reachPx / pxPerTexel)), 1, 64);
  GLTexture* halo = res_.textures.Halo(bmp, radius, res_.frame);
  if (!halo) return;
  const float pad = float(HaloPadding(radius));
  const float fx = dst.Width() / float(bmp.Width()), fy = dst.Height() / float(bmp.Height());
  std::vector<float> v;
  PushRect(v, dst.Left - pad * fx, dst.Top - pad * fy, dst.Right + pad * fx, dst.Bottom + pad * fy, 0, 0, 1, 1);
  Cmd c;
  c.kind = Cmd::Kind::Quads;
  c.matrix = matrix_;
  c.tex = halo->id;
  c.mode = QuadMode::Glyphs;
  c.blend = true;
  c.color = ColorToVec4(color);
  c.opacity = std::min(opacity, 1.f);
  c.first = verts_.size() / 4;
  c.count = GLsizei(v.size() / 4);
  verts_.insert(verts_.end(), v.begin(), v.end());
  cmds_.push_back(std::move(c));
}

}  // namespace render
