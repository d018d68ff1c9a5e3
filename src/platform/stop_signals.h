#pragma once
// SIGINT and SIGTERM end a windowed run the way closing the window does: the handler only raises a
// flag, and the main loop ends at its next check, so the recording and the final dump are written
// in full. A signal the process was started with ignored (a background job, nohup) stays ignored.

namespace platform {

// Installs the handlers (once; later calls do nothing).
void InstallStopSignalHandlers();
// Whether SIGINT or SIGTERM arrived since the handlers were installed.
bool StopSignalled();

}  // namespace platform
