#pragma once
// The game's pictures and textures, drawn by tavrin_assetgen at build time and embedded in the
// executable as raw pixels: nothing is read from disk or decoded at start-up.
#include <span>
#include <string>
#include <string_view>

namespace tavrin::assets {

// One embedded picture: 8-bit RGBA, straight alpha, rows top to bottom, width * height * 4 bytes.
struct Image {
  const char* name;
  int width;
  int height;
  const unsigned char* rgba;
};

// The picture with that name (as the scene names it), or nullptr when there is none.
const Image* Find(std::string_view name);
// Every embedded picture.
std::span<const Image> All();
// Writes every picture side by side, with its name, into one PNG file; false and a message on failure.
bool WriteContactSheet(const std::string& path, std::string& error);

}  // namespace tavrin::assets
