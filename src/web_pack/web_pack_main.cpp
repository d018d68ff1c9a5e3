// tavrin_webpack OUT: writes the web build's data file (layout in platform_web/web_pack_format.h).
// The two largest planet textures go at half size: in a browser window they are never shown with
// more texels than that, and they would otherwise be half of the download.
#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>
#include "assets/assets.h"
#include "platform_web/web_pack_format.h"
#include "render/font_library.h"
#include "web_pack/glyph_baker.h"

namespace {

constexpr std::array<const char*, 2> kHalved = {"lmsPlanetBlue", "lmsRedPlanet"};

// The faces the game's texts ask for: the default face in its styles, and the console's.
struct FaceRequest {
  const char* family;
  bool bold, italic;
};
constexpr FaceRequest kFaces[] = {{"", false, false}, {"", true, false},           {"", true, true},
                                  {"", false, true},  {"Courier New", false, false}, {"Courier New", true, false}};

std::vector<uint32_t> PixelSizes() {
  std::vector<uint32_t> sizes;
  for (uint32_t s = 6; s <= 24; ++s) sizes.push_back(s);
  for (uint32_t s : {26u, 28u, 32u, 36u, 42u, 48u}) sizes.push_back(s);
  return sizes;
}

class Writer {
 public:
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void F32(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    U32(u);
  }
  void U8(uint8_t v) { bytes.push_back(v); }
  void Str(const std::string& s) {
    bytes.push_back(uint8_t(s.size()));
    bytes.push_back(uint8_t(s.size() >> 8));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void Raw(const std::vector<uint8_t>& v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
  std::vector<uint8_t> bytes;
};

// A 2x2 box average of an RGBA picture with even sides.
std::vector<uint8_t> Halve(const unsigned char* rgba, int w, int h) {
  std::vector<uint8_t> out(size_t(w / 2) * size_t(h / 2) * 4);
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x)
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int xx, int yy) { return int(rgba[(size_t(yy) * size_t(w) + size_t(xx)) * 4 + size_t(c)]); };
        const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
        out[(size_t(y) * size_t(w / 2) + size_t(x)) * 4 + size_t(c)] = uint8_t((sum + 2) / 4);
      }
  return out;
}

void WriteImages(Writer& w) {
  const auto images = tavrin::assets::All();
  w.U32(uint32_t(images.size()));
  for (const tavrin::assets::Image& image : images) {
    const bool halve = std::find_if(kHalved.begin(), kHalved.end(), [&](const char* n) {
                         return std::string(n) == image.name;
                       }) != kHalved.end() && image.width % 2 == 0 && image.height % 2 == 0;
    int width = image.width, height = image.height;
    std::vector<uint8_t> px;
    if (halve) {
      px = Halve(image.rgba, width, height);
      width /= 2;
      height /= 2;
    } else {
      px.assign(image.rgba, image.rgba + size_t(width) * size_t(height) * 4);
    }
    webpack::FilterRows(px.data(), size_t(width), size_t(height));
    w.Str(image.name);
    w.U32(uint32_t(width));
    w.U32(uint32_t(height));
    w.Raw(px);
  }
}

void WriteFonts(Writer& w) {
  const std::vector<uint32_t> sizes = PixelSizes();
  w.U32(uint32_t(std::size(kFaces)));
  for (const FaceRequest& f : kFaces) {
    const std::string file = render::FontLibrary::Resolve(f.family, f.bold, f.italic);
    w.Str(f.family);
    w.U8(f.bold ? 1 : 0);
    w.U8(f.italic ? 1 : 0);
    const std::vector<webpack::BakedSize> baked = webpack::BakeFont(file, sizes);
    w.U32(uint32_t(baked.size()));
    for (const webpack::BakedSize& s : baked) {
      w.U32(s.pixelSize);
      w.F32(s.ascender);
      w.F32(s.descender);
      w.F32(s.lineHeight);
      w.U32(uint32_t(s.glyphs.size()));
      for (const webpack::BakedGlyph& g : s.glyphs) {
        w.U32(g.codePoint);
        w.F32(g.advance);
        w.I32(g.bearingX);
        w.I32(g.bearingY);
        w.U32(g.width);
        w.U32(g.height);
        w.Raw(g.coverage);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tavrin_webpack OUT\n";
    return 2;
  }
  Writer w;
  w.bytes.insert(w.bytes.end(), std::begin(webpack::kMagic), std::end(webpack::kMagic));
  w.U32(webpack::kVersion);
  try {
    WriteImages(w);
    WriteFonts(w);
  } catch (const std::exception& e) {
    std::cerr << "tavrin_webpack: " << e.what() << "\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(w.bytes.data()), std::streamsize(w.bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "tavrin_webpack: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
