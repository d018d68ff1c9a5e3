// The generator is the source of the art: painting a recipe again with its seed gives exactly the
// embedded bytes (so every build and run gives the same pictures), and the seed matters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/assets.h"
#include "assets/gen/recipes.h"

namespace {

using tavrin::assetgen::Picture;
using tavrin::assetgen::Recipe;

// The recipe list yields one parameterised case per name, and each case paints that recipe and
// compares it with the embedded picture of the same name. The other tests give Paint explicit
// seeds, or look up names that match no recipe.
std::vector<std::string> RecipeNames() {
  std::vector<std::string> names;
  for (const Recipe& r : tavrin::assetgen::Recipes()) names.push_back(r.name);
  return names;
}

class Regenerate : public ::testing::TestWithParam<std::string> {};

TEST_P(Regenerate, GivesTheEmbeddedBytes) {
  const Recipe* recipe = tavrin::assetgen::FindRecipe(GetParam());
  ASSERT_NE(recipe, nullptr);
  const tavrin::assets::Image* img = tavrin::assets::Find(GetParam());
  ASSERT_NE(img, nullptr);
  const Picture again = tavrin::assetgen::Paint(*recipe);
  ASSERT_EQ(again.width, img->width);
  ASSERT_EQ(again.height, img->height);
  // The length must match before memcmp, which reads that many bytes through img->rgba, a bare
  // pointer that carries no size. The cast makes the product size_t.
  ASSERT_EQ(again.rgba.size(), static_cast<size_t>(img->width) * img->height * 4);
  EXPECT_EQ(std::memcmp(again.rgba.data(), img->rgba, again.rgba.size()), 0) << GetParam() << " is not reproducible";
}

// The lambda's result becomes part of the test's name, so recipe names must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Every, Regenerate, ::testing::ValuesIn(RecipeNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(Generator, SameSeedSameBytesOtherSeedOtherBytes) {
  for (const char* name : {"lmsEnnemiToit", "lmsAnneaux", "lmsBonusBouclierCote"}) {
    const Recipe* r = tavrin::assetgen::FindRecipe(name);
    ASSERT_NE(r, nullptr);
    const Picture a = tavrin::assetgen::Paint(*r, 1234), b = tavrin::assetgen::Paint(*r, 1234);
    // A seed one step away must already change the picture, so neighbouring seeds may not collapse
    // into one.
    const Picture c = tavrin::assetgen::Paint(*r, 1235);
    EXPECT_EQ(a.rgba, b.rgba) << name;
    EXPECT_NE(a.rgba, c.rgba) << name;
  }
}

TEST(Generator, FindRecipeRejectsUnknownNames) {
  EXPECT_EQ(tavrin::assetgen::FindRecipe("nope"), nullptr);
  EXPECT_EQ(tavrin::assetgen::FindRecipe(""), nullptr);
}

}  // namespace
