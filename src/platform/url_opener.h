#pragma once
// Opens a link in the user's default browser through SDL's URL opener (never a shell).
#include <string>

namespace platform {

// Asks the desktop to open `url`. False when it cannot: no xdg-open on the PATH, or SDL reports a
// failure. (SDL starts xdg-open in a detached process and reports success whether or not that
// process could start it, so the handler is looked for first.)
bool OpenUrl(const std::string& url);

// Whether an executable regular file `program` is in one of the folders of `path` (a PATH value,
// folders separated by ':'; an empty folder is the current one).
bool ProgramOnPath(const std::string& program, const std::string& path);

}  // namespace platform
