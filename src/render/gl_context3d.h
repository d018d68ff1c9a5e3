#pragma once
// The OpenGL implementation of TContext3D. Draws into a rectangle of a framebuffer: the window's
// (the viewport's area), a scaled-down buffer that the canvas stretches over that area, or an
// off-screen texture with multisampling that CopyToBitmap reads back.
//
// Translucent meshes are collected during the scene and drawn at EndScene, farthest first, so that
// what lies behind them shows through whatever the order of the nodes.
#include <epoxy/gl.h>
#include <memory>
#include <span>
#include <vector>
#include "framework/context3d.h"
#include "render/render_resources.h"

namespace render {

// Where a context draws: framebuffer object and the rectangle in it (GL coordinates, y up).
struct GLTarget {
  GLuint fbo = 0;
  int x = 0, y = 0, width = 0, height = 0;
  bool wholeFramebuffer = false;  // no scissor needed: clears stay on the fast path
};

class GLContext3D : public TContext3D {
 public:
  explicit GLContext3D(RenderResources& res);
  ~GLContext3D() override;
  // An off-screen context: a colour texture (and depth buffer), multisampled when samples > 1.
  // Returns nullptr when the size is not drawable or the framebuffer cannot be made.
  static std::unique_ptr<GLContext3D> CreateOffscreen(RenderResources& res, int width, int height, int samples,
                                                      bool depth);

  // Sets the framebuffer rectangle drawn into (window and scaled targets).
  void SetTarget(const GLTarget& t) { target_ = t; }
  const GLTarget& Target() const { return target_; }
  // Clears colour to transparent at BeginScene (a scaled buffer reused from frame to frame).
  void SetClearOnBegin(bool c) { clearOnBegin_ = c; }
  // A colour clear of the target's rectangle that the canvas asked for just before this scene. It
  // is done before the first pixel is drawn, or left out when a sky shell around the eye covers
  // the whole target first (then it would only be painted over).
  void SetPendingClear(const glm::vec4& color) {
    pendingClear_ = true;
    pendingColor_ = color;
  }
  void DropPendingClear() { pendingClear_ = false; }
  // Fine opaque spheres and ellipsoids (untextured, or textured as spheres are) drawn as the exact surfaces they stand for, from
  // their bounding boxes (on by default; off only to measure what it saves).
  void SetExactEllipsoids(bool on) { exactEllipsoids_ = on; }
  // Whether the last scene's sky shell covered every pixel with opaque colour.
  bool FilledView() const { return filledView_; }
  // Triangles (window pixels, x,y pairs) that opaque 2D pictures will cover: with each depth clear
  // (made only around the meshes, see gl_context3d_depth.cpp) they are written into the depth
  // buffer so that the 3D pass skips the pixels under them.
  // `windowToTarget` maps window pixels to this target's pixels (y down).
  void SetOccluders(std::vector<float> tris, const glm::mat3& windowToTarget);
  // Writes the nearest depth (or `ndcDepth`) under the triangles (window pixels, mapped by toTarget
  // into the currently bound w x h target) without touching colour.
  void DrawDepthMask(const std::vector<float>& tris, const glm::mat3& toTarget, int w, int h,
                     float ndcDepth = -1.f);

  int Width() const override { return target_.width; }
  int Height() const override { return target_.height; }
  bool BeginScene() override;
  void EndScene() override;
  void Clear(TAlphaColor color, float depth, bool clearColor = true, bool clearDepth = true) override;
  void SetCameraMatrix(const TMatrix3D& view) override { view_ = view; }
  const TMatrix3D& CameraMatrix() const override { return view_; }
  void SetProjection(float angleOfViewDeg, float nearZ, float farZ) override;
  void SetLights(const std::vector<TLightInfo>& lights) override { lights_ = lights; }
  void DrawMesh(const TMeshData& mesh, const TMatrix3D& model, const TMaterialSource* material, float opacity,
                bool twoSide) override;
  void DrawLines(const std::vector<glm::vec3>& points, const TMatrix3D& model, TAlphaColor color,
                 float opacity) override;
  void CopyToBitmap(TBitmap& bmp) override;

  // Projection used for drawing: the perspective after the turn from the scene's eye (+Z ahead,
  // -Y up) to GL's eye (-Z ahead, +Y up). Exposed for tests.
  glm::mat4 GLProjection() const;

