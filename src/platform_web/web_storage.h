#pragma once
// The player's files in the browser: the desktop's settings.json and records.json, read and written
// by the same code in folders of Emscripten's file system that live in IndexedDB (web_storage.js
// loads them before the program starts and stores every file the game puts in place there).
#include <string>

namespace platform_web {

inline constexpr const char* kConfigDir = "/tavrin/config";  // settings.json
inline constexpr const char* kDataDir = "/tavrin/data";      // records.json

// Empty when the browser's storage holds those folders; otherwise why not (the files then last
// as long as the page).
std::string StorageProblem();

}  // namespace platform_web
