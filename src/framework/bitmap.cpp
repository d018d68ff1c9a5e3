#include "framework/bitmap.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

uint64_t TBitmap::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  static_ = nullptr;
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * size_t(height) * 4, 0);
  ++version_;
}

const uint8_t* TBitmap::Data() const { return static_ ? static_ : pixels_.data(); }

uint8_t* TBitmap::MapWrite() {
  if (static_) {  // copy on first write
    pixels_.assign(static_, static_ + size_t(width_) * height_ * 4);
    static_ = nullptr;
  }
  ++version_;
  return pixels_.data();
}

uint32_t TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = Data() + (size_t(y) * width_ + x) * 4;
  return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

void TBitmap::SetPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = MapWrite() + (size_t(y) * width_ + x) * 4;
  p[0] = uint8_t(argb >> 16);
  p[1] = uint8_t(argb >> 8);
  p[2] = uint8_t(argb);
  p[3] = uint8_t(argb >> 24);
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  width_ = other.width_;
  height_ = other.height_;
  static_ = nullptr;
  const uint8_t* src = other.Data();
  pixels_.assign(src, src + size_t(width_) * height_ * 4);
  ++version_;
}

void TBitmap::Clear(uint32_t argb) {
  uint8_t* p = MapWrite();
  const uint8_t px[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
  for (size_t i = 0, n = size_t(width_) * height_; i < n; ++i) std::memcpy(p + i * 4, px, 4);
}

// One pass of the stack blur along lines of `count` pixels `stride` bytes apart: triangular weights
// (r + 1 - |k|) over 2r + 1 pixels, edges clamped, sum divided by (r + 1)^2 and truncated.
static void BlurLine(const uint8_t* src, uint8_t* dst, int count, size_t stride, int r) {
  const int64_t div = int64_t(r + 1) * (r + 1);
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < 4; ++c) {
      int64_t sum = 0;
      for (int k = -r; k <= r; ++k) {
        int j = std::clamp(i + k, 0, count - 1);
        sum += src[size_t(j) * stride + c] * (r + 1 - std::abs(k));
      }
      dst[size_t(i) * stride + c] = uint8_t(sum / div);
    }
  }
}

void TBitmap::StackBlur(int radius) {
  if (radius < 1 || IsEmpty()) return;
  uint8_t* p = MapWrite();
  std::vector<uint8_t> tmp(pixels_.size());
  const size_t row = size_t(width_) * 4;
  for (int y = 0; y < height_; ++y) BlurLine(p + y * row, tmp.data() + y * row, width_, 4, radius);
  for (int x = 0; x < width_; ++x) BlurLine(tmp.data() + size_t(x) * 4, p + size_t(x) * 4, height_, row, radius);
}

std::shared_ptr<TBitmap> TBitmap::FromStatic(int width, int height, const uint8_t* rgba) {
  auto b = std::make_shared<TBitmap>();
  b->width_ = std::max(width, 0);
  b->height_ = std::max(height, 0);
  b->static_ = rgba;
  return b;
}

#if defined(__linux__) && defined(MADV_PAGEOUT)
namespace {

// Whether each page of [first, last) that is in memory is a page of a file (or of shared memory)
// mapped straight from it, never a private copy: letting such a page go loses nothing, the next read
// maps it again from the file. The executable's embedded pixels are such pages; the heap, the stack
// and anything written are not. No answer (no page map to read) counts as no.
bool OnlyFilePages(uintptr_t first, uintptr_t last, uintptr_t page) {
  const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  constexpr uint64_t kPresent = uint64_t(1) << 63, kSwapped = uint64_t(1) << 62, kFileOrShared = uint64_t(1) << 61;
  constexpr size_t kBatch = 512;
  uint64_t entries[kBatch];
  bool ok = true;
  for (uintptr_t at = first; ok && at < last;) {
    const size_t n = std::min<size_t>(kBatch, (last - at) / page);
    const auto bytes = ssize_t(n * sizeof(uint64_t));
    if (pread(fd, entries, size_t(bytes), off_t(at / page * sizeof(uint64_t))) != bytes) ok = false;
    for (size_t i = 0; ok && i < n; ++i)
      ok = !(entries[i] & kSwapped) && (!(entries[i] & kPresent) || (entries[i] & kFileOrShared));
    at += n * page;
  }
  close(fd);
  return ok;
}

}  // namespace
#endif

void TBitmap::DropResidentPixels() const {
#if defined(__linux__) && defined(MADV_PAGEOUT)
  if (!static_ || IsEmpty()) return;
  // Whole pages inside the pixels only. Reclaiming writes nothing back and discards nothing: a page
  // of a file comes back from it, a page only memory holds is kept (there is no swap to send it to)
  // or swapped out; either way the next read sees the same pixels. An old kernel refuses the advice.
  const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<uintptr_t>(static_);
  const uintptr_t end = begin + size_t(width_) * size_t(height_) * 4;
  const uintptr_t first = (begin + page - 1) / page * page, last = end / page * page;
  if (page == 0 || first >= last) return;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_PAGEOUT);
  // The system keeps a page of a file not yet written back (a freshly built executable) or mapped by
  // another process too. A page that is the file's own still leaves this process: only unmapped here.
  if (OnlyFilePages(first, last, page)) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#endif
}
