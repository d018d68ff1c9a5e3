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

struct ProcessOptions {
  // Variables to set (a value) or remove (std::nullopt) in the child's environment.
  std::map<std::string, std::optional<std::string>> env;
  std::string input;        // written to the child's standard input, then closed
  double timeoutSeconds = 60;
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// Lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace testutil
