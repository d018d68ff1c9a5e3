#pragma once
// UTF-8 text of one character, for captions and logs made from a key's typed character.
#include <string>

// The one to four bytes of `c`; a value past the last code point (0x10FFFF) gives U+FFFD, so the
// result is always well-formed text.
std::string EncodeUtf8(char32_t c);
