/*
 * Turns a decoded picture into the node's terrain mesh, then answers height queries and draws the
 * grid from that mesh. The loaders differ only in where the picture comes from: they all end in
 * construireMaillage, which the setters also call to rebuild from the stored picture. GetHeight
 * relies on the cell counts, scale and vertices having been installed together. The line cache
 * follows the version number of the mesh data.
 */
#include "kit/NVXHeightmap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include "kit/NVXHeightUtils.h"
#include "kit/NVXHeightmapMesh.h"
#include "kit/NVXImageLoader.h"
#include "kit/NVXResources.h"

TNVXHeightmap::TNVXHeightmap(TFmxObject* owner) : TMesh(owner) {
  HitTest = false;
  RotationAngle.X = 180;
}

bool TNVXHeightmap::loadHeightmapFromFile(const std::string& filename) {
  std::error_code ec;
  // With an error_code, a failing lookup gives false instead of throwing.
  if (!std::filesystem::is_regular_file(filename, ec)) return false;
  const TBitmap picture = NVXImage::DecodeFile(filename);
  construireMaillage(&picture);
  return true;
}

void TNVXHeightmap::loadHeightmapFromStream(std::istream& stream) {
  const TBitmap picture = NVXImage::DecodeStream(stream);
  construireMaillage(&picture);
}

void TNVXHeightmap::loadHeightmapFromResource(const std::string& resourceName) {
  const auto bytes = NVXResources::Find(resourceName);
  const TBitmap picture = NVXImage::Decode(*bytes);
  construireMaillage(&picture);
}

void TNVXHeightmap::loadHeightmapFromBitmap(const TBitmap& picture) {
  if (picture.IsEmpty()) return;
  construireMaillage(&picture);
}

void TNVXHeightmap::RebuildMesh() { construireMaillage(nullptr); }

void TNVXHeightmap::SetFlou(int value) {
  if (value == fFlou) return;
  fFlou = value;
  construireMaillage(nullptr);
}

void TNVXHeightmap::SetUseRamp(bool value) {
  if (value == FUseRamp) return;
  FUseRamp = value;
  construireMaillage(nullptr);
}

void TNVXHeightmap::construireMaillage(const TBitmap* replacement) {
  // A null argument means rebuilding from the stored picture. Before the first load that picture
  // has no pixels, so a setter only records its value and the build stops at the size check.
  const TBitmap& source = replacement ? *replacement : fHeightmap;
  const int W = source.Width(), H = source.Height();
  if (W < 1 || H < 1) return;
  NVXHeightmapMesh::TBuild build = NVXHeightmapMesh::Build(source, fFlou, FUseRamp);
  // Everything that can fail is done: install the new state in one go (swaps do not throw).
  if (replacement) fHeightmap.Assign(*replacement);
  fSubdivisionsX = W;
  fSubdivisionsZ = H;
  Data.Vertices.swap(build.Mesh.Vertices);
  Data.Indices.swap(build.Mesh.Indices);
  // Only the two vectors were swapped, so Data must be told of the change: LinePoints compares its
  // version to decide whether the cached lines are stale.
  Data.Changed();
  fMaxHauteur = build.MaxHeight;
  fMinHauteur = build.MinHeight;
  // Height is read at build time. With Height 10 and heights from 0 to 200 the scale is 0.05;
  // equal extremes would divide by zero, so they give 0.
  if (fMaxHauteur != fMinHauteur)
    fMiseAEchelle = float(double(Height) / (double(fMaxHauteur) - double(fMinHauteur)));
  else
    fMiseAEchelle = 0;
}

float TNVXHeightmap::GetHeight(TPoint3D P) const {
  return hauteurSurMaillage(*this, P, fMiseAEchelle, fSubdivisionsX, fSubdivisionsZ);
}

const std::vector<glm::vec3>& TNVXHeightmap::LinePoints() {
  if (linePointsVersion_ != Data.Version()) {
    linePoints_.clear();
    linePoints_.reserve(Data.Indices.size() & ~size_t(1));
    // A line list takes the indices two by two: per cell A-B, D-D (no length) and B-C.
    for (size_t k = 0; k + 1 < Data.Indices.size(); k += 2) {
      const uint32_t a = Data.Indices[k], b = Data.Indices[k + 1];
      // A pair naming a missing vertex is skipped whole, which keeps the remaining points paired
      // as segments.
      if (a >= Data.Vertices.size() || b >= Data.Vertices.size()) continue;
      linePoints_.push_back(Data.Vertices[a].Position);
      linePoints_.push_back(Data.Vertices[b].Position);
    }
    linePointsVersion_ = Data.Version();
  }
  return linePoints_;
}

void TNVXHeightmap::RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity) {
  TMesh::RenderInternal(ctx, abs, opacity);
  if (!fTracerLignes || Data.Indices.empty()) return;
  const TAlphaColor color = fMaterialLignes ? fMaterialLignes->Color : TAlphaColors::White;
  // A hair above the surface (0.2 % of the node's height, up being the mesh's +Y), so that the
  // depth test does not break the lines into dashes where they lie on the triangles.
  const float lift = 0.002f * std::max(std::fabs(Height), 1.0f);
  // The rightmost matrix applies first, so the lift is added after MeshMatrix, in node units: a
  // Height of 10 lifts by 0.02.
  ctx.DrawLines(LinePoints(), abs * glm::translate(TMatrix3D(1.f), glm::vec3(0, lift, 0)) * MeshMatrix(), color, 1.0f);
}
