#pragma once
// An output stream onto an AtomicFile, for text written as it goes (a recording). What is written
// reaches the file at each flush; the first flush puts the file in place under its name, and every
// later flush marks a whole end, so a killed program leaves the file as of its last flush.
#include <ostream>
#include <string>
#include "common/atomic_file.h"

namespace common {

class AtomicFileStream : public std::ostream {
 public:
  AtomicFileStream();
  bool Open(const std::string& path) { return buf_.file.Open(path); }
  // Flushes and closes; false when anything failed (the stream's own state turns bad on the first
  // failed flush too). Error() says why.
  bool Commit();
  bool IsOpen() const { return buf_.file.IsOpen(); }
  const std::string& Error() const { return buf_.file.Error(); }

 private:
  class Buffer : public std::streambuf {
   public:
    AtomicFile file;

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

   private:
    std::string pending_;
  };
  Buffer buf_;
};

}  // namespace common
