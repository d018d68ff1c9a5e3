// The contact sheet: every embedded picture as a thumbnail over a checkerboard, with its name and size.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/assets.h"
#include "common/atomic_file.h"
#include "assets/label_font.h"

namespace tavrin::assets {

namespace {

constexpr int kColumns = 6;
constexpr int kThumb = 256;
constexpr int kCellW = 300;
constexpr int kCaptionH = 40;
constexpr int kCellH = kThumb + kCaptionH;
constexpr int kMargin = 12;

// Premultiplied average of the source pixels under thumbnail pixel (tx, ty); nearest pixel when enlarging.
void SampleThumb(const Image& img, int tw, int th, int tx, int ty, float out[4]) {
  // The thumbnail pixel's footprint in source coordinates. A picture 1024 wide drawn at tw = 256
  // gives tx = 10 the columns 40 to 44.
  const double sx0 = static_cast<double>(tx) * img.width / tw, sx1 = static_cast<double>(tx + 1) * img.width / tw;
  const double sy0 = static_cast<double>(ty) * img.height / th, sy1 = static_cast<double>(ty + 1) * img.height / th;
  const int x0 = static_cast<int>(sx0), y0 = static_cast<int>(sy0);
  // Rounding outwards takes in partly covered pixels at full weight. When enlarging, the footprint
  // is narrower than a pixel and x0 + 1 keeps at least one: width 32 at tw = 256 gives tx = 9 the
  // span 1.125 to 1.25, so column 1 alone.
  const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil(sx1))), y1 = std::max(y0 + 1, static_cast<int>(std::ceil(sy1)));
  double sum[4] = {0, 0, 0, 0};
  int n = 0;
  for (int y = y0; y < std::min(y1, img.height); ++y)
    for (int x = x0; x < std::min(x1, img.width); ++x) {
      const unsigned char* p = img.rgba + (static_cast<size_t>(y) * img.width + x) * 4;
      const double a = p[3] / 255.0;
      // Weighting by alpha keeps the colour stored in clear pixels from bleeding into the edges.
      // The sum is divided by the pixel count, not by alpha, so the result stays premultiplied as
      // DrawThumb expects.
      for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
      sum[3] += a;
      ++n;
    }
  for (int c = 0; c < 4; ++c) out[c] = n > 0 ? static_cast<float>(sum[c] / n) : 0.0f;
}

void DrawThumb(std::vector<uint8_t>& sheet, int sheetW, int cellX, int cellY, const Image& img) {
  // The tighter side decides, so the shape is kept: 1024x512 has fit 0.25 and becomes 256x128. A
  // 100x100 picture has fit 2.56 and is doubled; a 16x16 one stops at eight times, 128x128.
  const double fit = std::min(static_cast<double>(kThumb) / img.width, static_cast<double>(kThumb) / img.height);
  // Small pictures are enlarged by a whole factor so their pixels stay crisp.
  const double scale = fit >= 1.0 ? std::min(8.0, std::floor(fit)) : fit;
  // A long thin picture could round down to nothing: 2000x4 has scale 0.128, so its height of 0.5
  // is raised to 1.
  const int tw = std::max(1, static_cast<int>(img.width * scale)), th = std::max(1, static_cast<int>(img.height * scale));
  const int ox = cellX + (kCellW - tw) / 2, oy = cellY + (kThumb - th) / 2;
  for (int ty = 0; ty < th; ++ty)
    for (int tx = 0; tx < tw; ++tx) {
      float px[4];
      SampleThumb(img, tw, th, tx, ty, px);
      const float check = ((tx / 8 + ty / 8) % 2) ? 110.0f : 80.0f;
      uint8_t* d = sheet.data() + (static_cast<size_t>(oy + ty) * sheetW + ox + tx) * 4;
      // The colour is already premultiplied, so only the checkerboard is scaled: white at alpha
      // 0.5 over 80 gives 127.5 + 40, stored as 167.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::clamp(px[c] + check * (1.0f - px[3]), 0.0f, 255.0f));
      d[3] = 255;
    }
}

// Output callback for the PNG encoder: context is the vector to grow, and appending lets the data
// arrive in several pieces.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool WriteContactSheet(const std::string& path, std::string& error) {
  // Open first: a path that cannot be written fails at once, before any drawing. The sheet takes
  // the name only once written in full.
  common::AtomicFile f;
  if (!f.Open(path)) {
    error = "cannot open " + path + " for writing: " + f.Error();
    return false;
  }
  const std::span<const Image> images = All();
  const int count = static_cast<int>(images.size());
  // Rounds up so that a part-filled last row gets its space: 13 pictures need 3 rows.
  const int rows = (count + kColumns - 1) / kColumns;
  const int w = kColumns * kCellW + 2 * kMargin, h = rows * kCellH + 2 * kMargin;
  // The cast makes the product size_t from the first factor on, so a tall sheet does not overflow
  // int.
  std::vector<uint8_t> sheet(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < sheet.size(); i += 4) {
    sheet[i] = 28, sheet[i + 1] = 30, sheet[i + 2] = 36, sheet[i + 3] = 255;
  }
  const uint8_t white[4] = {235, 235, 240, 255}, grey[4] = {150, 155, 165, 255};
  for (int i = 0; i < count; ++i) {
    const Image& img = images[i];
    // Fills row by row: picture 8 goes to column 2, row 1, at x = 12 + 600 and y = 12 + 296.
    const int cx = kMargin + (i % kColumns) * kCellW, cy = kMargin + (i / kColumns) * kCellH;
    DrawThumb(sheet, w, cx, cy, img);
    const std::string name = img.name;
    // A name too wide for the cell at double size, less 8 pixels, drops to single size.
    const int scale = LabelWidth(name, 2) <= kCellW - 8 ? 2 : 1;
    DrawLabel(sheet.data(), w, h, cx + (kCellW - LabelWidth(name, scale)) / 2, cy + kThumb + 6, name, scale, white);
    const std::string size = std::to_string(img.width) + "x" + std::to_string(img.height);
    DrawLabel(sheet.data(), w, h, cx + (kCellW - LabelWidth(size, 1)) / 2, cy + kThumb + 26, size, 1, grey);
  }
  std::vector<uint8_t> png;
  if (stbi_write_png_to_func(AppendBytes, &png, w, h, 4, sheet.data(), w * 4) == 0) {
    error = "could not encode the contact sheet as PNG";
    return false;
  }
  // Commit runs only after a successful Write, and either failure is reported through the same
  // f.Error().
  if (!f.Write({reinterpret_cast<const char*>(png.data()), png.size()}) || !f.Commit()) {
    error = "cannot write " + path + ": " + f.Error();
    return false;
  }
  return true;
}

}  // namespace tavrin::assets
