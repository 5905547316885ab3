/*
 * Drives NumericFormat both ways: digit strings are read into inches, and numbers are written out
 * as digit strings in the format's own units. A format is first given its packing style, its digit
 * counts and its units, because the same digits mean different values under each. Tables of cases
 * pin down single conversions, and a round trip then ties writing to reading. The last tests cover
 * the two-digit format string, unit conversion and plain decimal text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boardlib/gerber/numeric_format.h"

namespace qsb {
namespace {

// Inches in one millimetre, 1 / 25.4, so a reading of 1.5 mm is expected as about 0.059 inch.
constexpr double kMm = 0.03937007874015748;
constexpr auto L = qviPackingStyle::qvPSSuppressLeadingZeros;
constexpr auto T = qviPackingStyle::qvPSSuppressTrailingZeros;
constexpr auto A = qviPackingStyle::qvPSAbsolute;
constexpr auto N = qviPackingStyle::qvPSNotSet;

// The counts are narrowed to 16 bits, so they must fit in int16_t.
NumericFormat Make(qviPackingStyle style, int before, int after, qviUnits units = qviUnits::qvInches) {
  NumericFormat f;
  f.SetPackingStyle(style);
  f.SetNumDigitsBeforeDecimal(static_cast<int16_t>(before));
  f.SetNumDigitsAfterDecimal(static_cast<int16_t>(after));
  f.SetUnits(units);
  return f;
}

TEST(NumericFormatTest, DigitStringsReadAsInches) {
  struct Case {
    qviPackingStyle style;
    int before, after;
    qviUnits units;
    const char* text;
    double inches;
    bool ok;
  };
  // Under T a short text is filled with zeros on the right to six digits: "015" becomes 015000,
  // which is 1.5, and "1" becomes 100000, which is 10. A sign takes no digit place, so "-1" is
  // -10. Empty text is a valid zero in the L, T and A styles.
  const Case cases[] = {
      {L, 2, 4, qviUnits::qvInches, "15000", 1.5, true},
      {L, 2, 4, qviUnits::qvMilliMeters, "15000", 1.5 * kMm, true},
      {L, 2, 4, qviUnits::qvMilliInches, "15000", 0.0015, true},
      {L, 2, 4, qviUnits::qvCentimeters, "10000", 0.39370078740157477, true},
      {L, 4, 6, qviUnits::qvMilliMeters, "-78867000", -78.867 * kMm, true},
      {T, 2, 4, qviUnits::qvInches, "15", 15.0, true},
      {T, 2, 4, qviUnits::qvInches, "015", 1.5, true},
      {T, 2, 4, qviUnits::qvInches, "-15", -15.0, true},
      {T, 2, 4, qviUnits::qvInches, "1", 10.0, true},
      {T, 2, 4, qviUnits::qvInches, "-1", -10.0, true},
      {T, 2, 4, qviUnits::qvInches, "+015", 1.5, true},
      {A, 2, 4, qviUnits::qvInches, "2.5", 2.5, true},
      {N, 2, 4, qviUnits::qvMilliMeters, "25.4", 1.0, true},
      {L, 2, 4, qviUnits::qvInches, "", 0.0, true},
      {T, 2, 4, qviUnits::qvInches, "", 0.0, true},
      {A, 2, 4, qviUnits::qvInches, "", 0.0, true},
      {L, 2, 4, qviUnits::qvInches, "12a", 0.0, false},
      {T, 2, 4, qviUnits::qvInches, "--", 0.0, false},
      {A, 2, 4, qviUnits::qvInches, "x", 0.0, false},
  };
  for (const Case& c : cases) {
    NumericFormat f = Make(c.style, c.before, c.after, c.units);
    // Starts at a value no row expects, so the rows that fail also prove that a refused text sets
    // the result to 0.
    float value = 99.0f;
    EXPECT_EQ(f.ConvertToSingle(c.text, value), c.ok) << c.text;
    // The tolerance grows with values above 1, since a float holds a fixed number of significant
    // digits.
    EXPECT_NEAR(value, c.inches, 1e-6 * std::max(1.0, std::fabs(c.inches))) << c.text;
  }
  // Texts longer than any coordinate read the same.
  NumericFormat trailing = Make(T, 2, 4, qviUnits::qvInches);
  float value = 0.0f;
  // With more than six digits there is nothing to fill in, and the last four are the decimals: 15
  // / 10000 is 0.0015.
  ASSERT_TRUE(trailing.ConvertToSingle(std::string(80, '0') + "15", value));
  EXPECT_FLOAT_EQ(value, 0.0015f);
  ASSERT_TRUE(trailing.ConvertToSingle("-" + std::string(62, '0') + "1", value));
  EXPECT_FLOAT_EQ(value, -0.0001f);
}

TEST(NumericFormatTest, AbsoluteStyleWithScaleZeroTakesScaleOne) {
  NumericFormat f = Make(A, 2, 4);
  // A scale of 0 would turn every coordinate into 0. By the time the conversion is done it has
  // been replaced by 1 in the format itself, while a scale of 2 is kept and doubles the value.
  f.SetScaleFactor(0.0f);
  float value = 0;
  ASSERT_TRUE(f.ConvertToSingle("2.5", value));
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_FLOAT_EQ(f.ScaleFactor(), 1.0f);
  f.SetScaleFactor(2.0f);
  ASSERT_TRUE(f.ConvertToSingle("2.5", value));
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST(NumericFormatTest, ValuesWriteAsDigitStrings) {
  struct Case {
    qviPackingStyle style;
    int before, after;
    float value;
    const char* text;
  };
  // L pads to the full width, so 0.0125 in 2.4 is 125 written as "000125", and a value that rounds
  // to zero loses its sign. T drops trailing zeros, but not from 123.5: "1235" would be filled to
  // 123500 and read as 12.35, so all seven digits stay.
  const Case cases[] = {
      {L, 1, 2, 1.5f, "150"},     {L, 1, 2, -0.25f, "-025"},    {L, 1, 2, 0.0f, "000"},
      {L, 1, 2, 12.5f, "1250"},   {L, 2, 4, 0.0125f, "000125"}, {L, 2, 4, -0.00001f, "000000"},
      {T, 2, 4, 1.5f, "015"},     {T, 2, 4, 10.0f, "1"},        {T, 2, 4, 0.0f, "0"},
      {T, 2, 4, -0.25f, "-0025"}, {T, 2, 4, 123.5f, "1235000"}, {A, 2, 4, 1.5f, "1.5"},
      {A, 2, 4, 2.0f, "2"},
      // The other styles write the number's own text, not rounded to the digits after the point.
      {A, 2, 4, 1.23456f, "1.23456"}, {N, 2, 4, -0.00005f, "-0.00005"}, {A, 1, 2, 12.375f, "12.375"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Make(c.style, c.before, c.after).ConvertToString(c.value), c.text) << c.value;
}

TEST(NumericFormatTest, EveryStyleReadsBackWhatItWrites) {
  const float values[] = {0.0f, 1.5f, -0.0125f, 3.1416f, -12.25f, 0.0001f, 9.8765f};
  for (const auto style : {L, T, A}) {
    for (const auto& [before, after] : {std::pair{2, 4}, {2, 5}, {3, 5}, {3, 3}, {4, 6}}) {
      for (const auto units : {qviUnits::qvInches, qviUnits::qvMilliMeters}) {
        NumericFormat f = Make(style, before, after, units);
        for (const float v : values) {
          // Rounds to the digits the format can hold before writing. Otherwise 3.1416 in a 3.3
          // format would come back as 3.142 and fail the comparison.
          const float stated = f.Convert(v, units, static_cast<int16_t>(after));
          const std::string text = f.ConvertToString(stated);
          float read = 0;
          ASSERT_TRUE(f.ConvertToSingle(text, read)) << text;
          // Reading gives inches while the text is in the format's units, so the written number is
          // converted to inches first.
          EXPECT_NEAR(read, f.ConvertAbsValToInches(stated), 1e-6)
              << "style " << static_cast<int>(style) << " " << before << "." << after << " " << text;
        }
      }
    }
  }
}

TEST(NumericFormatTest, FormatStringAndConvert) {
  NumericFormat f;
  // The first digit is the count before the point, but a 0 there gives 4.
  f.SetFormatString("06");
  EXPECT_EQ(f.NumDigitsBeforeDecimal(), 4);
  EXPECT_EQ(f.NumDigitsAfterDecimal(), 6);
  f.SetFormatString("35");
  EXPECT_EQ(f.FormatString(), "35");
  // A character that is no digit gives no count. The expected 3 equals the one set by "35" just
  // above, so keep these calls in order.
  f.SetFormatString("x7");
  EXPECT_EQ(f.FormatString(), "37");

  f.SetUnits(qviUnits::qvMilliMeters);
  EXPECT_FLOAT_EQ(f.Convert(1.0f, qviUnits::qvInches, 3), 25.4f);
  // With this unit set, both directions give 0 here, from inches and to inches.
  f.SetUnits(qviUnits::qv10Thousanths);
  EXPECT_EQ(f.Convert(1.0f, qviUnits::qvInches), 0.0f);
  EXPECT_EQ(f.ConvertAbsValToInches(3.0f), 0.0f);
}

// Default number output would turn 0.00001 into 1e-05. The second argument is the most decimals
// written, and trailing zeros go, so 2.0 is "2".
TEST(NumericFormatTest, DecimalTextHasNoExponent) {
  EXPECT_EQ(gfGerberDecimalText(0.00001, 6), "0.00001");
  EXPECT_EQ(gfGerberDecimalText(-1.5, 4), "-1.5");
  EXPECT_EQ(gfGerberDecimalText(2.0, 4), "2");
  EXPECT_EQ(gfGerberDecimalText(0.000049, 4), "0");
  EXPECT_EQ(gfGerberDecimalText(0.00125, 4), "0.0012");  // half to even
}

}  // namespace
}  // namespace qsb
