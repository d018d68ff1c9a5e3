/*
 * Turns a stop signal into a flag that the program polls.
 */
#include "platform/stop_signals.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t stopSignalled = 0;

void OnStopSignal(int) { stopSignalled = 1; }

void InstallFor(int signal) {
  struct sigaction current {};
  // Only a signal still at its default action is taken over, so a handler installed earlier is
  // kept.
  if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Restartable system calls resume after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallStopSignalHandlers() {
  static const bool installed = [] {
    InstallFor(SIGINT);
    InstallFor(SIGTERM);
    return true;
  }();
  (void)installed;
}

bool StopSignalled() { return stopSignalled != 0; }

}  // namespace platform
