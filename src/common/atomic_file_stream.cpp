/*
 * Gathers output in memory and passes it to the file at each flush, which also publishes and
 * checkpoints it.
 */
#include "common/atomic_file_stream.h"

namespace common {

// The base class is built before buf_, so it starts without a buffer and gets it here.
AtomicFileStream::AtomicFileStream() : std::ostream(nullptr) { rdbuf(&buf_); }

bool AtomicFileStream::Commit() {
  flush();
  return buf_.file.Commit() && good();
}

AtomicFileStream::Buffer::int_type AtomicFileStream::Buffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
  return traits_type::not_eof(c);
}

std::streamsize AtomicFileStream::Buffer::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, size_t(n));
  return n;
}

int AtomicFileStream::Buffer::sync() {
  const bool ok = file.Write(pending_) && file.Publish() && file.Checkpoint();
  pending_.clear();
  return ok ? 0 : -1;
}

}  // namespace common
