#pragma once
// Files the game writes on request (a recording, the final dump): opened at start-up, so that a
// path that cannot be written is reported before anything runs.
#include <fstream>
#include <string>

namespace app {

struct Options;

// When an output file asked for (--record, --dump-on-exit, --screenshot) is the script being played
// or another output, the one-line reason: opening it would destroy what is read or written. Empty
// when the files are all different.
std::string OutputConflict(const Options& options);

// Opens `path` for writing (truncating it). On failure returns false and sets `error` to one line
// naming the file, what it was for (`what`) and the reason.
bool OpenOutputFile(const std::string& path, const char* what, std::ofstream& file, std::string& error);

// Writes `text` and a line end to an opened file; false (with `error`) when the write failed.
bool WriteLine(std::ofstream& file, const std::string& path, const std::string& text, std::string& error);

}  // namespace app
