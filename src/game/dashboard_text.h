#pragma once
// The cockpit dashboard's text: the general floating-point text of the speed in the user's locale,
// and the five lines shown on the console screen.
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

}  // namespace game
