/*
 * Decodes UTF-8 and cuts the result into measured lines. TextLine ranges are indexes into decoded
 * code points, not bytes, so the string that was passed to BreakLines has to be the one drawn
 * from. BreakLines finds the paragraphs and hands each to WrapParagraph, which appends at least
 * one line, even for an empty paragraph.
 */
#include "render/text_layout.h"

namespace render {

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The last byte the sequence needs is at i + extra, so it must lie inside the string before
    // the loop below reads it.
    if (extra < 0 || i + size_t(extra) >= s.size()) {  // a stray or truncated sequence
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point each length may encode, so overlong forms are refused: C0 80 decodes
    // to 0, below 0x80. Only one byte is then skipped, and the leftover 80 yields a second U+FFFD.
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

namespace {
// Width of [b, e) not counting trailing spaces.
float TrimmedWidth(const std::u32string& t, size_t b, size_t& e, const std::function<float(char32_t)>& adv) {
  while (e > b && t[e - 1] == U' ') --e;
  float w = 0;
  for (size_t i = b; i < e; ++i) w += adv(t[i]);
  return w;
}

void WrapParagraph(const std::u32string& t, size_t b, size_t e, bool wrap, float maxWidth,
                   const std::function<float(char32_t)>& adv, std::vector<TextLine>& out) {
  if (!wrap) {
    float w = 0;
    for (size_t i = b; i < e; ++i) w += adv(t[i]);
    out.push_back({b, e, w});
    return;
  }
  size_t start = b;
  while (true) {
    float w = 0;
    size_t lastSpace = std::u32string::npos;
    size_t i = start;
    for (; i < e; ++i) {
      if (t[i] == U' ') lastSpace = i;
      float nw = w + adv(t[i]);
      // A space never forces a break, and i > start keeps at least one code point on the line, so
      // the loop always advances.
      if (nw > maxWidth && i > start && t[i] != U' ') break;
      w = nw;
    }
    if (i >= e) {
      size_t end = e;
      float tw = TrimmedWidth(t, start, end, adv);
      out.push_back({start, end, tw});
      return;
    }
    // With unit advances and maxWidth 5, "hello world" stops at the w (index 6) and breaks at the
    // space (index 5). A space at start itself is no use: the line would be empty.
    size_t end = (lastSpace != std::u32string::npos && lastSpace > start) ? lastSpace : i;
    size_t lineEnd = end;
    float tw = TrimmedWidth(t, start, lineEnd, adv);
    out.push_back({start, lineEnd, tw});
    start = end;
    while (start < e && t[start] == U' ') ++start;
    if (start >= e) return;
  }
}
}  // namespace

std::vector<TextLine> BreakLines(const std::u32string& text, bool wrap, float maxWidth,
                                 const std::function<float(char32_t)>& advance) {
  std::vector<TextLine> lines;
  size_t b = 0;
  // Runs one past the last character so the final paragraph is emitted too: "a\n" gives two lines,
  // the second empty.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n' || text[i] == U'\r') {
      WrapParagraph(text, b, i, wrap, maxWidth, advance, lines);
      if (i < text.size() && text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      b = i + 1;
    }
  }
  return lines;
}

}  // namespace render
