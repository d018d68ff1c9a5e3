/*
 * Hands the path to the assets code and turns its error into exit code 1.
 */
#include "app/sheet_run.h"

#include <iostream>
#include "assets/assets.h"

namespace app {

int WriteAssetSheet(const std::string& path) {
  std::string error;
  if (!tavrin::assets::WriteContactSheet(path, error)) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
