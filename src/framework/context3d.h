#pragma once
// The 3D drawing interface that scene nodes render through (TControl3D::RenderInternal).
// The renderer implements it with OpenGL, for the window and for off-screen targets.
#include <memory>
#include <vector>
#include "framework/bitmap.h"
#include "framework/types.h"

struct TMeshData;
class TMaterialSource;

// A point light as the context sees it: position in the scene's root frame, colour.
struct TLightInfo {
  glm::vec3 Position{0};
  TAlphaColor Color = TAlphaColors::White;
};

class TContext3D {
 public:
  virtual ~TContext3D() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Opens a scene on this context's target; false when the target cannot be drawn to.
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void Clear(TAlphaColor color, float depth, bool clearColor = true, bool clearDepth = true) = 0;
  // The camera: view matrix (scene root -> eye, eye looking along +Z with -Y up, +X right) and
  // projection (vertical angle of view in degrees).
  virtual void SetCameraMatrix(const TMatrix3D& view) = 0;
  virtual const TMatrix3D& CameraMatrix() const = 0;
  virtual void SetProjection(float angleOfViewDeg, float nearZ, float farZ) = 0;
  virtual void SetLights(const std::vector<TLightInfo>& lights) = 0;
  // Draws a mesh with its model matrix (mesh space -> scene root), material and opacity.
  virtual void DrawMesh(const TMeshData& mesh, const TMatrix3D& model, const TMaterialSource* material,
                        float opacity, bool twoSide) = 0;
  // Draws line segments (pairs of points, mesh space) in one colour.
  virtual void DrawLines(const std::vector<glm::vec3>& points, const TMatrix3D& model, TAlphaColor color,
                         float opacity) = 0;
  // Copies the rectangle (0,0,w,h) of the rendered target into bmp (bmp keeps its size; pixels outside
  // the target are left alone).
  virtual void CopyToBitmap(TBitmap& bmp) = 0;
};

// Makes off-screen contexts (render-to-texture). The renderer registers one; headless there is none
// and off-screen rendering is skipped.
class TContextManager {
 public:
  virtual ~TContextManager() = default;
  virtual std::unique_ptr<TContext3D> CreateFromTexture(int width, int height, int samples, bool depth) = 0;
  static void SetDefault(TContextManager* m);
  static TContextManager* Default();
};
