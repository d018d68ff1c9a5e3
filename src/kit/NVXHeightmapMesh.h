#pragma once
// Building the terrain mesh of a heightmap picture, apart from any scene node: one cell per pixel,
// four vertices and six indices per cell, heights from the red channel of a stack-blurred copy.
// Pure functions on CPU data, so the geometry is testable and measurable without a GPU.
#include <cstdint>
#include <vector>
#include "framework/bitmap.h"
#include "framework/mesh_data.h"

namespace NVXHeightmapMesh {

// Largest blur radius applied; a larger Flou blurs as much as this (the blur's cost grows with
// the radius).
constexpr int kMaxBlurRadius = 254;

// What one cell costs in the mesh: four vertices and six indices (248 bytes).
constexpr int64_t kBytesPerCell = 4 * int64_t(sizeof(TMeshVertex)) + 6 * int64_t(sizeof(uint32_t));
// The memory a terrain's mesh may take. A picture whose mesh would take more is refused from its
// header, before it is decoded: at most 1082401 pixels, 1040 x 1040 or any other shape.
constexpr int64_t kBudgetBytes = int64_t(256) << 20;
constexpr int64_t kMaxCells = kBudgetBytes / kBytesPerCell;

// The result of one build: the new mesh and the range of the sampled heights.
struct TBuild {
  TMeshData Mesh;
  float MinHeight = 0;  // starts at 0: only a negative height could lower it
  float MaxHeight = 0;  // largest sampled height
};

// Heights (red, 0..255) of the (W+1) x (H+1) grid corners of a W x H picture, row by row.
// Corner (i, j) reads pixel (i-1, j-1); on the first row and column, which fall outside the
// picture, it reads the nearest pixel inside it.
std::vector<uint8_t> CornerHeights(const TBitmap& picture);

// Writes the 4*W*H vertices (positions, normals from the slope of the corner grid, texture
// coordinates: ramp by height or spread over the terrain) and the 6*W*H indices A,B,D,D,B,C.
void WriteCells(const std::vector<uint8_t>& corners, int W, int H, bool useRamp, TMeshData& out);

// The whole build: blurred copy (radius `flou`, clamped to 0..kMaxBlurRadius), corner heights,
// cells, then tangents and binormals. `picture` itself is left untouched.
TBuild Build(const TBitmap& picture, int flou, bool useRamp);

}  // namespace NVXHeightmapMesh
