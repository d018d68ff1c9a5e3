/*
 * Turns the ship's figures into the dashboard's text. DashboardCache::Text compares its arguments
 * with the last ones and, on a difference, runs DashboardText, which gets the speed through
 * SpeedText and FormatGeneral. The separator travels as an argument, so the shared slot is touched
 * only by DecimalSeparator and SetDecimalSeparator.
 */
#include "game/dashboard_text.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <optional>

namespace game {
namespace {

std::optional<char>& SeparatorSlot() {
  static std::optional<char> separator;
  return separator;
}

char ReadLocaleSeparator() {
  try {
    std::locale user("");
    return std::use_facet<std::numpunct<char>>(user).decimal_point();
  } catch (const std::exception&) {
    return '.';  // an unknown locale in the environment: fall back to the classic one
  }
}

}  // namespace

char DecimalSeparator() {
  auto& slot = SeparatorSlot();
  // The locale is read only while the slot is empty: a separator set beforehand wins, and later
  // locale changes go unnoticed.
  if (!slot) slot = ReadLocaleSeparator();
  return *slot;
}

void SetDecimalSeparator(char separator) { SeparatorSlot() = separator; }

std::string FormatGeneral(double value, char separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  std::string sign = value < 0 ? "-" : "";
  double a = std::fabs(value);

  // 15 significant digits, correctly rounded: d.dddddddddddddde+XX
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", a);
  std::string text(buf);
  size_t e = text.find('e');
  // Drops the character at index 1 without looking at it. 1234.5 prints as 1.23450000000000e+03,
  // giving digits 12345 after trimming and exponent 3, so four digits go before the separator.
  // Rounding came first, so a carry is already in the exponent.
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = std::atoi(text.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out;
  if (exponent >= -5 && exponent < 15) {
    if (exponent >= 0) {
      size_t intLen = size_t(exponent) + 1;
      if (digits.size() <= intLen) {
        out = digits + std::string(intLen - digits.size(), '0');
      } else {
        out = digits.substr(0, intLen) + separator + digits.substr(intLen);
      }
    } else {
      // 0.05 has exponent -2 and digits 5, so one zero follows the separator.
      out = std::string("0") + separator + std::string(size_t(-exponent - 1), '0') + digits;
    }
  } else {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += separator + digits.substr(1);
    out += "E" + std::to_string(exponent);
  }
  return sign + out;
}

std::string SpeedText(float vitesse, char separator) {
  std::string text = FormatGeneral(std::fabs(double(vitesse) * 100.0), separator);
  // Cuts without rounding: 0.0625 becomes 6.25 and shows as 6.2.
  return text.substr(0, 3);
}

std::string DashboardText(float vitesse, int nbBalles, int shield, int nbEnnemisRestants, char separator) {
  std::string s;
  s += "Speed : " + SpeedText(vitesse, separator) + "\r\n";
  s += "Munitions : " + std::to_string(nbBalles) + "\r\n";
  s += "Shield : " + std::to_string(shield) + "%\r\n";
  s += "\r\n";
  s += "Nb of enemies :" + std::to_string(nbEnnemisRestants) + "\r\n";
  return s;
}

const std::string& DashboardCache::Text(float vitesse, int nbBalles, int shield, int nbEnnemisRestants,
                                        char separator) {
  const Key key{std::bit_cast<uint32_t>(vitesse), nbBalles, shield, nbEnnemisRestants, separator};
  // made_ covers a first call whose key equals the zeroed default. Comparing bits lets a NaN speed
  // match itself instead of rebuilding the text on every call.
  if (!made_ || !(key == key_)) {
    text_ = DashboardText(vitesse, nbBalles, shield, nbEnnemisRestants, separator);
    key_ = key;
    made_ = true;
  }
  return text_;
}

}  // namespace game
