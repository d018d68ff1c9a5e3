/*
 * Carries a file from a hidden temporary name to its final one. Open picks the target and the
 * temporary file, Write appends and counts bytes, and Publish or Commit flushes and renames. The
 * first failure is kept in error_ and stops later writes, publishing and checkpoints. An empty
 * tempPath_ means that no rename is pending and nothing is left to unlink, which lets Commit and
 * Discard serve published and in-place files too.
 */
#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace common {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The rename itself reaches the disk only once the folder is flushed; a folder that cannot be
// flushed (some file systems refuse) leaves the rename done all the same.
void SyncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  (void)::fsync(dir);
  ::close(dir);
}

mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Fail(int err) {
  if (error_.empty()) error_ = std::strerror(err);
  return false;
}

bool AtomicFile::Open(const std::string& path) {
  // Must run before the fields are reset, since it needs the old descriptor, temporary name and
  // checkpoint.
  Discard();
  path_ = path;
  target_ = path;
  error_.clear();
  inPlace_ = published_ = false;
  written_ = checkpoint_ = 0;
  if (path.empty()) {
    error_ = "no file name given";
    return false;
  }
  mode_t mode = NewFileMode();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(st.st_mode)) {
      // A device or a pipe: there is no earlier content to keep, and no folder to rename in.
      fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) return Fail(errno);
      inPlace_ = true;
      return true;
    }
    // Replacing a file keeps its permission bits; mkostemp alone would leave it readable by its
    // owner only.
    mode = st.st_mode & 07777;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) target_ = resolved;
  }
  // Short enough for any file system's name limit.
  tempPath_ = FolderOf(target_) + "/." + NameOf(target_).substr(0, 200) + ".XXXXXX";
  fd_ = ::mkostemp(tempPath_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    tempPath_.clear();
    return Fail(errno);
  }
  if (::fchmod(fd_, mode) != 0) {
    // Saved first, because the close and unlink in Discard can change errno.
    const int err = errno;
    Discard();
    return Fail(err);
  }
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) {
    if (error_.empty()) error_ = "the file is not open";
    return false;
  }
  if (Failed()) return false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    // A write may take only part of the bytes; counting each part tells CutBackAndClose whether
    // anything lies past the checkpoint.
    written_ += uint64_t(n);
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

bool AtomicFile::SyncAndRename() {
  // The data is flushed before the rename, or a crash could leave the target's name on incomplete
  // content. In-place targets are skipped, as pipes and terminals do not support fsync.
  if (!inPlace_ && ::fsync(fd_) != 0) return Fail(errno);
  if (tempPath_.empty()) return true;
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) return Fail(errno);
  // The temporary name is gone now, so Discard must not try to unlink it.
  tempPath_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

bool AtomicFile::Publish() {
  if (fd_ < 0 || Failed()) return false;
  if (published_) return true;
  if (!SyncAndRename()) return false;
  published_ = true;
  checkpoint_ = written_;
  return true;
}

bool AtomicFile::Checkpoint() {
  if (fd_ < 0 || Failed()) return false;
  checkpoint_ = written_;
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  if (Failed() || !SyncAndRename()) {
    Discard();
    return false;
  }
  // fd_ is cleared before the close, so that even when close fails the destructor does not close
  // the descriptor a second time.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Fail(errno);
  return true;
}

void AtomicFile::CutBackAndClose() {
  // A published file keeps what its last checkpoint marked whole.
  if (published_ && !inPlace_ && written_ != checkpoint_) (void)::ftruncate(fd_, off_t(checkpoint_));
  ::close(fd_);
  fd_ = -1;
}

void AtomicFile::Discard() {
  if (fd_ < 0) return;
  CutBackAndClose();
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  AtomicFile file;
  // On failure the reason is copied out before the destructor runs, which removes any temporary
  // file still there.
  if (file.Open(path) && file.Write(bytes) && file.Commit()) return true;
  error = file.Error();
  return false;
}

}  // namespace common
