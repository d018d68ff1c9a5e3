#include <gtest/gtest.h>
#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include "platform_web/compat/libcxx_compat.h"

// The web build's float text must be the desktop's to the character: the state dumps of a scripted
// game are compared between the two. Every kind of float (random bit patterns: tiny, huge, whole,
// NaN, infinite) and typical game values.
TEST(CharconvCompat, WritesTheDesktopLibrarysShortestText) {
  std::mt19937 rng(7);
  for (int i = 0; i < 50000; ++i) {
    float f = 0;
    if (i % 2) {
      const uint32_t bits = rng();
      std::memcpy(&f, &bits, 4);
    } else {
      f = float(int(rng() % 200000) - 100000) / float(1 + rng() % 1000);
    }
    char want[64], got[64];
    const auto w = std::to_chars(want, want + 64, f);
    const auto g = tavrin_compat::WriteShortest(got, got + 64, f);
    ASSERT_EQ(std::string(got, g.ptr), std::string(want, w.ptr));
  }
  char small[4];
  EXPECT_EQ(tavrin_compat::WriteShortest(small, small + 4, 123456.f).ec, std::errc::value_too_large);
}

TEST(CharconvCompat, ReadsAsTheDesktopLibrary) {
  for (const char* s : {"1e5", "-0.5", ".5", "5.", "abc", "1e", "1e+", "-", "--1", "+1", "1.5x", "inf", "-nan",
                        "1e999", "1e-999", "0.1", "5.254115e-06", "", "19.95016 "}) {
    float want = 0, got = 0;
    const auto w = std::from_chars(s, s + std::strlen(s), want);
    const auto g = tavrin_compat::ReadFloat(s, s + std::strlen(s), got);
    EXPECT_EQ(g.ec, w.ec) << s;
    EXPECT_EQ(g.ptr, w.ptr) << s;
    if (w.ec == std::errc() && !std::isnan(want)) {
      EXPECT_EQ(got, want) << s;
    }
  }
}
