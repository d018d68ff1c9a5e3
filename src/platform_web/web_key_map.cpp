#include "platform_web/web_key_map.h"

namespace platform_web {

namespace {

// The one code point of a key's text ("a", "é"), or 0 for a named key ("ArrowLeft", "Shift").
char32_t SingleCodePoint(const std::string& s) {
  if (s.empty()) return 0;
  const auto b = [&](size_t i) { return uint32_t(uint8_t(s[i])); };
  const uint32_t c0 = b(0);
  size_t n = c0 < 0x80 ? 1 : (c0 >> 5) == 6 ? 2 : (c0 >> 4) == 14 ? 3 : (c0 >> 3) == 30 ? 4 : 0;
  if (n == 0 || s.size() != n) return 0;
  uint32_t cp = n == 1 ? c0 : n == 2 ? (c0 & 0x1F) : n == 3 ? (c0 & 0x0F) : (c0 & 0x07);
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) >> 6) != 2) return 0;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  return cp < 32 || cp == 127 ? 0 : char32_t(cp);
}

}  // namespace

WebKey MapWebKey(const std::string& code, const std::string& key, uint32_t keyCode) {
  const char32_t typed = SingleCodePoint(key);
  // Letters by what the layout types (the key that types "z" is Z on any layout).
  if (typed >= U'a' && typed <= U'z') return {uint16_t('A' + (typed - U'a')), typed};
  if (typed >= U'A' && typed <= U'Z') return {uint16_t(typed), typed};
  if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z')
    return {uint16_t(code[3]), typed};
  if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9')
    return {uint16_t(code[5]), char32_t(code[5])};  // the digit, as the desktop gives it, even shifted
  if (code.size() == 7 && code.compare(0, 6, "Numpad") == 0 && code[6] >= '0' && code[6] <= '9')
    return {uint16_t(96 + (code[6] - '0')), typed};
  if (code == "Space") return {32, U' '};
  if (typed != 0) return {0, typed};  // punctuation and letters of other layouts: the character only
  // Named keys: the browser's legacy code is the virtual-key code (arrows 37-40, F1 112...).
  return {uint16_t(keyCode < 256 ? keyCode : 0), 0};
}

}  // namespace platform_web
