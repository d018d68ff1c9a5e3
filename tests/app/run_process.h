#pragma once
// Runs a program as a test would from a shell: arguments, environment changes, standard input, a
// time limit; collects its exit code and both output streams.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testutil {

struct ProcessResult {
  int exitCode = -1;        // -1: killed (time limit) or did not start
  bool timedOut = false;
  std::string out, err;
  double seconds = 0;
};

// Variables to set (a value) or remove (std::nullopt) in a child's environment.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// This process's environment with the changes made, as NAME=VALUE strings.
std::vector<std::string> ChangedEnvironment(const EnvChanges& changes);
// Pointers to the strings followed by a null pointer, as exec and posix_spawn take them.
std::vector<char*> NullTerminated(std::vector<std::string>& strings);

struct ProcessOptions {
  EnvChanges env;
  std::string input;        // written to the child's standard input, then closed
  double timeoutSeconds = 60;
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// xdotool on the test's X server with these arguments, allowed 20 s.
ProcessResult RunXdotool(std::vector<std::string> args);

// Lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace testutil
