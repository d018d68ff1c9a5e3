// The heightmap terrain without a GPU: mesh layout, sampling, blur, texture coordinates, scale,
// height lookup, grid lines and failed loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "kit/NVXDefaultHeightmap.h"
#include "kit/NVXHeightUtils.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXHeightmapMesh.h"
#include "kit/NVXImageLoader.h"
#include "kit/NVXResources.h"
#include "recording_context.h"

#include <stb_image_write.h>

namespace {

// A W x H picture whose red channel is `reds` (row by row); green and blue hold other values so
// a mix-up of channels shows.
TBitmap Picture(int W, int H, const std::vector<uint8_t>& reds) {
  TBitmap b(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint32_t r = reds[size_t(y) * W + x];
      b.SetPixel(x, y, 0xFF000000u | (r << 16) | (uint32_t(255 - r) << 8) | 0x5A);
    }
  return b;
}

// A picture of one red value everywhere.
TBitmap Uniform(int W, int H, uint8_t red) { return Picture(W, H, std::vector<uint8_t>(size_t(W) * H, red)); }

// A PNG of the picture.
std::string EncodePng(const TBitmap& b) {
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size)); },
                         &out, b.Width(), b.Height(), 4, b.Data(), b.Width() * 4);
  return out;
}

// The height the grid corner (ci, cj) must get: pixel (ci-1, cj-1), the nearest pixel inside on the
// first row and column.
float Corner(const std::vector<uint8_t>& reds, int W, int ci, int cj) {
  return reds[size_t(std::max(cj - 1, 0)) * W + size_t(std::max(ci - 1, 0))];
}

// Everything a failed load must leave as it was.
struct TSnapshot {
  std::vector<glm::vec3> positions;
  std::vector<uint32_t> indices;
  uint64_t version;
  int sx, sz, w, h;
  uint32_t firstPixel;
  float mn, mx, scale;
  explicit TSnapshot(const TNVXHeightmap& m)
      : indices(m.Data.Indices), version(m.Data.Version()), sx(m.SubdivisionsX()), sz(m.SubdivisionsZ()),
        w(m.Heightmap().Width()), h(m.Heightmap().Height()), firstPixel(m.Heightmap().Pixel(0, 0)), mn(m.MinHeight()),
        mx(m.MaxHeight()), scale(m.MiseAEchelle()) {
    for (const auto& v : m.Data.Vertices) positions.push_back(v.Position);
  }
  bool operator==(const TSnapshot&) const = default;
};

}  // namespace

TEST(Heightmap, NewNodeHasNoTerrainAndRebuildsChangeNothing) {
  TNVXHeightmap m;
  EXPECT_FALSE(m.HitTest);
  EXPECT_EQ(m.RotationAngle.X, 180.f);
  EXPECT_EQ(m.Flou(), 0);
  m.RebuildMesh();
  m.SetFlou(2);
  m.SetUseRamp(true);
  EXPECT_TRUE(m.Data.Vertices.empty());
  EXPECT_TRUE(m.Data.Indices.empty());
  EXPECT_EQ(m.MiseAEchelle(), 1.0f);
  EXPECT_EQ(m.MinHeight(), 0.f);
  EXPECT_EQ(m.MaxHeight(), 0.f);
  for (TPoint3D p : {TPoint3D{0, 0, 0}, TPoint3D{0.2f, 5, -0.3f}, TPoint3D{-10, 0, 10}}) EXPECT_EQ(m.GetHeight(p), 0.f);
}

