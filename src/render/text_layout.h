#pragma once
// Line breaking for text drawn in a rectangle: CR LF, LF or CR end a line; with word wrap, lines
// also break at spaces (or inside a word longer than the width). Pure CPU, independent of fonts.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace render {

// Decodes UTF-8; invalid sequences become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);

// One line of laid-out text: the code points [begin, end) of the decoded string, and their width.
struct TextLine {
  size_t begin = 0, end = 0;
  float width = 0;
};

// Splits text into lines. `advance` gives the width of a code point; with `wrap`, no line is wider
// than maxWidth unless a single code point is. Trailing spaces of a wrapped line do not count.
std::vector<TextLine> BreakLines(const std::u32string& text, bool wrap, float maxWidth,
                                 const std::function<float(char32_t)>& advance);

}  // namespace render
