#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "platform_web/web_pack_data.h"
#include "platform_web/web_pack_format.h"

namespace {

// Builds a data file: one 3x2 picture and one face with one size and two glyphs.
class PackBuilder {
 public:
  PackBuilder& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
    return *this;
  }
  PackBuilder& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  PackBuilder& F32(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    return U32(u);
  }
  PackBuilder& Str(const std::string& s) {
    bytes.push_back(uint8_t(s.size()));
    bytes.push_back(0);
    return Raw(s.data(), s.size());
  }
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Picture() {
  std::vector<uint8_t> px(3 * 2 * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 37 + 200);
  return px;
}

std::vector<uint8_t> GoodPack() {
  PackBuilder b;
  b.Raw(webpack::kMagic, 4).U32(webpack::kVersion).U32(1).Str("tmsSky").U32(3).U32(2);
  std::vector<uint8_t> px = Picture();
  webpack::FilterRows(px.data(), 3, 2);
  b.Raw(px.data(), px.size());
  b.U32(1).Str("Courier New").Raw("\1\0", 2).U32(1).U32(14).F32(11.f).F32(-3.f).F32(16.f).U32(2);
  const uint8_t cov[2] = {10, 250};
  b.U32('b').F32(8.f).U32(1).U32(10).U32(2).U32(1).Raw(cov, 2);
  b.U32(' ').F32(8.f).U32(0).U32(0).U32(0).U32(0);
  return b.bytes;
}

}  // namespace

TEST(WebPack, ReadsPicturesAndGlyphs) {
  std::vector<uint8_t> bytes = GoodPack();
  const webpack::PackData d = webpack::ParsePack(bytes);
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.images.size(), 1u);
  EXPECT_STREQ(d.images[0].name, "tmsSky");
  EXPECT_EQ(d.images[0].width, 3);
  EXPECT_EQ(d.images[0].height, 2);
  const std::vector<uint8_t> want = Picture();
  EXPECT_EQ(std::vector<uint8_t>(d.images[0].rgba, d.images[0].rgba + want.size()), want);
  ASSERT_EQ(d.faces.size(), 1u);
  EXPECT_EQ(d.faces[0].family, "Courier New");
  EXPECT_TRUE(d.faces[0].bold);
  EXPECT_FALSE(d.faces[0].italic);
  ASSERT_EQ(d.faces[0].sizes.size(), 1u);
  const webpack::FontSize& s = d.faces[0].sizes[0];
  EXPECT_EQ(s.pixelSize, 14u);
  EXPECT_FLOAT_EQ(s.lineHeight, 16.f);
  ASSERT_EQ(s.glyphs.size(), 2u);
  EXPECT_EQ(s.glyphs[0].codePoint, uint32_t(' '));  // sorted for lookup
  EXPECT_EQ(s.glyphs[1].codePoint, uint32_t('b'));
  EXPECT_EQ(s.glyphs[1].coverage[1], 250);
}

// A damaged file is refused with a message, whatever part is damaged, and nothing of it is kept.
TEST(WebPack, DamagedFilesAreRefused) {
  const std::vector<uint8_t> good = GoodPack();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  std::vector<Case> cases;
  for (size_t cut : {size_t(0), size_t(3), size_t(8), size_t(20), good.size() / 2, good.size() - 1})
    cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(cut)),
                     "the data file is truncated"});
  std::vector<uint8_t> magic = good;
  magic[0] = 'X';
  cases.push_back({"magic", magic, "this is not a Tavrin data file"});
  std::vector<uint8_t> version = good;
  version[4] = 99;
  cases.push_back({"version", version, "the data file is of another version of the game"});
  std::vector<uint8_t> extra = good;
  extra.push_back(0);
  cases.push_back({"extra", extra, "the data file has bytes after its end"});
  std::vector<uint8_t> huge = good;
  huge[12 + 2 + 6 + 3] = 0x7F;  // the picture's width, high byte
  cases.push_back({"size", huge, "a picture of the data file has a bad size"});
  for (Case& c : cases) {
    const webpack::PackData d = webpack::ParsePack(c.bytes);
    EXPECT_EQ(d.error, c.message) << c.what << " " << c.bytes.size();
    EXPECT_TRUE(d.images.empty() && d.faces.empty()) << c.what;
  }
}

TEST(WebPack, RowFilterRoundTrip) {
  std::vector<uint8_t> px(5 * 3 * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * i + 7);
  std::vector<uint8_t> copy = px;
  webpack::FilterRows(copy.data(), 5, 3);
  EXPECT_NE(copy, px);
  webpack::UnfilterRows(copy.data(), 5, 3);
  EXPECT_EQ(copy, px);
}
