#pragma once
// A program started in the background, as a player starts the game: its output goes to files; the
// test waits for it to end, or kills it when the test ends first.
#include <sys/types.h>
#include <map>
#include <string>
#include <vector>

namespace e2e {

class BackgroundProcess {
 public:
  // Starts argv with `env` added to the environment; standard output and error go to the files.
  // On failure Running() is false and Error() says why.
  BackgroundProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                    const std::string& outPath, const std::string& errPath);
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  bool Running();
  const std::string& Error() const { return error_; }
  pid_t Pid() const { return pid_; }
  // Waits up to `seconds` for the end; the exit code, or -1 when it did not end (or was killed by
  // a signal).
  int Wait(double seconds);

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string error_;
};

}  // namespace e2e