 private:
  struct Item;
  // DrawMesh's steps. The material's colours, mode and texture into the item; false when the mesh
  // would change no pixel.
  bool TakeMaterial(Item& it, const TMaterialSource* material);
  // Whether a lit item comes out white at every pixel whatever the lights (drawn as flat white).
  static bool SaturatesWhite(const Item& it);
  // Bilinear, or trilinear when the texture is shown much smaller than its size (`eye`: the
  // model's origin in the eye's frame).
  TexFilter TextureFilterFor(const Item& it, const glm::vec4& eye, bool outside) const;
  // Drops the lights that cannot reach the drawn side of a one-sided lit mesh.
  void LeaveOutDarkLights(Item& it) const;
  // An item in view: kept for the translucent pass, drawn as the backdrop, kept for the deferred
  // depth work, or drawn now.
  void Submit(Item& it);
  // Draws an item; an ellipsoid with the others `alike` (itself among them) in one go.
  void Draw(const Item& it, std::span<const Item> alike = {});
  // Opaque items: each in turn, but the ellipsoids alike but for their places, gathered and drawn
  // together once the others are done (the depth test makes the order of opaque pixels moot).
  void DrawOpaque(const std::vector<Item>& items);
  // Makes ready what the first draw of a mesh out of view would need (texture mipmaps, program).
  void Prepare(const Item& it);
  // The lights that can reach the mesh into lit[] (in scene order); their count.
  int ReachingLights(const Item& it, const TLightInfo** lit) const;
  // The scene program for the item lit by `lights` lights (compiled on first use).
  GLProgram* ProgramFor(const Item& it, int lights);
  void DrawBackdrop(const Item& it);
  // Whether an opaque item can be drawn as the exact ellipsoid within its mesh's bounds: a fine
  // ellipsoid, untextured or with a sphere's texture coordinates, one-sided, its box wholly in front of the eye, in a target of one
  // sample per pixel.
  bool DrawsAsEllipsoid(const Item& it) const;
  // Ellipsoids differing only in their placement, as instances of one box (gl_context3d_ellipsoids.cpp).
  void DrawEllipsoids(std::span<const Item> items);
  std::vector<float> instanceData_;
  void DrawOccluders();
  // Depth work left for the end of the scene: after a depth clear, opaque meshes wait so that the
  // clear and the occluders can be limited to the pixels the meshes can touch.
  glm::ivec4 PixelRect(const GLMesh& mesh, const TMatrix3D& model) const;
  void MaterializeDepth();  // the whole clear now, and the waiting meshes drawn (lines need depth)
  void DrawDeferred();      // the clear per group of overlapping meshes, then the meshes
  // The occluders' triangles cut to a rectangle (GL rows), in target pixels (rows from the top).
  void ClipOccluders(const glm::ivec4& rect, std::vector<float>& tris) const;
  bool depthDeferred_ = false;
  float clearDepth_ = 1.f;
  std::vector<Item> deferred_;
  // True when the mesh, placed by `model`, lies wholly outside the view volume.
  bool OutsideView(const GLMesh& mesh, const TMatrix3D& model) const;
  RenderResources& res_;
  GLTarget target_;
  bool clearOnBegin_ = false;
  bool depthJustCleared_ = false;  // no opaque mesh or line drawn since the last depth clear
  bool pendingClear_ = false;
  bool filledView_ = false;
  bool multisampled_ = false;  // the target has several samples per pixel
  bool exactEllipsoids_ = true;
  glm::vec4 pendingColor_{0};
  void FlushPendingClear();
  // Whether a backdrop shell placed by `model` fills every pixel of the view.
  bool FillsView(const GLMesh& mesh, const TMatrix3D& model) const;
  // How many times a closed backdrop shell's texture is blown up on screen, on average (0 when it
  // cannot tell). From kDoubleBackdropAbove on, the backdrop samples the texture's doubled copy:
  // that copy is then still shown at 1.25 times its size or more, so its nearest texels never skip
  // any of the picture.
  float BackdropMagnification(const GLMesh& mesh, const GLTexture& tex) const;
  static constexpr float kDoubleBackdropAbove = 2.5f;
  int sceneDepth_ = 0;
  GLint savedFbo_ = 0;
  GLint savedViewport_[4] = {0, 0, 0, 0};
  TMatrix3D view_{1.f};
  float fovDeg_ = 45, near_ = 0.1f, far_ = 1000;
  std::vector<TLightInfo> lights_;
  std::vector<Item> translucent_;
  std::vector<float> occluders_;
  glm::mat3 windowToTarget_{1.f};
  GLuint occVao_ = 0, occVbo_ = 0;
  GLuint boxVao_ = 0, boxVbo_ = 0, boxIbo_ = 0;  // the cube from -1 to 1, faces wound outwards
  GLuint instanceVbo_ = 0;                        // each ellipsoid's placement, one per instance
  // Off-screen resources.
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;  // multisampled buffers
  GLuint fbo_ = 0, colorTex_ = 0, depthRb_ = 0;   // resolved texture (and depth when not multisampled)
};

}  // namespace render
