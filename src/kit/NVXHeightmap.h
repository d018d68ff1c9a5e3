#pragma once
// TNVXHeightmap: a mesh node that turns a picture into a terrain, one grid cell per pixel, the
// height of each grid corner taken from the red channel of a blurred copy of the picture. It can
// colour the terrain from a ramp by height (UseRamp), draw its grid as lines (ShowLines) and
// answer the terrain height under a point (GetHeight). It knows nothing of any game.
//
// Loading decodes the whole picture and builds the whole new mesh before anything is replaced:
// a load that fails throws and leaves the node exactly as it was, mesh included.
#include <istream>
#include <string>
#include <vector>
#include "framework/bitmap.h"
#include "framework/control3d.h"
#include "framework/material.h"

class TNVXHeightmap : public TMesh {
 public:
  // A node with no picture and no mesh, not hit-testable, turned 180 degrees about X.
  explicit TNVXHeightmap(TFmxObject* owner = nullptr);

  // Loads a picture file (PNG, BMP, GIF) and builds the mesh. Returns false, changing
  // nothing, when no regular file of that name exists (symbolic links followed); throws
  // EInvalidImage, changing nothing, when the file cannot be read or decoded, or when its header
  // gives more than NVXImage::kMaxPixels pixels (the mesh's memory budget).
  bool loadHeightmapFromFile(const std::string& filename);
  // Reads the rest of the stream as a picture and builds the mesh; EInvalidImage, changing
  // nothing, when it cannot be read or decoded.
  void loadHeightmapFromStream(std::istream& stream);
  // Loads a picture built into the executable (see NVXResources); EResNotFound, changing
  // nothing, for an unknown name.
  void loadHeightmapFromResource(const std::string& resourceName);
  // Takes a copy of an already decoded picture and builds the mesh (an empty picture clears
  // nothing and builds nothing, as a build with no cells).
  void loadHeightmapFromBitmap(const TBitmap& picture);
  // Builds the mesh again from the loaded picture with the current settings.
  void RebuildMesh();
  // The terrain height under P (node coordinates), 0 outside the terrain or before any load.
  // Throws std::out_of_range ("Argument hors limites") when the mesh does not match the grid.
  float GetHeight(TPoint3D P) const;

  // Blur radius in pixels applied to the copy that is sampled; setting a new value rebuilds.
  int Flou() const { return fFlou; }
  void SetFlou(int value);
  // Draw the grid lines over the surface; takes effect at the next drawing, no rebuild.
  bool ShowLines() const { return fTracerLignes; }
  void SetShowLines(bool value) { fTracerLignes = value; }
  // Colour material of the grid lines (not owned; its owner clears it before freeing it).
  TColorMaterialSource* MaterialLines() const { return fMaterialLignes; }
  void SetMaterialLines(TColorMaterialSource* m) { fMaterialLignes = m; }
  // Texture coordinates pick a ramp colour by height instead of spreading one texture; rebuilds.
  bool UseRamp() const { return FUseRamp; }
  void SetUseRamp(bool value);
  // Smallest and largest sampled heights of the last completed build.
  float MinHeight() const { return fMinHauteur; }
  float MaxHeight() const { return fMaxHauteur; }
  // Height scale: Height / (MaxHeight - MinHeight) of the last build (0 when the span is 0).
  float MiseAEchelle() const { return fMiseAEchelle; }
  // Grid cells along X and Z: the picture's size at the last load (0 before any).
  int SubdivisionsX() const { return fSubdivisionsX; }
  int SubdivisionsZ() const { return fSubdivisionsZ; }
  // The loaded picture (never blurred).
  const TBitmap& Heightmap() const { return fHeightmap; }

  // Draws the surface, then the grid lines when ShowLines is on (lifted by 0.2 % of Height so the
  // surface does not hide them).
  void RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity) override;

 private:
  // Builds from `picture` and, only once the build is complete, installs picture, counts, mesh
  // and height range together.
  void construireMaillage(const TBitmap* replacement);
  // The line list of the current mesh (indices taken two by two), cached per mesh version.
  const std::vector<glm::vec3>& LinePoints();

  int fSubdivisionsX = 0;
  int fSubdivisionsZ = 0;
  int fFlou = 0;
  TBitmap fHeightmap;
  bool fTracerLignes = false;
  bool FUseRamp = false;
  TColorMaterialSource* fMaterialLignes = nullptr;
  float fMiseAEchelle = 1.0f;
  float fMaxHauteur = 0;
  float fMinHauteur = 0;
  std::vector<glm::vec3> linePoints_;
  uint64_t linePointsVersion_ = 0;
};
