// Textures wrapped on spheres close without a seam and do not pinch at the poles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/assets.h"
#include "pixels.h"

namespace {

using tavrin::assets::Image;
using namespace tavrin::assets::testing;

const char* const kSphereTextures[] = {"tmsSky",       "lmsStar",         "lmsPlaneteGrise", "lmsPlanetBlue", "lmsAnneauPlanet",
                                       "lmsRedPlanet", "lmsAnneaux",      "lmsEnnemi",       "lmsEnnemiToit"};

class SphereTexture : public ::testing::TestWithParam<const char*> {};

TEST_P(SphereTexture, FirstAndLastColumnsMeetLikeNeighbours) {
  const Image* img = tavrin::assets::Find(GetParam());
  ASSERT_NE(img, nullptr);
  // What neighbouring columns differ by on average inside the picture.
  double inner = 0.0;
  const int samples = 64;
  for (int i = 0; i < samples; ++i) {
    const int x = 1 + i * (img->width - 3) / samples;
    inner += ColumnDifference(*img, x, x + 1);
  }
  inner /= samples;
  const double seam = ColumnDifference(*img, img->width - 1, 0);
  EXPECT_LE(seam, 2.0 * inner + 1.0) << GetParam() << ": seam " << seam << " vs neighbours " << inner;
}

INSTANTIATE_TEST_SUITE_P(Every, SphereTexture, ::testing::ValuesIn(kSphereTextures),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

double RowSpread(const Image& img, int y) {
  double sum = 0.0, sq = 0.0;
  for (int x = 0; x < img.width; ++x) {
    const double l = Luminance(PixelAt(img, x, y));
    sum += l;
    sq += l * l;
  }
  const double mean = sum / img.width;
  return std::sqrt(std::max(0.0, sq / img.width - mean * mean));
}

// All pixels of the top and bottom rows show nearly the same point, the pole: a pattern that
// changes along them (noise drawn in u, v instead of on the sphere) would pinch into a star there.
class PoleRow : public ::testing::TestWithParam<const char*> {};

TEST_P(PoleRow, VariesFarLessThanTheEquator) {
  const Image* img = tavrin::assets::Find(GetParam());
  ASSERT_NE(img, nullptr);
  const double equator = RowSpread(*img, img->height / 2);
  for (int y : {0, img->height - 1})
    EXPECT_LT(RowSpread(*img, y), 0.25 * equator + 1.0) << GetParam() << " row " << y << ", equator spread " << equator;
}

INSTANTIATE_TEST_SUITE_P(Planets, PoleRow,
                         ::testing::Values("lmsStar", "lmsPlaneteGrise", "lmsPlanetBlue", "lmsAnneauPlanet", "lmsRedPlanet",
                                           "lmsEnnemi", "lmsEnnemiToit"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The ring disc is seen from above and below: its bands depend on latitude only, the same on both
// faces, and it is clear where the planet stands.
TEST(RingTexture, IsSymmetricAboutTheEquatorAndClearInsideThePlanet) {
  const Image* img = tavrin::assets::Find("lmsAnneaux");
  ASSERT_NE(img, nullptr);
  const int h = img->height;
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < img->width; x += 7)
      for (int c = 0; c < 4; ++c)
        ASSERT_EQ(PixelAt(*img, x, y)[c], PixelAt(*img, x, h - 1 - y)[c]) << "row " << y << " column " << x;
  int banded = 0;
  for (int y = 0; y < h / 2; ++y) {
    const double radius = std::sin(3.14159265 * (y + 0.5) / h);  // share of the disc's radius
    const int a = Alpha(*img, img->width / 3, y);
    if (radius < 7.0 / 11.0) {
      EXPECT_EQ(a, 0) << "row " << y << " lies inside the planet";
    }
    banded += a > 0;
  }
  EXPECT_GT(banded, h / 8) << "the ring should cover a good part of the disc";
}

}  // namespace
