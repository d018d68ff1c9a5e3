// The one character encoder: each length at its boundaries, and a value past Unicode.
#include "framework/utf8.h"

#include <gtest/gtest.h>

TEST(EncodeUtf8, EachLengthAtItsBoundaries) {
  struct Case {
    char32_t c;
    const char* bytes;
  };
  // Each pair of neighbours straddles a change of length. 0x7FF is the last value of 11 bits: 0xC0
  // | 0x1F gives 0xDF and 0x80 | 0x3F gives 0xBF.
  const Case cases[] = {
      {U'\0', "\x00"},          {U'A', "A"},           {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},       {U'é', "\xC3\xA9"},    {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},  {U'€', "\xE2\x82\xAC"}, {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"}, {0x1F680, "\xF0\x9F\x9A\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& k : cases) {
    // Read as a C string, "\x00" would end at once and be empty, so the single zero byte is built
    // by count.
    const std::string expected = k.c == 0 ? std::string(1, '\0') : std::string(k.bytes);
    EXPECT_EQ(EncodeUtf8(k.c), expected) << "U+" << std::hex << uint32_t(k.c);
  }
}

TEST(EncodeUtf8, PastTheLastCodePointIsTheReplacementCharacter) {
  EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(0xFFFFFFFF), "\xEF\xBF\xBD");
}