// Layout of the cells for several picture shapes, odd sizes included.
struct TLayoutCase {
  int W, H;
};
class HeightmapLayout : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(HeightmapLayout, CellsAreLaidOutRowByRowWithFourVerticesAndSixIndices) {
  const auto [W, H] = GetParam();
  std::vector<uint8_t> reds(size_t(W) * H);
  for (size_t k = 0; k < reds.size(); ++k) reds[k] = uint8_t(10 + 17 * k);
  TNVXHeightmap m;
  m.loadHeightmapFromBitmap(Picture(W, H, reds));
  ASSERT_EQ(m.Data.Vertices.size(), size_t(4 * W * H));
  ASSERT_EQ(m.Data.Indices.size(), size_t(6 * W * H));
  EXPECT_EQ(m.SubdivisionsX(), W);
  EXPECT_EQ(m.SubdivisionsZ(), H);
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) {
      const size_t cell = size_t(j) * W + i;
      const float x = -W / 2.0f + i, z = -H / 2.0f + j;
      const glm::vec3 want[4] = {{x, Corner(reds, W, i, j), z},
                                 {x + 1, Corner(reds, W, i + 1, j), z},
                                 {x + 1, Corner(reds, W, i + 1, j + 1), z + 1},
                                 {x, Corner(reds, W, i, j + 1), z + 1}};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(m.Data.Vertices[4 * cell + k].Position, want[k]) << "cell " << i << "," << j << " vertex " << k;
      const uint32_t b = uint32_t(4 * cell);
      const std::vector<uint32_t> idx(m.Data.Indices.begin() + 6 * cell, m.Data.Indices.begin() + 6 * cell + 6);
      EXPECT_EQ(idx, (std::vector<uint32_t>{b, b + 1, b + 3, b + 3, b + 1, b + 2}));
    }
  glm::vec3 mn, mx;
  m.Data.Bounds(mn, mx);
  EXPECT_EQ(mn.x, -W / 2.0f);
  EXPECT_EQ(mx.x, W / 2.0f);
  EXPECT_EQ(mn.z, -H / 2.0f);
  EXPECT_EQ(mx.z, H / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeightmapLayout,
                         ::testing::Values(TLayoutCase{2, 2}, TLayoutCase{3, 1}, TLayoutCase{1, 1}, TLayoutCase{4, 2},
                                           TLayoutCase{3, 5}));

TEST(Heightmap, FlouTwoSpreadsOnePixelOverFiveByFiveAndLeavesThePictureAlone) {
  std::vector<uint8_t> reds(81, 0);
  reds[4 * 9 + 4] = 255;
  const TBitmap picture = Picture(9, 9, reds);
  TNVXHeightmap m;
  m.loadHeightmapFromBitmap(picture);
  EXPECT_EQ(m.MaxHeight(), 255.f);  // Flou 0: the red value exactly
  const uint64_t before = m.Data.Version();
  m.SetFlou(2);
  EXPECT_NE(m.Data.Version(), before);
  const uint64_t after = m.Data.Version();
  m.SetFlou(2);  // same value: no rebuild
  EXPECT_EQ(m.Data.Version(), after);

  // Heights by pixel: corner (i + 1, j + 1) of the grid samples pixel (i, j).
  TBitmap blurred;
  blurred.Assign(picture);
  blurred.StackBlur(2);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const size_t cell = size_t(y) * 9 + x;  // vertex C of cell (x, y) is corner (x + 1, y + 1)
      const float h = m.Data.Vertices[4 * cell + 2].Position.y;
      const bool inside = std::abs(x - 4) <= 2 && std::abs(y - 4) <= 2;
      EXPECT_EQ(h > 0, inside) << x << "," << y;
      EXPECT_EQ(h, float((blurred.Pixel(x, y) >> 16) & 0xFF)) << x << "," << y;
    }
  EXPECT_EQ(m.MaxHeight(), m.Data.Vertices[4 * 40 + 2].Position.y);  // the centre holds the peak
  EXPECT_LT(m.MaxHeight(), 255.f);
  EXPECT_EQ(m.Heightmap().Pixel(4, 4) >> 16 & 0xFF, 255u);
  EXPECT_EQ(m.Heightmap().Pixel(3, 4) >> 16 & 0xFF, 0u);
}

