#pragma once
// `tavrin --asset-sheet FILE.png`: writes the contact sheet of the game's art.
#include <string>

namespace app {

// Returns the exit code (1 when the file cannot be written).
int WriteAssetSheet(const std::string& path);

}  // namespace app
