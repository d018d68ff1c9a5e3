#pragma once
// The pieces of the script language that need no form: splitting a line into words, strict number
// parsing, key names, mouse button names. Each parser returns nothing on bad input, never a guess.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "framework/pad.h"

namespace game::script {

// The words of a line, split on blanks (spaces, tabs, CR); everything from '#' on is a comment.
std::vector<std::string> SplitWords(std::string_view line);

// A whole number written in plain decimal (optional '-'), fitting 32 bits.
std::optional<int32_t> ParseInt(std::string_view text);
// A finite number in decimal or exponent notation, read as single precision.
std::optional<float> ParseFloat(std::string_view text);
// Why ParseFloat refused a text, to follow it in a message: "is out of range (…)" for a number a
// single-precision value cannot hold (1e-50, 1e40), "is not a number" otherwise.
std::string FloatProblem(std::string_view text);
// "true" or "false".
std::optional<bool> ParseBool(std::string_view text);

// A key as the form receives it: the virtual-key code and the character it types (0 for none).
struct KeyEvent {
  uint16_t key = 0;
  char32_t keyChar = 0;
};
// One printable ASCII character (its US-layout virtual-key code and itself), one of the words
// space, escape, tab, return, left, up, right, down, or any key spelt out as vk:CODE (a key that types nothing)
// or vk:CODE:CHAR (CHAR the decimal code point of the character it types).
std::optional<KeyEvent> ParseKey(std::string_view name);
// The name ParseKey reads back to exactly this key: the short form where there is one.
std::string KeyName(KeyEvent key);

enum class Button { Left, Right, Middle };
// "left", "right" or "middle".
std::optional<Button> ParseButton(std::string_view text);
const char* ButtonName(Button button);

// A message made safe for a terminal: control characters written out (\n, \t, \x1b…) and every
// word longer than about 80 characters cut short with "...", so raw input never reaches the
// terminal as it stands nor floods it.
std::string Printable(std::string_view text);

// A pad's axes and buttons by the names of SDL's controller mappings: leftx, lefty, rightx, righty,
// lefttrigger, righttrigger; a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder,
// rightshoulder, dpup, dpdown, dpleft, dpright.
std::optional<TPadAxis> ParsePadAxis(std::string_view name);
const char* PadAxisName(TPadAxis axis);
std::optional<TPadButton> ParsePadButton(std::string_view name);
const char* PadButtonName(TPadButton button);

// The shortest text that reads back to the same single-precision value.
std::string ShortestText(float value);

}  // namespace game::script