TEST(Heightmap, TextureCoordinatesSpreadOrFollowTheRamp) {
  // Red 0 in the first pixel, 255 in the last; the first row/column corners repeat pixel 0.
  const std::vector<uint8_t> reds = {0, 100, 200, 255};
  TNVXHeightmap m;
  m.loadHeightmapFromBitmap(Picture(2, 2, reds));
  const auto& v = m.Data.Vertices;
  EXPECT_EQ(v[0].TexCoord, glm::vec2(0, 0));       // corner (-W/2, -H/2)
  EXPECT_EQ(v[4 * 3 + 2].TexCoord, glm::vec2(1, 1));  // corner (W/2, H/2)
  EXPECT_EQ(v[1].TexCoord, glm::vec2(0.5f, 0));
  m.SetUseRamp(true);
  EXPECT_EQ(m.Data.Vertices[4 * 3 + 2].TexCoord, glm::vec2(1, 0));  // red 255
  EXPECT_EQ(m.Data.Vertices[0].TexCoord, glm::vec2(0, 0));          // red 0
  EXPECT_EQ(m.Data.Vertices[4 * 3 + 1].TexCoord, glm::vec2(100 / 255.f, 0));
  m.SetUseRamp(false);
  EXPECT_EQ(m.Data.Vertices[4 * 3 + 2].TexCoord, glm::vec2(1, 1));
}

TEST(Heightmap, NormalsPointUpAndTangentsAreComputed) {
  TNVXHeightmap m;
  m.loadHeightmapFromBitmap(Uniform(3, 3, 40));
  for (const auto& v : m.Data.Vertices) {
    EXPECT_EQ(v.Normal, glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::length(v.Tangent), 1.0f, 1e-5f);
  }
  // A slope rising along +X tilts the normal towards -X.
  m.loadHeightmapFromBitmap(Picture(3, 1, {0, 100, 200}));
  EXPECT_LT(m.Data.Vertices[4 * 1 + 1].Normal.x, 0.f);
  EXPECT_GT(m.Data.Vertices[4 * 1 + 1].Normal.y, 0.f);
}

// Height range and scale.
struct TScaleCase {
  const char* name;
  TBitmap picture;
  float nodeHeight, wantMax, wantScale;
};

TEST(Heightmap, HeightRangeAndScale) {
  std::vector<uint8_t> ramp(16);
  for (size_t k = 0; k < ramp.size(); ++k) ramp[k] = uint8_t(50 + k * 100 / 15);  // 50 .. 150
  const TScaleCase cases[] = {
      {"all zero", Uniform(4, 4, 0), 1, 0, 0},
      {"uniform 80", Uniform(4, 4, 80), 1, 80, 1.0f / 80},
      {"50 to 150 on Height 10", Picture(4, 4, ramp), 10, 150, float(10.0 / 150)},
  };
  for (const auto& c : cases) {
    TNVXHeightmap m;
    m.Height = c.nodeHeight;
    m.loadHeightmapFromBitmap(c.picture);
    EXPECT_EQ(m.MinHeight(), 0.f) << c.name;
    EXPECT_EQ(m.MaxHeight(), c.wantMax) << c.name;
    EXPECT_FLOAT_EQ(m.MiseAEchelle(), c.wantScale) << c.name;
    if (c.wantMax == 0) {
      for (float x : {-1.5f, 0.f, 1.2f}) EXPECT_EQ(m.GetHeight({x, 0, 0.3f}), 0.f) << c.name;
    }
  }
}

TEST(HeightUtils, BarycentricHeightOnAGeneralTriangle) {
  // The plane y = 2x + 3z + 1 through a triangle that is not the unit one.
  auto plane = [](float x, float z) { return 2 * x + 3 * z + 1; };
  const TPoint3D p1{-1, plane(-1, 2), 2}, p2{4, plane(4, 0), 0}, p3{1, plane(1, 5), 5};
  for (TPointF at : {TPointF{1, 2}, TPointF{0, 3}, TPointF{4, 0}, TPointF{10, -3}})
    EXPECT_NEAR(hauteurBarycentrique(p1, p2, p3, at), plane(at.X, at.Y), 1e-4f);
}

