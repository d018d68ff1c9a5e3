// Heightmap files as a clumsy user or an attacker hands them over: each kind of bad file has its
// own cause, a picture whose mesh would pass the memory budget is refused from its header, and the
// odd but legal files (a top-down BMP, a PNG with an empty data chunk) load.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>
#include "kit/NVXImageHeader.h"
#include "kit/NVXImageLoader.h"

#include <stb_image_write.h>  // compiled once, in tavrin_stb

namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// A grey W x H PNG whose red value at (x, y) is x + 3y.
std::string Png(int W, int H) {
  std::vector<uint8_t> px(size_t(W) * H * 4);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint8_t* p = &px[(size_t(y) * W + x) * 4];
      p[0] = p[1] = p[2] = uint8_t(x + 3 * y);
      p[3] = 255;
    }
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size)); },
                         &out, W, H, 4, px.data(), W * 4);
  return out;
}

std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// A PNG signature and IHDR chunk claiming W x H, followed by junk: enough for the header.
std::string PngHeader(uint32_t W, uint32_t H) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(W) + Be32(H) + std::string("\x08\x06\0\0\0", 5) +
         "crc!junk";
}

// The PNG with an empty IDAT chunk put before its first one: legal, and it holds no data.
std::string WithEmptyIdat(const std::string& png) {
  const size_t idat = png.find("IDAT") - 4;
  return png.substr(0, idat) + Be32(0) + "IDAT" + Be32(0x35AF061E) + png.substr(idat);
}

// A 2 x 2 24-bit BMP, rows stored from the top when `height` is negative. Red values by row as
// stored: 10 20, then 30 40.
std::string Bmp(int32_t height) {
  std::string pixels;
  for (const uint8_t r : {10, 20}) pixels += {char(r), char(r), char(r)};
  pixels += std::string(2, '\0');
  for (const uint8_t r : {30, 40}) pixels += {char(r), char(r), char(r)};
  pixels += std::string(2, '\0');
  return "BM" + Le32(54 + 16) + Le32(0) + Le32(54) + Le32(40) + Le32(2) + Le32(uint32_t(height)) +
         std::string("\x01\0\x18\0", 4) + Le32(0) + Le32(16) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0) + pixels;
}

uint8_t Red(const TBitmap& b, int x, int y) { return b.Data()[(size_t(y) * b.Width() + x) * 4]; }

struct BadFile {
  const char* name;
  std::string bytes;
  const char* cause;
};

TEST(HeightmapFiles, EachKindOfBadFileHasItsOwnCause) {
  const std::string png = Png(8, 8);
  const BadFile cases[] = {
      {"empty", "", "the file is empty"},
      {"text", "not a picture at all", "not a PNG, BMP or GIF picture"},
      {"jpeg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10), "JPEG pictures are not read"},
      {"truncatedPngHeader", png.substr(0, 20), "the file ends inside its PNG header"},
      {"truncatedGifHeader", "GIF89a?", "the file ends inside its GIF header"},
      {"noPixels", PngHeader(0, 0), "0 x 0 pixels: the picture is empty"},
      {"huge", PngHeader(100000, 100000), "100000 x 100000 pixels is too large: its terrain would take 2365112 MB, "
                                          "more than the 256 MB allowed (at most 1082401 pixels"},
      {"square2048", PngHeader(2048, 2048), "2048 x 2048 pixels is too large"},
      {"oneRow", PngHeader(4194304, 1), "4194304 x 1 pixels is too large"},
      {"justTooLarge", PngHeader(1041, 1040), "1041 x 1040 pixels is too large"},
      {"widest", PngHeader(0xFFFFFFFF, 0xFFFFFFFF), "4294967295 x 4294967295 pixels is too large"},
      {"noIend", png.substr(0, png.size() - 12), "the PNG file is cut short (it ends before its IEND chunk)"},
      {"chunkPastTheEnd", png.substr(0, png.size() - 20), "the PNG file is cut short (a chunk runs past its end)"},
      {"damagedData", png.substr(0, 41) + std::string(png.size() - 53, 'x') + png.substr(png.size() - 12),
       "the picture data is damaged"},
  };
  for (const BadFile& c : cases) {
    try {
      NVXImage::Decode(Bytes(c.bytes));
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const EInvalidImage& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string("Cannot decode the image: ") + c.cause, 0), 0u)
          << c.name << ": " << e.what();
    }
  }
}

// The largest square within the budget loads; the budget is the mesh's own buffers.
TEST(HeightmapFiles, TheLimitComesFromTheMeshBudget) {
  EXPECT_EQ(NVXHeightmapMesh::kBytesPerCell, 248);
  EXPECT_EQ(NVXImage::kMaxPixels, (256 << 20) / 248);
  const TBitmap b = NVXImage::Decode(Bytes(Png(1040, 1040)));
  EXPECT_EQ(b.Width(), 1040);
  EXPECT_EQ(b.Height(), 1040);
}

TEST(HeightmapFiles, OddButLegalFilesLoad) {
  // Rows from the top or from the bottom: the same picture the right way up.
  const TBitmap topDown = NVXImage::Decode(Bytes(Bmp(-2))), bottomUp = NVXImage::Decode(Bytes(Bmp(2)));
  ASSERT_EQ(topDown.Height(), 2);
  EXPECT_EQ(Red(topDown, 0, 0), 10);
  EXPECT_EQ(Red(topDown, 1, 1), 40);
  EXPECT_EQ(Red(bottomUp, 0, 0), 30);
  EXPECT_EQ(Red(bottomUp, 1, 1), 20);

  // An empty data chunk changes nothing (the decoder would copy from a null pointer on it).
  const std::string png = Png(5, 4);
  const TBitmap plain = NVXImage::Decode(Bytes(png)), withEmpty = NVXImage::Decode(Bytes(WithEmptyIdat(png)));
  ASSERT_EQ(withEmpty.Width(), 5);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Red(withEmpty, x, y), Red(plain, x, y)) << x << "," << y;
  EXPECT_EQ(Red(withEmpty, 4, 3), 4 + 9);
}

TEST(HeightmapFiles, APathThatIsNoPictureFileSaysWhatItIs) {
  const auto dir = std::filesystem::temp_directory_path() / ("tavrin_hm_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(NVXImage::FileProblem((dir / "missing.png").string()), "no such file");
  EXPECT_EQ(NVXImage::FileProblem(dir.string()), "is a folder");
  EXPECT_EQ(NVXImage::FileProblem(fifo), "is not a regular file (a pipe, a device...)");
  std::filesystem::remove_all(dir);
}

}  // namespace
