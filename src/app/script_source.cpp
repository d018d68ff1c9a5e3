/*
 * Runs a script line by line from a file or standard input, stopping at the first line that fails.
 * A recorder, if given, is told before and after each line, with whether it ran.
 */
#include "app/script_source.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include "game/entry.h"
#include "game/script/script_recorder.h"

namespace app {

int RunScriptFile(const std::string& path, game::ScriptRunner& runner, game::ScriptRecorder* recorder) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    // A folder opens but cannot be read as text: it is named as what it is.
    struct stat st {};
    // The file stays unopened here, so a folder takes the same error path as a failed open, with
    // errno supplying the reason.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) errno = EISDIR;
    else file.open(path);
    if (!file.is_open()) {
      std::cerr << "tavrin: cannot read script '" << path << "': " << std::strerror(errno) << "\n";
      return 2;
    }
    in = &file;
  }
  std::string line, error;
  int lineNo = 0;
  while (std::getline(*in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // scripts written on other systems
    if (recorder) recorder->BeginScriptLine();
    const bool ran = runner.RunLine(line, lineNo, error);
    // Called before the failure is handled, so that a failed line also closes what BeginScriptLine
    // began.
    if (recorder) recorder->EndScriptLine(line, ran);
    if (!ran) {
      std::cout.flush();
      std::cerr << error << "\n";
      return 2;
    }
  }
  if (in->bad()) {
    std::cerr << "tavrin: error reading script '" << path << "'\n";
    return 2;
  }
  std::cout.flush();
  return 0;
}

}  // namespace app
