// The general floating-point text behind the dashboard's speed.
#include <gtest/gtest.h>
#include "game/dashboard_text.h"

namespace {

// One row of the table: the value, the decimal separator to write and the exact text expected.
struct GeneralCase {
  double value;
  char separator;
  const char* text;
};

class GeneralText : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralText, Formats) {
  EXPECT_EQ(game::FormatGeneral(GetParam().value, GetParam().separator), GetParam().text);
}

// The rows with 0.15f and 0.001f widen a float to double first, so the float's rounding error
// shows up in the 15 digits. 0.1 + 0.2 differs from 0.3 only beyond the 15th digit and therefore
// prints as 0.3.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralText,
    ::testing::Values(
        GeneralCase{0, '.', "0"}, GeneralCase{double(0.15f) * 100, '.', "15.0000005960464"},
        GeneralCase{double(0.15f) * 100, ',', "15,0000005960464"}, GeneralCase{double(0.001f) * 100, '.', "0.100000004749745"},
        GeneralCase{100, '.', "100"}, GeneralCase{0.5, '.', "0.5"}, GeneralCase{-2.25, '.', "-2.25"},
        // Plain notation from 0.00001 up to below 1e15, exponent notation outside.
        GeneralCase{0.00001, '.', "0.00001"}, GeneralCase{0.0000099, '.', "9.9E-6"},
        GeneralCase{999999999999999, '.', "999999999999999"}, GeneralCase{1e15, '.', "1E15"},
        GeneralCase{123456789012345678.0, ',', "1,23456789012346E17"},
        // 15 significant digits, rounded, trailing zeros dropped.
        GeneralCase{1.0 / 3, '.', "0.333333333333333"}, GeneralCase{2.0 / 3, '.', "0.666666666666667"},
        GeneralCase{0.1 + 0.2, '.', "0.3"}));

// The text is cut, not rounded: -0.15f gives 15,0000005960464 and so "15,", and 12.5f gives 1250
// and so "125". A text shorter than three characters, such as "0", stays as it is.
TEST(SpeedText, TakesTheFirstThreeCharactersOfTheAbsoluteValueTimesHundred) {
  EXPECT_EQ(game::SpeedText(0, '.'), "0");
  EXPECT_EQ(game::SpeedText(-0.15f, ','), "15,");
  EXPECT_EQ(game::SpeedText(0.05f, '.'), "5.0");
  EXPECT_EQ(game::SpeedText(12.5f, '.'), "125");
}

}  // namespace
