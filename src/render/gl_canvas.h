#pragma once
// The OpenGL implementation of TCanvas.
//
// Drawing calls are recorded during the frame and played back by EndFrame, in order. Recording first
// lets the 3D view know which opaque pictures will be painted over it, so it skips the pixels under
// them (filling pixels is what a software renderer pays for). Textures, glyphs and meshes are
// uploaded while recording, so nothing recorded refers back to the model except the viewports.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <glm/glm.hpp>
#include "framework/canvas.h"
#include "render/gl_context3d.h"
#include "render/render_resources.h"

namespace render {

class GLCanvas : public TCanvas {
 public:
  explicit GLCanvas(RenderResources& res);
  ~GLCanvas() override;

  // Window size in pixels and the number of pixels per unit of the model (high-DPI).
  void SetViewportSize(int pixelW, int pixelH);
  void SetScale(float s) { scale_ = s > 0 ? s : 1.f; }
  float Scale() const { return scale_; }
  // Fraction of its area's pixel size at which a 3D view is drawn, then stretched (0.1 .. 1).
  void SetRenderScale(float s);
  float RenderScale() const { return renderScale_; }
  // Leaving out transparent picture tiles and masking 3D views under opaque pictures (on by
  // default; off only to measure what it saves).
  void SetOverdrawCulling(bool on) { culling_ = on; }
  // Large radial gradients as rings of coloured triangles, and linear ones along an axis as bands,
  // rather than per-pixel evaluation (on by default; off only to compare the two).
  void SetGradientMeshes(bool on) { gradientMeshes_ = on; }
  // Small plain-coloured shapes of one kind drawn one after another share a draw, and so do texts
  // of one colour (on by default; off only to measure what it saves). A software rasteriser pays
  // for every draw, however few pixels it fills.
  void SetBatching(bool on) { batching_ = on; }
  // Fine untextured spheres in 3D views drawn exactly from their bounding boxes rather than as their
  // many small triangles (on by default; off only to measure what it saves).
  void SetExactEllipsoids(bool on) { view3d_.SetExactEllipsoids(on); }
  // Starts recording a frame into the framebuffer `fbo` (0: the window).
  void BeginFrame(GLuint fbo = 0);
  // Plays the frame back. Returns false when something could not be drawn (see Error()).
  bool EndFrame();
  // The first error met since BeginFrame ("" when none), such as a font that cannot be found.
  const std::string& Error() const { return error_; }

  void SetMatrix(const glm::mat3& m) override;
  void FillRect(const TRectF& r, float radiusX, float radiusY, TCornerType corners, const TBrush& b,
                float opacity) override;
  void DrawRect(const TRectF& r, float radiusX, float radiusY, TCornerType corners, const TStrokeBrush& s,
                float opacity) override;
  void FillEllipse(const TRectF& r, const TBrush& b, float opacity) override;
  void DrawEllipse(const TRectF& r, const TStrokeBrush& s, float opacity) override;
  void DrawLine(TPointF a, TPointF b, const TStrokeBrush& s, float opacity) override;
  void FillText(const TRectF& r, const std::string& utf8, const TTextSettings& t, float opacity) override;
  void DrawBitmap(const TBitmap& bmp, const TRectF& dst, float opacity) override;
  void DrawGlow(const TRectF& r, float radius, TAlphaColor color, float softness, float opacity) override;
  void DrawTextGlow(const TRectF& r, const std::string& utf8, const TTextSettings& t, TAlphaColor color, float softness,
                    float opacity) override;
  void DrawBitmapGlow(const TBitmap& bmp, const TRectF& dst, TAlphaColor color, float softness, float opacity) override;
  void DrawViewport3D(TViewport3D& viewport, const TRectF& r) override;

  // Statistics of the last played frame (for tests and benchmarks).
  struct Stats {
    int commands = 0;
    int clears = 0;          // solid rectangles drawn as scissored clears
    int tilesDrawn = 0;      // picture tiles drawn
    int tilesSkipped = 0;    // fully transparent picture tiles left out
    int runsCopied = 0;      // opaque runs of pictures at their size, copied instead of drawn
    int occluderTris = 0;    // triangles that masked a 3D view
    int gradientMeshes = 0;  // gradients drawn as coloured triangles
    int joined = 0;          // shapes and texts drawn in the draw of the one before them
  };
  const Stats& LastStats() const { return stats_; }

