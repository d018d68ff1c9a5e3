// Borrowed pixels let go once uploaded: pages a file holds leave the process and read back the same;
// pixels only memory holds are never lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "framework/bitmap.h"

namespace {

constexpr size_t kPages = 16;

// Whether this process has the page at `p` in its memory (the page map's "present" bit).
bool Present(const void* p) {
  const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
  uint64_t entry = 0;
  const bool read = pread(fd, &entry, sizeof entry, off_t(reinterpret_cast<uintptr_t>(p) / page * 8)) == 8;
  close(fd);
  return !read || (entry >> 63 & 1);
}

std::vector<uint8_t> Pattern(size_t bytes) {
  std::vector<uint8_t> v(bytes);
  for (size_t i = 0; i < bytes; ++i) v[i] = uint8_t(i * 7 + i / 4096);
  return v;
}

// `bytes` of the pattern, mapped as the case asks, every page read or written once.
struct Mapping {
  void* at = MAP_FAILED;
  size_t bytes = 0;
  ~Mapping() {
    if (at != MAP_FAILED) munmap(at, bytes);
  }
};

TEST(BitmapResidency, FilePagesLeaveTheProcessAndReadBackTheSameOthersStay) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE)), bytes = kPages * page;
  const std::vector<uint8_t> pattern = Pattern(bytes);
  char path[] = "/tmp/tavrin-bitmap-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, pattern.data(), bytes), ssize_t(bytes));
  enum class Kind { ReadOnlyFile, PrivateCopyOfFile, Anonymous };
  struct Case {
    const char* name;
    Kind kind;
    bool leaves;
  };
  const Case cases[] = {
      {"read-only file mapping (embedded pixels)", Kind::ReadOnlyFile, true},
      {"written private file mapping (copies)", Kind::PrivateCopyOfFile, false},
      {"anonymous memory", Kind::Anonymous, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mapping m;
    m.bytes = bytes;
    if (c.kind == Kind::Anonymous) {
      m.at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    } else {
      m.at = mmap(nullptr, bytes, c.kind == Kind::ReadOnlyFile ? PROT_READ : PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    }
    ASSERT_NE(m.at, MAP_FAILED);
    auto* bytesAt = static_cast<uint8_t*>(m.at);
    // What only this process's memory holds: the pattern turned upside down.
    std::vector<uint8_t> expected = pattern;
    if (c.kind != Kind::ReadOnlyFile) {
      for (size_t i = 0; i < bytes; ++i) expected[i] = uint8_t(~pattern[i]);
      for (size_t i = 0; i < bytes; ++i) bytesAt[i] = expected[i];
      mprotect(m.at, bytes, PROT_READ);
    }
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < bytes; i += page) sum = uint8_t(sum + bytesAt[i]);
    // The pixels start one byte into the first page: only whole pages inside them may go.
    auto bmp = TBitmap::FromStatic(int((bytes - 8) / 4), 1, bytesAt + 4);
    bmp->DropResidentPixels();
    EXPECT_TRUE(Present(bytesAt)) << "the first page holds a byte that is not the picture's";
    for (size_t p = 1; p + 1 < kPages; ++p)
      ASSERT_EQ(Present(bytesAt + p * page), !c.leaves) << "page " << p;
    EXPECT_EQ(std::vector<uint8_t>(bmp->Data(), bmp->Data() + (bytes - 8)),
              std::vector<uint8_t>(expected.begin() + 4, expected.end() - 4));
  }
  close(fd);
  unlink(path);
}

}  // namespace
