/*
 * Turns script text into checked values and writes such values back as text. SplitWords cuts a
 * line into words, and the parsers each take one word and give an empty optional when any part of
 * it does not fit. KeyName, ButtonName and the pad name functions go the other way, and their
 * spellings must stay in step with the parsers. Printable and FloatProblem serve error messages.
 * The functions share only constant tables, so they can be called in any order.
 */
#include "game/script/script_syntax.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace game::script {

std::vector<std::string> SplitWords(std::string_view line) {
  // The comment is cut off before splitting, so a '#' inside a word ends it as well: "click a#b"
  // gives click and a.
  if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string> words;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    // After trailing blanks the last pass finds no characters, and this test keeps an empty word
    // out of the list.
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and takes no leading '+'. It stops at the first character that does
  // not fit, so "12x" leaves ptr short of the end and is refused; 2147483648 is refused through
  // ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", which the isfinite test turns away. Hexadecimal is not
  // read in this format: "0x10" stops at the x.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Meant for text ParseFloat has already refused; an ordinary number such as 1.5 would be called
// out of range here.
std::string FloatProblem(std::string_view text) {
  // Reading again as double separates the cases. 1e40 fits a double, 1e400 fails with
  // result_out_of_range after the whole text is read, and both are numbers; "inf" and "abc" are
  // not.
  double wide = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, wide, std::chars_format::general);
  // A plain number whose size a single-precision value cannot hold, however many digits it has.
  const bool outOfRange = !text.empty() && ptr == end &&
                          (ec == std::errc::result_out_of_range || (ec == std::errc() && std::isfinite(wide)));
  return outOfRange ? "is out of range (a number here is 0 or from 1.2e-38 to 3.4e38 either way)" : "is not a number";
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

namespace {

// The virtual-key code of a printable character on a US keyboard (shifted characters share the code
// of their key).
uint16_t VirtualKeyOf(char c) {
  if (c >= 'a' && c <= 'z') return uint16_t(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return uint16_t(c);
  if (c >= '0' && c <= '9') return uint16_t(c);
  // The string lists the shifted digits in the order of their keys, so the position is the digit:
  // '#' stands at 3, giving '0' + 3 = 51. strchr also matches the closing null, so c must not be
  // 0; ParseKey passes only characters above the space.
  if (const char* p = std::strchr(")!@#$%^&*(", c)) return uint16_t('0' + (p - ")!@#$%^&*("));
  struct Oem {
    // The plain character of the key, then the shifted one.
    const char* chars;
    uint16_t code;
  };
  static constexpr Oem kOem[] = {{";:", 186}, {"=+", 187}, {",<", 188}, {"-_", 189}, {".>", 190}, {"/?", 191},
                                 {"`~", 192}, {"[{", 219}, {"\\|", 220}, {"]}", 221}, {"'\"", 222}};
  for (const Oem& o : kOem)
    if (std::strchr(o.chars, c)) return o.code;
  return 0;
}

}  // namespace

namespace {

// vk:CODE or vk:CODE:CHAR.
std::optional<KeyEvent> ParseSpeltKey(std::string_view name) {
  if (name.rfind("vk:", 0) != 0) return std::nullopt;
  name.remove_prefix(3);
  // Without a second colon this is npos, and substr then takes all the rest as the code.
  const size_t colon = name.find(':');
  const auto code = ParseInt(name.substr(0, colon));
  if (!code || *code < 0 || *code > 0xFFFF) return std::nullopt;
  KeyEvent k{uint16_t(*code), 0};
  if (colon != std::string_view::npos) {
    const auto ch = ParseInt(name.substr(colon + 1));
    // A character of 0 is refused, so a key that types nothing has one spelling, vk:CODE without
    // the last part.
    if (!ch || *ch <= 0 || *ch > 0x10FFFF) return std::nullopt;
    k.keyChar = char32_t(*ch);
  }
  return k;
}

}  // namespace

std::optional<KeyEvent> ParseKey(std::string_view name) {
  // A malformed vk: spelling falls through to the tests below, matches none of them and ends as
  // unknown.
  if (auto spelt = ParseSpeltKey(name)) return spelt;
  if (name.size() == 1 && name[0] > ' ' && name[0] < 127) return KeyEvent{VirtualKeyOf(name[0]), char32_t(name[0])};
  struct Named {
    std::string_view name;
    KeyEvent event;
  };
  static constexpr Named kNamed[] = {{"space", {32, U' '}}, {"escape", {27, 0}}, {"tab", {9, 0}},
                                     {"return", {13, 0}},   {"left", {37, 0}},   {"up", {38, 0}},
                                     {"right", {39, 0}},    {"down", {40, 0}}};
  for (const Named& n : kNamed)
    if (n.name == name) return n.event;
  return std::nullopt;
}

std::string KeyName(KeyEvent key) {
  static constexpr std::string_view kWords[] = {"space", "escape", "tab", "return", "left", "up", "right", "down"};
  // The result of ParseKey is used unchecked, so each word in kWords must also be in kNamed.
  for (std::string_view word : kWords)
    if (auto k = ParseKey(word); k->key == key.key && k->keyChar == key.keyChar) return std::string(word);
  // '#' would start a comment: it is spelt out like any key without a short name.
  if (key.keyChar > U' ' && key.keyChar < 127 && key.keyChar != U'#') {
    const std::string one(1, char(key.keyChar));
    // The short form is used only if the US layout gives the same code. A key 81 that types 'a'
    // becomes vk:81:97, since plain "a" would read back as code 65.
    if (auto k = ParseKey(one); k->key == key.key) return one;
  }
  std::string name = "vk:" + std::to_string(key.key);
  if (key.keyChar != 0) name += ":" + std::to_string(uint32_t(key.keyChar));
  return name;
}

std::optional<Button> ParseButton(std::string_view text) {
  if (text == "left") return Button::Left;
  if (text == "right") return Button::Right;
  if (text == "middle") return Button::Middle;
  return std::nullopt;
}

const char* ButtonName(Button button) {
  switch (button) {
    case Button::Left: return "left";
    case Button::Right: return "right";
    case Button::Middle: return "middle";
  }
  return "left";
}

namespace {

// Counted in bytes of the shown text, after escapes have been written out.
constexpr size_t kShownWord = 80;

// One character as a terminal may show it.
std::string Escaped(char c) {
  switch (c) {
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    default: break;
  }
  // As unsigned, bytes from 0x80 up pass through unchanged, which keeps UTF-8 text readable. A
  // signed char would make them negative and fail the test.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u != 0x7f) return std::string(1, c);
  static constexpr char kHex[] = "0123456789abcdef";
  // The two halves of the byte pick the digits: 0x1b gives 1 and b, shown as \x1b.
  return std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string shown;
  size_t wordStart = 0;  // where the current word begins in `shown`
  bool cut = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      shown += c;
      wordStart = shown.size();
      cut = false;
      continue;
    }
    if (cut) continue;
    const std::string e = Escaped(c);
    // The whole escape is measured before it is added, so the cut never falls inside one.
    if (shown.size() - wordStart + e.size() > kShownWord) {
      // A quoted word keeps its closing quote.
      const size_t next = text.find(' ', i);
      // The rest of the word is examined only for its last character. A quoted word of 100 letters
      // shows the opening quote, 79 letters and then "...'", so the message still reads as a
      // closed quotation.
      const std::string_view rest = text.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
      shown += rest.size() > 1 && rest.back() == '\'' ? "...'" : "...";
      cut = true;
      continue;
    }
    shown += e;
  }
  return shown;
}

namespace {

// The position in each table is the enum value, so the names must follow the order of TPadAxis and
// TPadButton.
constexpr const char* kPadAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
constexpr const char* kPadButtonNames[] = {"a",          "b",          "x",           "y",
                                           "back",       "guide",      "start",       "leftstick",
                                           "rightstick", "leftshoulder", "rightshoulder", "dpup",
                                           "dpdown",     "dpleft",     "dpright"};
// These catch a name added or left out, but not two names in the wrong order.
static_assert(std::size(kPadAxisNames) == size_t(TPadAxis::Count));
static_assert(std::size(kPadButtonNames) == size_t(TPadButton::Count));

}  // namespace

std::optional<TPadAxis> ParsePadAxis(std::string_view name) {
  for (size_t i = 0; i < std::size(kPadAxisNames); ++i)
    if (name == kPadAxisNames[i]) return TPadAxis(i);
  return std::nullopt;
}

const char* PadAxisName(TPadAxis axis) {
  return size_t(axis) < std::size(kPadAxisNames) ? kPadAxisNames[size_t(axis)] : "leftx";
}

std::optional<TPadButton> ParsePadButton(std::string_view name) {
  for (size_t i = 0; i < std::size(kPadButtonNames); ++i)
    if (name == kPadButtonNames[i]) return TPadButton(i);
  return std::nullopt;
}

const char* PadButtonName(TPadButton button) {
  return size_t(button) < std::size(kPadButtonNames) ? kPadButtonNames[size_t(button)] : "a";
}

std::string ShortestText(float value) {
  char buf[64];
  // Without a precision to_chars writes the fewest digits that read back to the same float, so
  // 0.1f gives "0.1".
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

}  // namespace game::script
