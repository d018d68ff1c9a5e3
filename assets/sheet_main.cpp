// tavrin_assetsheet FILE.png: writes the contact sheet of every embedded picture.
#include <cstdio>
#include <string>

#include "assets/assets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavrin_assetsheet FILE.png\n");
    return 2;
  }
  std::string error;
  if (!tavrin::assets::WriteContactSheet(argv[1], error)) {
    std::fprintf(stderr, "tavrin_assetsheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
