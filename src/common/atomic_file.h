#pragma once
// Writes a file so that it is never seen half-written: the bytes go to a temporary file in the same
// folder, which takes the target's name by a rename once it is complete and on disk. Until then the
// earlier file stays as it was; a failed or abandoned write leaves no file behind. A target that is
// not a regular file (a terminal, /dev/stdout, a pipe, /dev/full) cannot be replaced, so it is
// written in place, every write still checked.
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();  // discards a file that was neither committed nor published
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file next to `path` (symbolic links are followed, so the link stays a
  // link). False when it cannot be created; Error() says why.
  bool Open(const std::string& path);
  // Appends the bytes; false once any write has failed (Error() keeps the first failure).
  bool Write(std::string_view bytes);
  // For a file written as it goes (a recording): puts what is written so far in place now, under
  // the target's name; later writes go straight to it. Each Checkpoint() then marks its end as
  // whole: after a failed write the file is cut back to the last checkpoint.
  bool Publish();
  bool Checkpoint();
  // Flushes to disk, closes and renames into place. False on any failure: the temporary file is
  // removed and the earlier file is left whole (a published file is cut back to its last checkpoint).
  bool Commit();
  // Drops what was written: the earlier file stays as it was.
  void Discard();

  bool IsOpen() const { return fd_ >= 0; }
  bool Failed() const { return !error_.empty(); }
  const std::string& Path() const { return path_; }
  // Why the last operation failed ("No space left on device"), empty when nothing failed.
  const std::string& Error() const { return error_; }

 private:
  bool Fail(int err);
  bool SyncAndRename();
  void CutBackAndClose();

  int fd_ = -1;
  std::string path_;      // the name given
  std::string target_;    // the file it names, symbolic links followed
  std::string tempPath_;  // empty when writing in place or once published
  std::string error_;
  bool inPlace_ = false;
  bool published_ = false;
  uint64_t written_ = 0, checkpoint_ = 0;
};

// Writes `bytes` as the whole content of `path`, atomically. False with the reason in `error`.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace common
