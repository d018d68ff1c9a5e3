#pragma once
// Files the game writes on request (a recording, the final dump, a screenshot). Each is written
// beside its target and renamed into place (common/atomic_file.h); the file is created at start-up,
// so that a path that cannot be written is reported before anything runs, and a run that fails
// leaves the earlier file as it was.
#include <string>

namespace common {
class AtomicFile;
}

namespace app {

struct Options;

// Whether the output files asked for (--record, --dump-on-exit, --screenshot) are all different
// from each other and from the script being played or the recording replayed; when one is not, false
// with the one-line reason in `error`: opening it would destroy what is read or written. Names are
// compared made absolute and normalised, and as the same file on disk when they exist.
bool OutputsAreDistinct(const Options& options, std::string& error);

// One line naming the file, what it was for (`what`) and the reason `reason`.
std::string WriteError(const char* what, const std::string& path, const std::string& reason);

// Writes `text` and a line end as the whole of the opened file and puts it in place; false (with
// `error`) when anything failed, the earlier file being left whole.
bool CommitText(common::AtomicFile& file, const char* what, const std::string& text, std::string& error);

}  // namespace app
