/*
 * Launches a child with posix_spawn and tracks it through waitpid. Running() does the non-blocking
 * reaping and records the result in status_ and ended_, which Wait() and the destructor then rely
 * on.
 */
#include "background_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <thread>
#include "../app/run_process.h"

namespace e2e {

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                                     const std::string& outPath, const std::string& errPath) {
  testutil::EnvChanges changes;
  for (const auto& [k, v] : env) changes[k] = v;
  std::vector<std::string> envStrings = testutil::ChangedEnvironment(changes), argvCopy = argv;
  std::vector<char*> envp = testutil::NullTerminated(envStrings), args = testutil::NullTerminated(argvCopy);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // SIGINT and SIGTERM as a program started from a terminal has them, even when the test itself
  // was started with them ignored (a background job).
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // The signal set takes effect only with this flag; ignored signals otherwise stay ignored across
  // exec.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  // args[0] is used as a path, with no PATH search. Errors come back as the return value, not in
  // errno.
  const int rc = posix_spawn(&pid_, args[0], &fa, &attr, args.data(), envp.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) {
    // A pid of -1 makes Running(), Wait() and the destructor skip the system calls.
    pid_ = -1;
    error_ = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
  }
}

BackgroundProcess::~BackgroundProcess() {
  // Once reaped, the pid may belong to another process, so it must not be signalled.
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
}

bool BackgroundProcess::Running() {
  if (pid_ <= 0 || ended_) return false;
  // WNOHANG gives 0 while the child runs. Its status can be collected only once, hence ended_.
  if (waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
  return !ended_;
}

// Polls every 20 ms, checking at least once even for 0 seconds. A timeout leaves the child
// running, so Wait() can be called again.
int BackgroundProcess::Wait(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (Running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!ended_) return -1;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

}  // namespace e2e
