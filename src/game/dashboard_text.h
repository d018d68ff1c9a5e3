#pragma once
// The cockpit dashboard's text: the general floating-point text of the speed in the user's locale,
// and the five lines shown on the console screen.
#include <cstdint>
#include <string>

namespace game {

// The decimal separator of the user's locale, read from the environment on first use.
char DecimalSeparator();
// Replaces the decimal separator (tests use it to try a comma locale).
void SetDecimalSeparator(char separator);

// General text of a number: at most 15 significant digits, trailing zeros and a trailing separator
// dropped, plain notation from 0.00001 up to below 1e15, mantissa and "E" exponent otherwise.
std::string FormatGeneral(double value, char separator);

// The speed as shown: |vitesse| x 100 in double precision, first three characters of its text.
std::string SpeedText(float vitesse, char separator);

// The dashboard, five lines each ended by CR LF.
std::string DashboardText(float vitesse, int nbBalles, int shield, int nbEnnemisRestants, char separator);

// DashboardText of the last values asked for, kept and made again only when one of them changes
// (the speed compared bit for bit): the tick asks every 10 ms, the values change far less often.
class DashboardCache {
 public:
  const std::string& Text(float vitesse, int nbBalles, int shield, int nbEnnemisRestants, char separator);

 private:
  struct Key {
    uint32_t vitesse;
    int nbBalles, shield, nbEnnemisRestants;
    char separator;
    bool operator==(const Key&) const = default;
  };
  Key key_{};
  bool made_ = false;
  std::string text_;
};

}  // namespace game
