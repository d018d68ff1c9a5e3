/*
 * Hands a link to SDL only once a search of the PATH folders has found xdg-open.
 */
#include "platform/url_opener.h"

#include <SDL2/SDL_misc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

namespace platform {

bool ProgramOnPath(const std::string& program, const std::string& path) {
  // The <= keeps the empty folder after a trailing colon: for "/bin:" start reaches 5, the length,
  // and "." is searched before the loop ends at 6.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = end > start ? path.substr(start, end - start) : ".";
    const std::string file = dir + "/" + program;
    struct stat st {};
    if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool OpenUrl(const std::string& url) {
  const char* path = std::getenv("PATH");
  // With no PATH, a program is looked for where execlp looks then.
  if (!ProgramOnPath("xdg-open", path ? path : "/bin:/usr/bin")) return false;
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace platform