class HeightLookup : public ::testing::Test {
 protected:
  // A 4 x 2 terrain with a distinct height at every pixel; node 8 x 1 x 4 (cells 2 x 2).
  void SetUp() override {
    reds = {10, 20, 30, 40, 50, 60, 70, 80};
    m.SetSize(8, 160, 4);
    m.loadHeightmapFromBitmap(Picture(4, 2, reds));
    scale = m.MiseAEchelle();
    ASSERT_FLOAT_EQ(scale, 2.0f);  // 160 / 80
  }
  float H(int ci, int cj) const { return Corner(reds, 4, ci, cj) * scale; }
  std::vector<uint8_t> reds;
  TNVXHeightmap m;
  float scale = 0;
};

TEST_F(HeightLookup, CornersCentresAndSecondTriangle) {
  // Cell (i, j) spans X from -4 + 2i and Z from -2 + 2j (2 units per cell).
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i) {
      const float x = -4.f + 2 * i, z = -2.f + 2 * j;
      EXPECT_FLOAT_EQ(m.GetHeight({x, 0, z}), H(i, j)) << "first corner of " << i << "," << j;
      EXPECT_FLOAT_EQ(m.GetHeight({x + 1, 0, z + 1}), (H(i + 1, j) + H(i, j + 1)) / 2) << "centre of " << i << "," << j;
      // fx = 0.75, fz = 0.75: triangle B, C, D.
      const float want = (1 - 0.75f) * H(i + 1, j) + (0.75f + 0.75f - 1) * H(i + 1, j + 1) + (1 - 0.75f) * H(i, j + 1);
      EXPECT_NEAR(m.GetHeight({x + 1.5f, 0, z + 1.5f}), want, 1e-3f) << "second triangle of " << i << "," << j;
    }
}

TEST_F(HeightLookup, PointsAtAndBeyondTheEdges) {
  struct TEdgeCase {
    TPoint3D p;
    bool zero;
  };
  const TEdgeCase cases[] = {
      {{4, 0, 0}, true},       // X at the far edge
      {{0, 0, 2}, true},       // Z at the far edge
      {{50, 0, -50}, true},    // far away
      {{-6, 0, 0}, true},      // one full cell before the near edge
      {{-7, 0, -1}, true},     // more than one cell before
      {{0, 0, -4.5f}, true},
      {{3.99f, 0, 1.99f}, false},
  };
  for (const auto& c : cases) {
    if (c.zero) {
      EXPECT_EQ(m.GetHeight(c.p), 0.f) << c.p.X << "," << c.p.Z;
    } else {
      EXPECT_NE(m.GetHeight(c.p), 0.f) << c.p.X << "," << c.p.Z;
    }
  }
  // Less than a cell before the near edge: extrapolated from triangle A, B, D of column 0.
  const float fx = -0.25f, fz = 0.5f;
  const float want = (1 - fx - fz) * H(0, 0) + fx * H(1, 0) + fz * H(0, 1);
  EXPECT_NEAR(m.GetHeight({-4.5f, 0, -1}), want, 1e-3f);
  // Non-finite points are outside the terrain, not an error.
  EXPECT_EQ(m.GetHeight({std::nanf(""), 0, 0}), 0.f);
  EXPECT_EQ(m.GetHeight({0, 0, INFINITY}), 0.f);
}

