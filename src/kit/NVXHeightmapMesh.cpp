#include "kit/NVXHeightmapMesh.h"

#include <algorithm>
#include <cmath>

namespace NVXHeightmapMesh {

std::vector<uint8_t> CornerHeights(const TBitmap& picture) {
  const int W = picture.Width(), H = picture.Height();
  std::vector<uint8_t> corners(size_t(W + 1) * size_t(H + 1));
  if (picture.IsEmpty()) return corners;
  const uint8_t* px = picture.Data();
  for (int cj = 0; cj <= H; ++cj) {
    const int row = std::max(cj - 1, 0);
    const uint8_t* src = px + size_t(row) * size_t(W) * 4;
    uint8_t* dst = &corners[size_t(cj) * size_t(W + 1)];
    dst[0] = src[0];  // first column: the nearest pixel inside, column 0
    for (int ci = 1; ci <= W; ++ci) dst[ci] = src[size_t(ci - 1) * 4];
  }
  return corners;
}

namespace {

// Upward normal (mesh +Y) of the surface at corner (ci, cj), from central differences of the grid.
glm::vec3 CornerNormal(const std::vector<uint8_t>& c, int W, int H, int ci, int cj) {
  const size_t stride = size_t(W + 1);
  const int l = std::max(ci - 1, 0), r = std::min(ci + 1, W);
  const int t = std::max(cj - 1, 0), b = std::min(cj + 1, H);
  const float dx = (float(c[size_t(cj) * stride + r]) - float(c[size_t(cj) * stride + l])) / float(r - l);
  const float dz = (float(c[size_t(b) * stride + ci]) - float(c[size_t(t) * stride + ci])) / float(b - t);
  return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

}  // namespace

void WriteCells(const std::vector<uint8_t>& corners, int W, int H, bool useRamp, TMeshData& out) {
  const size_t cells = size_t(W) * size_t(H);
  out.Vertices.assign(cells * 4, TMeshVertex{});
  out.Indices.resize(cells * 6);
  if (cells == 0) {
    out.Changed();
    return;
  }
  const size_t stride = size_t(W + 1);
  // Normals of the corners, shared by the four cells that meet there: two rows at a time (the
  // cells' upper and lower corners), not a whole grid beside the vertices.
  std::vector<glm::vec3> upper(stride), lower(stride);
  const auto rowNormals = [&](int cj, std::vector<glm::vec3>& row) {
    for (int ci = 0; ci <= W; ++ci) row[size_t(ci)] = CornerNormal(corners, W, H, ci, cj);
  };
  rowNormals(0, upper);

  const double halfW = W / 2.0, halfH = H / 2.0;
  TMeshVertex* v = out.Vertices.data();
  uint32_t* idx = out.Indices.data();
  for (int j = 0; j < H; ++j) {
    const float z0 = float(-halfH + j), z1 = float(-halfH + j + 1);
    const float v0 = float(double(j) / H), v1 = float(double(j + 1) / H);
    const size_t r0 = size_t(j) * stride, r1 = r0 + stride;
    rowNormals(j + 1, lower);
    for (int i = 0; i < W; ++i) {
      const float x0 = float(-halfW + i), x1 = float(-halfW + i + 1);
      const size_t a = r0 + size_t(i), b = a + 1, d = r1 + size_t(i), c = d + 1;
      const float hA = corners[a], hB = corners[b], hC = corners[c], hD = corners[d];
      v[0].Position = {x0, hA, z0};
      v[1].Position = {x1, hB, z0};
      v[2].Position = {x1, hC, z1};
      v[3].Position = {x0, hD, z1};
      v[0].Normal = upper[size_t(i)];
      v[1].Normal = upper[size_t(i) + 1];
      v[2].Normal = lower[size_t(i) + 1];
      v[3].Normal = lower[size_t(i)];
      if (useRamp) {
        v[0].TexCoord = {std::fabs(hA) / 255.0f, 0.0f};
        v[1].TexCoord = {std::fabs(hB) / 255.0f, 0.0f};
        v[2].TexCoord = {std::fabs(hC) / 255.0f, 0.0f};
        v[3].TexCoord = {std::fabs(hD) / 255.0f, 0.0f};
      } else {
        const float u0 = float(double(i) / W), u1 = float(double(i + 1) / W);
        v[0].TexCoord = {u0, v0};
        v[1].TexCoord = {u1, v0};
        v[2].TexCoord = {u1, v1};
        v[3].TexCoord = {u0, v1};
      }
      const uint32_t base = uint32_t((size_t(j) * size_t(W) + size_t(i)) * 4);
      idx[0] = base;      // A
      idx[1] = base + 1;  // B
      idx[2] = base + 3;  // D
      idx[3] = base + 3;  // D
      idx[4] = base + 1;  // B
      idx[5] = base + 2;  // C
      v += 4;
      idx += 6;
    }
    upper.swap(lower);
  }
  out.Changed();
}

TBuild Build(const TBitmap& picture, int flou, bool useRamp) {
  TBuild result;
  const int W = picture.Width(), H = picture.Height();
  if (W < 1 || H < 1) return result;
  std::vector<uint8_t> corners;
  {
    TBitmap blurred;
    blurred.Assign(picture);
    blurred.StackBlur(std::clamp(flou, 0, kMaxBlurRadius));
    corners = CornerHeights(blurred);
  }  // the copy is freed here, before the big vertex buffer is allocated
  uint8_t mx = 0;
  for (uint8_t h : corners) mx = std::max(mx, h);
  result.MaxHeight = float(mx);
  result.MinHeight = 0;  // heights are never negative, so the smallest stays at its start value
  WriteCells(corners, W, H, useRamp, result.Mesh);
  result.Mesh.CalcTangentBinormals();
  return result;
}

}  // namespace NVXHeightmapMesh
