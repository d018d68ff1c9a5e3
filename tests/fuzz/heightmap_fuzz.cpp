// Fuzz target for the heightmap picture loaders: any bytes given to the decoder or to a terrain's
// stream loader must either load, or fail with EInvalidImage and leave the terrain as it was.
// Never a crash, a leak or undefined behaviour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include "kit/NVXHeightmap.h"
#include "kit/NVXImageLoader.h"

namespace {

// Largest decoded picture that is also built into a terrain here (keeps each run fast).
constexpr int64_t kMaxBuiltPixels = 128 * 128;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "heightmap_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool decoded = false;
  int64_t pixels = 0;
  try {
    const TBitmap b = NVXImage::Decode(std::span<const uint8_t>(data, size));
    if (b.IsEmpty()) Fail("decoder returned an empty picture");
    decoded = true;
    pixels = int64_t(b.Width()) * b.Height();
  } catch (const EInvalidImage&) {
  }
  if (decoded && pixels > kMaxBuiltPixels) return 0;

  TNVXHeightmap m;
  m.SetFlou(1);
  TBitmap start(3, 2);
  start.Clear(0xFF406080);
  m.loadHeightmapFromBitmap(start);
  const auto vertices = m.Data.Vertices.size();
  const auto version = m.Data.Version();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    m.loadHeightmapFromStream(in);
    if (!decoded) Fail("the stream loader accepted what the decoder refused");
    if (m.Data.Vertices.size() != size_t(4 * pixels)) Fail("mesh size does not match the picture");
    (void)m.GetHeight({0.1f, 0, -0.2f});
  } catch (const EInvalidImage&) {
    if (decoded) Fail("the stream loader refused what the decoder accepted");
    if (m.Data.Vertices.size() != vertices || m.Data.Version() != version || m.SubdivisionsX() != 3 ||
        m.SubdivisionsZ() != 2 || m.Heightmap().Pixel(1, 1) != 0xFF406080u)
      Fail("a failed load changed the terrain");
  }
  return 0;
}
