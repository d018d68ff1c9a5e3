#pragma once
// What Emscripten 3.1.6's C++ library lacks of C++20 and the game uses: std::bit_cast, and
// std::to_chars / std::from_chars for floating-point numbers. Included ahead of every source of the
// web build (-include), so the game's sources stay as they are; the helpers also build on the
// desktop, where tests compare them with the desktop library's own functions. The text is the one
// the desktop's library writes: the shortest digits that read back to the same float, in fixed or
// scientific notation, whichever is shorter (fixed on a tie), the exponent with at least two digits.
#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace tavrin_compat {

using std::errc;
using std::from_chars_result;
using std::to_chars_result;

// The longest prefix of [first, last) that is a number in the "general" format (optional minus,
// digits with an optional point, optional exponent), or "inf"/"nan"; its length, 0 for none.
inline size_t NumberPrefix(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const size_t rest = size_t(last - p);
  for (const char* word : {"infinity", "inf", "nan"}) {
    const size_t n = strlen(word);
    if (rest >= n && strncasecmp(p, word, n) == 0) return size_t(p + n - first);
  }
  const char* digitsStart = p;
  while (p != last && *p >= '0' && *p <= '9') ++p;
  bool any = p != digitsStart;
  if (p != last && *p == '.') {
    const char* frac = ++p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    any = any || p != frac;
    if (!any) return 0;
  }
  if (!any) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    const char* expDigits = e;
    while (e != last && *e >= '0' && *e <= '9') ++e;
    if (e != expDigits) p = e;
  }
  return size_t(p - first);
}

template <class T>
from_chars_result ReadFloat(const char* first, const char* last, T& value) {
  const size_t n = NumberPrefix(first, last);
  if (n == 0) return {first, errc::invalid_argument};
  const std::string text(first, n);
  errno = 0;
  const T v = sizeof(T) == sizeof(float) ? T(strtof(text.c_str(), nullptr)) : T(strtod(text.c_str(), nullptr));
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {first + n, errc::result_out_of_range};
  value = v;
  return {first + n, errc()};
}

// The shortest text of a float, as std::to_chars(first, last, value) writes it.
inline to_chars_result WriteShortest(char* first, char* last, float value) {
  std::string out;
  if (std::isnan(value)) {
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    out = std::signbit(value) ? "-0" : "0";
  } else {
    // The fewest significant digits that read back to the same float.
    char buf[48];
    for (int digits = 1; digits <= 9; ++digits) {
      snprintf(buf, sizeof buf, "%.*e", digits - 1, double(value));
      if (strtof(buf, nullptr) == value) break;
    }
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::string d;
    for (; *p != 'e'; ++p)
      if (*p != '.') d += *p;
    const int exp = atoi(p + 1);
    const int n = int(d.size());
    std::string sci = d.substr(0, 1) + (n > 1 ? "." + d.substr(1) : "") + (exp < 0 ? "e-" : "e+");
    const std::string e = std::to_string(exp < 0 ? -exp : exp);
    sci += (e.size() < 2 ? "0" : "") + e;
    std::string fixed;
    if (exp >= n - 1) {
      // A whole number is written with all its digits, exactly (as long as the shortest form).
      char whole[48];
      snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
      fixed = whole;
    } else if (exp >= 0) {
      fixed = d.substr(0, size_t(exp + 1)) + "." + d.substr(size_t(exp + 1));
    } else {
      fixed = "0." + std::string(size_t(-exp - 1), '0') + d;
    }
    out = (negative ? "-" : "") + (fixed.size() <= sci.size() ? fixed : sci);
  }
  if (out.size() > size_t(last - first)) return {last, errc::value_too_large};
  memcpy(first, out.data(), out.size());
  return {first + out.size(), errc()};
}

}  // namespace tavrin_compat

#ifdef __EMSCRIPTEN__
namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return tavrin_compat::ReadFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return tavrin_compat::ReadFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return tavrin_compat::WriteShortest(first, last, value);
}

}  // namespace std
#endif
