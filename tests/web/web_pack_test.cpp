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

std::vector<uint8_t> Picture(size_t w = 3, size_t h = 2, int seed = 37) {
  std::vector<uint8_t> px(w * h * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * size_t(seed) + 200);
  return px;
}

std::vector<uint8_t> Filtered(std::vector<uint8_t> px, size_t w, size_t h) {
  webpack::FilterRows(px.data(), w, h);
  return px;
}

// The second file's pixels: a 5x3 and a 2x4 picture, stored filtered, one after the other.
std::vector<uint8_t> ArtBody() {
  std::vector<uint8_t> body = Filtered(Picture(5, 3, 11), 5, 3);
  const std::vector<uint8_t> second = Filtered(Picture(2, 4, 23), 2, 4);
  body.insert(body.end(), second.begin(), second.end());
  return body;
}
constexpr uint64_t kArtId = 0x1122334455667788ull;

// Builds the first data file: a 3x2 picture of its own between the second file's two, and one face
// with one size and two glyphs.
std::vector<uint8_t> GoodPack() {
  PackBuilder b;
  b.Raw(webpack::kMagic, 4).U32(webpack::kVersion).U32(uint32_t(kArtId)).U32(uint32_t(kArtId >> 32));
  b.U32(uint32_t(ArtBody().size())).U32(0).U32(3);
  b.Str("lmsStar").U32(5).U32(3).Raw("\1", 1);
  b.Str("Image1").U32(3).U32(2).Raw("\0", 1);
  const std::vector<uint8_t> px = Filtered(Picture(), 3, 2);
  b.Raw(px.data(), px.size());
  b.Str("lmsEnnemi").U32(2).U32(4).Raw("\1", 1);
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
  ASSERT_EQ(d.images.size(), 3u);
  EXPECT_STREQ(d.images[1].name, "Image1");
  EXPECT_EQ(d.images[1].width, 3);
  EXPECT_EQ(d.images[1].height, 2);
  const std::vector<uint8_t> want = Picture();
  EXPECT_EQ(std::vector<uint8_t>(d.images[1].rgba, d.images[1].rgba + want.size()), want);
  // The second file's pictures have their names, sizes and (empty) room from the start.
  EXPECT_STREQ(d.images[0].name, "lmsStar");
  EXPECT_STREQ(d.images[2].name, "lmsEnnemi");
  EXPECT_EQ(d.images[2].width, 2);
  EXPECT_EQ(d.images[2].height, 4);
  EXPECT_EQ(d.art.size, ArtBody().size());
  EXPECT_EQ(d.images[0].rgba, d.art.pixels.get());
  EXPECT_EQ(d.images[2].rgba, d.art.pixels.get() + 5 * 3 * 4);
  EXPECT_EQ(d.art.id, kArtId);
  EXPECT_FALSE(d.art.Done());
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
  constexpr size_t kFirstWidth = 4 + 4 + 8 + 8 + 4 + 2 + 7;  // after the header and the first name
  std::vector<uint8_t> huge = good;
  huge[kFirstWidth + 3] = 0x7F;  // the first picture's width, high byte
  cases.push_back({"size", huge, "a picture of the data file has a bad size"});
  std::vector<uint8_t> place = good;
  place[kFirstWidth + 8] = 2;
  cases.push_back({"place", place, "a picture of the data file is in no known place"});
  for (int more : {-1, 1}) {
    std::vector<uint8_t> artSize = good;
    artSize[16] = uint8_t(artSize[16] + more);
    cases.push_back({"art size", artSize, "the data file's pictures do not fit the art file it names"});
  }
  for (Case& c : cases) {
    const webpack::PackData d = webpack::ParsePack(c.bytes);
    EXPECT_EQ(d.error, c.message) << c.what << " " << c.bytes.size();
    EXPECT_TRUE(d.images.empty() && d.faces.empty()) << c.what;
  }
}

// The second file comes in slices of any size, a row cut between two of them included: every
// picture ends whole, and only what was asked for is copied.
TEST(WebPack, ArtArrivesInSlices) {
  const std::vector<uint8_t> body = ArtBody();
  for (size_t budget : {size_t(1), size_t(7), size_t(20), size_t(21), size_t(60), body.size()}) {
    std::vector<uint8_t> bytes = GoodPack();
    webpack::PackData d = webpack::ParsePack(bytes);
    ASSERT_EQ(d.error, "");
    size_t steps = 0, asked = 0;
    bool done = false;
    while (!done && steps <= body.size()) {
      done = webpack::StepArt(d.art, budget, [&](uint8_t* dst, size_t from, size_t n) {
        EXPECT_EQ(from, asked) << budget;
        std::memcpy(dst, body.data() + from, n);
        asked += n;
      });
      ++steps;
    }
    EXPECT_TRUE(done) << budget;
    EXPECT_EQ(asked, body.size()) << budget;
    EXPECT_EQ(steps, (body.size() + budget - 1) / budget) << budget;
    const std::vector<uint8_t> star = Picture(5, 3, 11), ennemi = Picture(2, 4, 23);
    EXPECT_EQ(std::vector<uint8_t>(d.images[0].rgba, d.images[0].rgba + star.size()), star) << budget;
    EXPECT_EQ(std::vector<uint8_t>(d.images[2].rgba, d.images[2].rgba + ennemi.size()), ennemi) << budget;
  }
}

// The second file must be the one the first names: a stale one from a cache is refused.
TEST(WebPack, ArtHeaderBelongsToTheFirstFile) {
  std::vector<uint8_t> bytes = GoodPack();
  const webpack::PackData d = webpack::ParsePack(bytes);
  ASSERT_EQ(d.error, "");
  const size_t size = webpack::kArtHeaderSize + ArtBody().size();
  auto header = [](const char* magic, uint32_t version, uint64_t id) {
    PackBuilder b;
    b.Raw(magic, 4).U32(version).U32(uint32_t(id)).U32(uint32_t(id >> 32));
    return b.bytes;
  };
  const std::string stale = "the art file is not of this version of the game (reload the page)";
  struct Case {
    const char* what;
    std::vector<uint8_t> header;
    size_t size;
    std::string error;
  } cases[] = {
      {"its own", header(webpack::kArtMagic, webpack::kVersion, kArtId), size, ""},
      {"not art", header(webpack::kMagic, webpack::kVersion, kArtId), size, "the art file is not a Tavrin art file"},
      {"older", header(webpack::kArtMagic, webpack::kVersion - 1, kArtId), size, stale},
      {"another build", header(webpack::kArtMagic, webpack::kVersion, kArtId + 1), size, stale},
      {"shorter", header(webpack::kArtMagic, webpack::kVersion, kArtId), size - 1, stale},
  };
  for (const Case& c : cases) EXPECT_EQ(webpack::CheckArtHeader(d.art, c.header.data(), c.size), c.error) << c.what;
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