TEST_F(HeightLookup, MismatchedMeshIsAnArgumentError) {
  // Counts larger than the mesh: the lookup reaches past the vertex buffer.
  try {
    hauteurSurMaillage(m, {3.5f, 0, 1.5f}, 1, 8, 4);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Argument hors limites");
  }
  // Counts of 0: nothing to look up.
  EXPECT_EQ(hauteurSurMaillage(m, {0, 0, 0}, 1, 0, 2), 0.f);
  // An empty mesh with counts set.
  TNVXHeightmap empty;
  EXPECT_THROW(hauteurSurMaillage(empty, {0, 0, 0}, 1, 2, 2), std::out_of_range);
}

TEST(Heightmap, GridLinesDrawnOnlyWhenShown) {
  TNVXHeightmap m;
  m.loadHeightmapFromBitmap(Picture(2, 1, {30, 60}));
  TRecordingContext ctx(10, 10);
  m.RenderInternal(ctx, TMatrix3D(1.f), 1.f);
  EXPECT_EQ(ctx.meshes.size(), 1u);
  EXPECT_TRUE(ctx.lines.empty());

  TColorMaterialSource red;
  red.Color = TAlphaColors::Red;
  m.SetMaterialLines(&red);
  const uint64_t version = m.Data.Version();
  m.SetShowLines(true);
  EXPECT_EQ(m.Data.Version(), version);  // no rebuild
  m.RenderInternal(ctx, TMatrix3D(1.f), 0.5f);
  ASSERT_EQ(ctx.lines.size(), 1u);
  EXPECT_EQ(ctx.lines[0].color, TAlphaColors::Red);
  EXPECT_EQ(ctx.lines[0].opacity, 1.0f);
  // Drawn where the surface is, lifted a hair (0.2 % of Height) along the node's up axis.
  const glm::vec4 lineOrigin = ctx.lines[0].model * glm::vec4(0, 0, 0, 1);
  const glm::vec4 meshOrigin = ctx.meshes.back().model * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(lineOrigin.x, meshOrigin.x, 1e-6f);
  EXPECT_NEAR(lineOrigin.y - meshOrigin.y, 0.002f, 1e-6f);
  EXPECT_NEAR(lineOrigin.z, meshOrigin.z, 1e-6f);
  // Per cell: A-B (edge along X at z), D-D (no length), B-C (edge along Z at x + 1).
  const auto& pts = ctx.lines[0].points;
  ASSERT_EQ(pts.size(), 12u);
  const auto& v = m.Data.Vertices;
  for (int cell = 0; cell < 2; ++cell) {
    const auto* c = &v[4 * cell];
    const glm::vec3 want[6] = {c[0].Position, c[1].Position, c[3].Position, c[3].Position, c[1].Position, c[2].Position};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(pts[6 * cell + k], want[k]);
  }
  m.SetMaterialLines(nullptr);
  m.RenderInternal(ctx, TMatrix3D(1.f), 1.f);
  EXPECT_EQ(ctx.lines.back().color, TAlphaColors::White);  // the default line colour
  m.SetShowLines(false);
  m.RenderInternal(ctx, TMatrix3D(1.f), 1.f);
  EXPECT_EQ(ctx.lines.size(), 2u);
}

TEST(Heightmap, LoadsFromStreamFileAndResource) {
  const std::vector<uint8_t> reds = {0, 64, 128, 255, 32, 16};
  const std::string png = EncodePng(Picture(3, 2, reds));
  TNVXHeightmap fromStream;
  std::istringstream in(png);
  fromStream.loadHeightmapFromStream(in);
  EXPECT_EQ(fromStream.SubdivisionsX(), 3);
  EXPECT_EQ(fromStream.SubdivisionsZ(), 2);
  EXPECT_EQ(fromStream.MaxHeight(), 255.f);
  EXPECT_EQ(fromStream.Data.Vertices[4 * 5 + 2].Position.y, 16.f);  // last cell, corner C = pixel (2, 1)

  const auto path = std::filesystem::temp_directory_path() / "tavrin_heightmap_test.png";
  { std::ofstream(path, std::ios::binary) << png; }
  TNVXHeightmap fromFile;
  EXPECT_TRUE(fromFile.loadHeightmapFromFile(path.string()));
  std::filesystem::remove(path);
  EXPECT_EQ(TSnapshot(fromFile).positions, TSnapshot(fromStream).positions);

  TNVXHeightmap fromResource;
  fromResource.loadHeightmapFromResource(NVXResources::kDefaultHeightmap);
  EXPECT_EQ(fromResource.SubdivisionsX(), NVXDefaultHeightmap::kSize);
  EXPECT_EQ(fromResource.SubdivisionsZ(), NVXDefaultHeightmap::kSize);
  EXPECT_GT(fromResource.MaxHeight(), 200.f);  // hills, not a flat field
  EXPECT_EQ(fromResource.Heightmap().Pixel(17, 33) >> 16 & 0xFF, NVXDefaultHeightmap::HeightAt(17, 33));
}

