// tavrin_webpack MENU_OUT ART_OUT: writes the web build's two data files (layout in
// platform_web/web_pack_format.h): the fonts and the menu's pictures in the first, the space
// screen's textures in the second, which the page loads while the menu already shows.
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
// The pictures of the menu, its "How to play" panel and its settings screen; the player reaches
// every other one by pressing Play.
constexpr std::array<const char*, 2> kMenuPictures = {"Image1", "btnOkCredits"};

bool Listed(const auto& names, const char* name) {
  return std::find_if(names.begin(), names.end(), [&](const char* n) { return std::string(n) == name; }) !=
         names.end();
}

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
  void U64(uint64_t v) {
    U32(uint32_t(v));
    U32(uint32_t(v >> 32));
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

// The pictures into the menu's file `w`, those not of the menu by name and size only, their rows in `art`.
void WriteImages(Writer& w, Writer& art) {
  const auto images = tavrin::assets::All();
  w.U32(uint32_t(images.size()));
  for (const tavrin::assets::Image& image : images) {
    const bool halve = Listed(kHalved, image.name) && image.width % 2 == 0 && image.height % 2 == 0;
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
    const bool menu = Listed(kMenuPictures, image.name);
    w.U8(menu ? 0 : 1);
    (menu ? w : art).Raw(px);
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

bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) std::cerr << "tavrin_webpack: cannot write " << path << "\n";
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tavrin_webpack MENU_OUT ART_OUT\n";
    return 2;
  }
  Writer images, art, menu;
  try {
    WriteImages(images, art);
    WriteFonts(images);
  } catch (const std::exception& e) {
    std::cerr << "tavrin_webpack: " << e.what() << "\n";
    return 1;
  }
  const uint64_t id = webpack::ArtId(art.bytes.data(), art.bytes.size());
  menu.bytes.assign(std::begin(webpack::kMagic), std::end(webpack::kMagic));
  menu.U32(webpack::kVersion);
  menu.U64(id);
  menu.U64(art.bytes.size());
  menu.Raw(images.bytes);
  Writer artFile;
  artFile.bytes.assign(std::begin(webpack::kArtMagic), std::end(webpack::kArtMagic));
  artFile.U32(webpack::kVersion);
  artFile.U64(id);
  artFile.Raw(art.bytes);
  return WriteFile(argv[1], menu.bytes) && WriteFile(argv[2], artFile.bytes) ? 0 : 1;
}