 private:
  // Lays the text out as FillText does and draws its glyphs in `color`, or their halos reaching
  // `haloRadius` pixels when that is above 0.
  void DrawGlyphs(const TRectF& r, const std::string& utf8, const TTextSettings& t, TAlphaColor color, int haloRadius,
                  float opacity);
  // How far, in pixels, a rectangle's or a picture's glow reaches for a softness of 0..1.
  static float GlowReach(float softness) { return 4.f + 16.f * std::clamp(softness, 0.f, 1.f); }
  struct Cmd;
  struct ShapeParams;
  static ShapeVariant VariantOf(const ShapeParams& sp);  // the shape program that draws them
  // A shape command under the current matrix, its vertices to follow from the buffer's end.
  Cmd ShapeCmd(const ShapeParams& sp) const;
  void AddShape(const ShapeParams& sp, const TRectF& bounds);
  // Moves a recorded shape's vertices into the batch buffer and joins it to the draw before it
  // when that one is of the same kind.
  void AddToBatch(Cmd&& c);
  static bool Opaque(const ShapeParams& sp);  // every pixel of the fill is opaque
  // The middle of a large fill where every pixel is fully covered (local units; empty if none).
  TRectF Inside(const ShapeParams& sp, float pixel) const;
  bool AddGradientMesh(const ShapeParams& sp);
  // A linear gradient along the rectangle's axes over `area` (local units, a part with no edge to
  // smooth) as bands of coloured triangles: the rasteriser interpolates the ramp, instead of evaluating it at every pixel.
  bool AddLinearMesh(const ShapeParams& sp, const TRectF& area);
  // Records coloured triangles, joined to the draw before them when that one is of coloured
  // triangles too and can take them.
  void AddColorMesh(Cmd&& c);
  // A large square rectangle, axis-aligned, with edges off whole pixels (a band whose inner edge
  // falls between pixels): the whole pixels inside go the way of a rectangle on pixels, and only the
  // partly covered rows and columns along its edges through the shape program, those beyond the
  // target or where the fill is fully transparent left out. False when it does not apply.
  bool AddSplitRect(const ShapeParams& sp);
  // Plays one recorded command back; `index` lets a clear or a 3D view look at the commands after it.
  void Run(const Cmd& c, size_t index);
  void RunClear(const Cmd& c, size_t index);
  void RunShape(const Cmd& c);
  void RunQuads(const Cmd& c);
  void RunColorMesh(const Cmd& c);
  void RunViewport(const Cmd& c, size_t index);
  void Restore2DState();
  bool AxisAligned() const;

  RenderResources& res_;
  int width_ = 1, height_ = 1;
  float scale_ = 1, renderScale_ = 1;
  glm::mat3 matrix_{1.f};  // local -> window pixels
  GLuint fbo_ = 0;
  bool copyPictures_ = true;  // the target takes pictures copied at their size (CopyPicture)
  bool targetHasDepth_ = true;
  bool culling_ = true;
  bool gradientMeshes_ = true;
  bool batching_ = true;
  std::vector<Cmd> cmds_;
  std::vector<float> verts_;  // x, y, u, v per vertex, for every recorded draw
  std::vector<float> colorVerts_;  // x, y, r, g, b, a per vertex, for coloured triangles
  static constexpr size_t kBatchFloats = 14;  // x, y, rectangle, RGBA, stroke, opacity, radii
  std::vector<float> batchVerts_;  // kBatchFloats per vertex, for shape batches
  std::string error_;
  Stats stats_, building_;
  GLContext3D view3d_;
  // The reduced-size buffer a scaled 3D view is drawn into, then stretched over its area.
  bool EnsureScaledTarget(int w, int h);
  GLuint scaledFbo_ = 0, scaledTex_ = 0, scaledDepth_ = 0;
  int scaledW_ = 0, scaledH_ = 0;
};

}  // namespace render