// Inputs a load must turn away without touching the terrain.
TEST(Heightmap, FailedLoadsLeaveTheTerrainAsItWas) {
  TNVXHeightmap m;
  m.SetFlou(1);
  m.loadHeightmapFromBitmap(Picture(3, 2, {5, 90, 180, 40, 60, 250}));
  const TSnapshot before(m);

  std::string truncated = EncodePng(Uniform(16, 16, 7));
  truncated.resize(truncated.size() / 2);
  // A PNG header that claims 100000 x 100000 pixels.
  const std::string huge = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29) + "junk";
  // JPEG is not decoded (lossy, and the decoder at hand is unsafe on crafted input).
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20) + "\xFF\xD9";
  const std::string streams[] = {"", "not a picture at all", truncated, huge, std::string(1000, '\0'), jpeg};
  for (const auto& s : streams) {
    std::istringstream in(s);
    try {
      m.loadHeightmapFromStream(in);
      ADD_FAILURE() << "accepted a bad stream of " << s.size() << " bytes";
    } catch (const EInvalidImage& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(TSnapshot(m) == before) << "stream of " << s.size() << " bytes";
  }

  // A file that does not exist, or a directory: nothing happens and the call says so.
  const auto dir = std::filesystem::temp_directory_path();
  EXPECT_FALSE(m.loadHeightmapFromFile((dir / "tavrin_no_such_heightmap.png").string()));
  EXPECT_FALSE(m.loadHeightmapFromFile(dir.string()));
  // A file that is not a picture: an error naming the file.
  const auto bad = dir / "tavrin_bad_heightmap.png";
  { std::ofstream(bad, std::ios::binary) << "GIF89a?"; }
  try {
    m.loadHeightmapFromFile(bad.string());
    ADD_FAILURE() << "accepted a bad file";
  } catch (const EInvalidImage& e) {
    EXPECT_NE(std::string(e.what()).find(bad.filename().string()), std::string::npos) << e.what();
  }
  std::filesystem::remove(bad);
  // A resource the executable does not hold.
  try {
    m.loadHeightmapFromResource("NoSuchTerrain");
    ADD_FAILURE() << "accepted an unknown resource";
  } catch (const EResNotFound& e) {
    EXPECT_NE(std::string(e.what()).find("NoSuchTerrain"), std::string::npos);
  }
  EXPECT_TRUE(TSnapshot(m) == before);
}

TEST(Heightmap, ASuccessfulLoadReplacesEverything) {
  TNVXHeightmap m;
  m.loadHeightmapFromBitmap(Uniform(5, 5, 200));
  m.loadHeightmapFromBitmap(Uniform(2, 3, 20));
  EXPECT_EQ(m.SubdivisionsX(), 2);
  EXPECT_EQ(m.SubdivisionsZ(), 3);
  EXPECT_EQ(m.Data.Vertices.size(), 24u);
  EXPECT_EQ(m.MaxHeight(), 20.f);
  EXPECT_EQ(m.Heightmap().Width(), 2);
}
