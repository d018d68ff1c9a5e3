#pragma once
// Times a child process from its start to the moment it prints a given line (start-up measurements).
#include <string>
#include <vector>

namespace app {

// Starts `argv` (argv[0] is the program's path), waits until it writes `line` on standard output and
// until it exits. Returns the seconds from start to the line, or a negative value when the program
// could not start, ended without the line or failed. The child's standard error goes to `errors`
// when given.
double SecondsUntilLine(const std::vector<std::string>& argv, const std::string& line, std::string* errors = nullptr);

}  // namespace app
