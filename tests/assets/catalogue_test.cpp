// Every picture the scene names is embedded at the size the scene expects.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/assets.h"
#include "assets/gen/recipes.h"
#include "pixels.h"

namespace {

using tavrin::assets::Image;
using tavrin::assets::testing::Alpha;

struct Expected {
  const char* name;
  int width;
  int height;
  bool opaque;  // textures painted on solid objects must have no holes
};

// Both the per-picture tests and the catalogue's count draw on this table, so a picture added to
// or dropped from the embedded set needs its row changed here too.
constexpr Expected kExpected[] = {
    {"tmsSky", 2048, 1024, true},
    {"lmsStar", 1024, 1024, true},
    {"lmsPlaneteGrise", 512, 512, true},
    {"lmsPlanetBlue", 2048, 2048, true},
    {"lmsAnneauPlanet", 512, 512, true},
    {"lmsAnneaux", 512, 512, false},
    {"lmsRedPlanet", 2048, 2048, true},
    {"lmsEnnemi", 512, 512, true},
    {"lmsEnnemiToit", 256, 256, true},
    {"lmsBonusBouclier", 128, 128, true},
    {"lmsBonusMunitions", 128, 128, true},
    {"lmsBonusPorteeTir", 128, 128, true},
    {"lmsBonusPuissanceTir", 128, 128, true},
    {"lmsBonusBouclierCote", 128, 128, true},
    {"lmsBonusMunitionsCote", 128, 128, true},
    {"lmsBonusPorteetirCote", 128, 128, true},
    {"lmsBonusPuissanceTirCote", 128, 128, true},
    {"imgTableauBord", 1920, 1080, false},
    {"Image1", 512, 256, false},
    {"imgViseur", 32, 32, false},
    {"btnOkCredits", 64, 64, false},
    {"icon", 256, 256, false},
    {"fxBurstFlash", 128, 128, false},
    {"fxBurstDebris", 128, 128, false},
};

class AssetSize : public ::testing::TestWithParam<Expected> {};

TEST_P(AssetSize, IsEmbeddedWithItsSizeAndFormat) {
  const Expected& e = GetParam();
  const Image* img = tavrin::assets::Find(e.name);
  // ASSERT ends this picture's test here, since the lines below go through the pointer; the other
  // rows still run as tests of their own.
  ASSERT_NE(img, nullptr) << e.name;
  EXPECT_STREQ(img->name, e.name);
  EXPECT_EQ(img->width, e.width);
  EXPECT_EQ(img->height, e.height);
  ASSERT_NE(img->rgba, nullptr);
  // Four bytes per pixel, all readable: count the fully transparent pixels.
  long clear = 0;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) clear += Alpha(*img, x, y) == 0;
  // Opaque means alpha 255 at each pixel, so a single 254 fails. The other pictures need at least
  // one pixel of alpha exactly 0; half-transparent ones don't count.
  if (e.opaque) {
    long notOpaque = 0;
    for (int y = 0; y < img->height; ++y)
      for (int x = 0; x < img->width; ++x) notOpaque += Alpha(*img, x, y) != 255;
    EXPECT_EQ(notOpaque, 0) << e.name << " has see-through pixels";
  } else {
    EXPECT_GT(clear, 0) << e.name << " should have a clear background";
  }
}

// Each row becomes its own named test. GoogleTest wants these names unique and free of spaces and
// punctuation, which limits what a picture in the table can be called.
INSTANTIATE_TEST_SUITE_P(Every, AssetSize, ::testing::ValuesIn(kExpected),
                         [](const ::testing::TestParamInfo<Expected>& info) { return std::string(info.param.name); });

TEST(AssetCatalogue, HoldsExactlyTheScenesPicturesOnce) {
  std::set<std::string> names;
  for (const Image& img : tavrin::assets::All()) names.insert(img.name);
  // The set drops repeats: 24 entries with one name used twice would leave 23 names, and the sizes
  // would differ.
  EXPECT_EQ(names.size(), tavrin::assets::All().size()) << "a name is embedded twice";
  // Equal counts plus each expected name found make the two sets the same. The count catches an
  // extra picture, the loop one swapped for another.
  EXPECT_EQ(names.size(), std::size(kExpected));
  for (const Expected& e : kExpected) EXPECT_EQ(names.count(e.name), 1u) << e.name;
}

TEST(AssetCatalogue, FindReturnsNullForUnknownNames) {
  EXPECT_EQ(tavrin::assets::Find(""), nullptr);
  EXPECT_EQ(tavrin::assets::Find("lmsSol"), nullptr);   // a material without a texture
  EXPECT_EQ(tavrin::assets::Find("tmssky"), nullptr);   // names are case-sensitive
  // The trailing space must not be trimmed away: only the exact name matches.
  EXPECT_EQ(tavrin::assets::Find("tmsSky "), nullptr);
}

// Addresses are compared, not contents: Find must hand out the table's own element, not a copy. A
// name held twice would fail here as well, as one lookup can't give both addresses.
TEST(AssetCatalogue, FindPointsIntoAll) {
  for (const Image& img : tavrin::assets::All()) EXPECT_EQ(tavrin::assets::Find(img.name), &img);
}

TEST(AssetCatalogue, GeneratorRecipesMatchTheEmbeddedTable) {
  const auto recipes = tavrin::assetgen::Recipes();
  const auto images = tavrin::assets::All();
  // The loop indexes both lists by the images' count, so unequal lengths must stop the test first.
  // Entries are paired by position, which makes the order of the recipes part of what is checked.
  ASSERT_EQ(recipes.size(), images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    EXPECT_STREQ(recipes[i].name, images[i].name);
    EXPECT_EQ(recipes[i].width, images[i].width);
    EXPECT_EQ(recipes[i].height, images[i].height);
  }
}

}  // namespace
