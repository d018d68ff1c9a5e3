/*
 * Starts a child with posix_spawn, feeds its input through a pipe and gathers its two output
 * streams until both end or the time runs out, then reaps it and reads its status. The pointer
 * arrays given to the spawn only borrow the strings built before it. Both streams are polled
 * together, so a child that fills one pipe while the other is silent is still drained.
 */
#include "run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <sstream>

extern char** environ;

namespace testutil {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::vector<std::string> ChangedEnvironment(const EnvChanges& changes) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq) env[std::string(*e, size_t(eq - *e))] = eq + 1;
  }
  for (const auto& [k, v] : changes) {
    if (v) env[k] = *v;
    else env.erase(k);
  }
  std::vector<std::string> strings;
  for (const auto& [k, v] : env) strings.push_back(k + "=" + v);
  return strings;
}

// The pointers aim into the strings' own buffers, so the vector must outlive them and not be
// changed while they are in use.
std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  ProcessResult r;
  std::vector<std::string> envStrings = ChangedEnvironment(options.env), argvCopy = argv;
  std::vector<char*> envp = NullTerminated(envStrings), args = NullTerminated(argvCopy);

  int in[2], out[2], err[2];
  // Close-on-exec keeps the child from inheriting these ends; the dup2 copies at 0, 1 and 2 don't
  // carry the flag and stay open.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  // The parent drops the child's ends: while it held a write end itself, reading that pipe would
  // never reach end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    r.err = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
    return r;
  }
  // A child that exits without reading its input then makes write fail with EPIPE instead of
  // killing the test process.
  signal(SIGPIPE, SIG_IGN);
  if (!options.input.empty()) {
    // Small inputs fit in the pipe; the child reads them at its pace.
    [[maybe_unused]] ssize_t n = write(in[1], options.input.data(), options.input.size());
  }
  close(in[1]);

  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  char buf[4096];
  while (open > 0) {
    const double left = options.timeoutSeconds - elapsed();
    if (left <= 0) {
      r.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    // The cast rounds down, so 1 is added: with 0.4 ms left poll waits 1 ms rather than spinning
    // on a zero timeout.
    if (poll(fds, 2, int(left * 1000) + 1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        // poll skips negative descriptors, and the cleanup after the loop won't close this one
        // twice.
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? r.out : r.err).append(buf, size_t(n));
      }
    }
  }
  for (auto& f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  waitpid(pid, &status, 0);
  r.seconds = elapsed();
  if (!r.timedOut && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  return r;
}

ProcessResult RunXdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "/usr/bin/xdotool");
  ProcessOptions o;
  o.timeoutSeconds = 20;
  return RunProcess(args, o);
}

}  // namespace testutil
