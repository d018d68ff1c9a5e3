/*
 * Runs a child with its output on a pipe and notes the time when the wanted line arrives, then
 * reads to the end and reaps the child before returning.
 */
#include "app/process_probe.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>

extern char** environ;

namespace app {

double SecondsUntilLine(const std::vector<std::string>& argv, const std::string& line, std::string* errors) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  // Standard error goes to a temporary file: read after the exit, it cannot block the child.
  FILE* errFile = errors ? std::tmpfile() : nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  if (errFile) posix_spawn_file_actions_adddup2(&actions, fileno(errFile), STDERR_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds this write end, read never reports end of file and the loops below
  // would hang.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    if (errFile) std::fclose(errFile);
    return -1;
  }
  double seconds = -1;
  std::string pending;
  char buf[256];
  ssize_t n = 0;
  while (seconds < 0 && (n = read(fds[0], buf, sizeof buf)) > 0) {
    pending.append(buf, size_t(n));
    // Text without its newline waits in `pending`: "rea" then "dy\n" matches "ready", but an
    // unfinished last line never does.
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
      if (pending.compare(0, nl, line) == 0) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        break;
      }
  }
  // Drained after a match too: a child with more to print could otherwise block on a full pipe.
  while (read(fds[0], buf, sizeof buf) > 0) {
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (errFile) {
    std::rewind(errFile);
    for (int c; (c = std::fgetc(errFile)) != EOF;) errors->push_back(char(c));
    std::fclose(errFile);
  }
  // A child that fails after printing the line loses its measured time.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return seconds;
}

}  // namespace app
