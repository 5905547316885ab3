// Component values, tolerances, units, angles, point turns and pad part/pin texts.
#include <gtest/gtest.h>

#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/util/value_conversions.h"
#include "platform/services.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Tests that call UseLocale first work through their decimal point cases and switch afterwards.
// The expectations before the switch therefore depend on the test starting with a point as
// separator.
class ValueConversionsTest : public test::LibraryTest {
 protected:
  // Switches the platform locale and runs the library's locale check, as a load does.
  static void UseLocale(char decimal) {
    // The separator has to be in place before the check runs, or the library would go on with the
    // previous one.
    platform::Services().decimalSeparator = decimal;
    gsCheckLocaleDecimal();
  }
};

// Covers the three ways a value can be written: letter in place of the point (4K7), number with a
// suffix letter (100nF) and plain number. Text without a number gives 0, so a caller can't tell
// "abc" from a real zero.
TEST_F(ValueConversionsTest, EngineeringValueTexts) {
  struct Case {
    const char* text;
    float value;
  };
  // The letter may also lead: K47 is .47 times 1000, which makes 470. In 2F the F is taken as
  // femto, 2 times 1e-15, not as farad, whereas in 100nF the n decides and the F is ignored.
  const Case cases[] = {
      {"4.7kOhm", 4700.0f}, {"4K7", 4700.0f},        {"100nF", 1e-7f}, {"10uF", 1e-5f},
      {"22\xB5", 2.2e-5f},  {"22\xC2\xB5", 2.2e-5f},  // the micro sign, also as UTF-8
      {"1.5", 1.5f},        {"abc", 0.0f},           {"", 0.0f},       {"2R2", 2.2f},
      {"47K", 47000.0f},    {"R47", 0.47f},          {"K47", 470.0f},  {"4M7", 4700000.0f},
      {"4k7", 4000.0f},      // lower case is no letter notation: 4 x 1000
      {"10m", 10000000.0f},  // the letters are found in any case: mega
      {"2F", 2e-15f},       {"100pF", 1e-10f},       {"1,5", 1.5f},    {"10 Ohm", 10.0f},
      {"3.3V", 3.3f},  // no suffix letter: the number at its start
      {"1e3", 1000.0f},
  };
  // EXPECT_FLOAT_EQ allows a few float steps relative to the value, so 2e-15 is checked as closely
  // as 4700. A fixed tolerance would let 0 pass for the tiny values.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(gfConvEngValueToSng(c.text), c.value) << c.text;
}

TEST_F(ValueConversionsTest, EngineeringValueInDecimalCommaLocale) {
  UseLocale(',');
  struct Case {
    const char* text;
    float value;
  };
  // Both separators are read while the comma is the locale's own. If the point were not accepted,
  // the number in "4.7k" would end at 4 and give 4000.
  const Case cases[] = {
      {"4,7k", 4700.0f}, {"4.7k", 4700.0f}, {"4K7", 4700.0f}, {"1.5", 1.5f}, {"R47", 0.47f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(gfConvEngValueToSng(c.text), c.value) << c.text;
}

// Calls the letter notation parser directly. It answers 0 for text that isn't in the notation, so
// "4k7" and "47" are 0 here although gfConvEngValueToSng reads "4k7" as 4000.
TEST_F(ValueConversionsTest, LetterNotation) {
  struct Case {
    const char* text;
    float value;
  };
  // The letter turns into the decimal point and then scales the number: 4K7 becomes 4.7 times
  // 1000, 47K becomes "47." times 1000. With "K" alone only a point is left, and with "AK" the
  // text "A.", so both give 0.
  const Case cases[] = {
      {"4K7", 4700.0f}, {"2R2", 2.2f},    {"47K", 47000.0f}, {"4M7", 4700000.0f}, {"R47", 0.47f},
      {"K47", 470.0f},  {"4N7", 4.7e-9f}, {"4U7", 4.7e-6f},  {"4P7", 4.7e-12f},   {"4k7", 0.0f},
      {"47", 0.0f},     {"K", 0.0f},      {"AK", 0.0f},      {"4K7K", 0.0f},  // 4.7. is no number
      {"1R5K", 0.0f},  // R is taken first; "1.5K" is then no number
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(pfParseRNotation(c.text), c.value) << c.text;
  // Exactly: the number is a single before the letter scales it ("6P8" is 6.8f times 1e-12, one
  // float step from 6.8 times 1e-12 worked out in double).
  for (const char* text : {"6P8", "2U2", "4N8", "1U1"}) {
    // Replaces exactly the second character, so the texts in this loop must have one digit before
    // the letter: "6P8" becomes "6.8".
    const std::string number = std::string(text).replace(1, 1, ".");
    const double letter = text[1] == 'P' ? 1e-12 : text[1] == 'N' ? 1e-9 : 1e-6;
    const float expected = static_cast<float>(static_cast<double>(std::stof(number)) * letter);
    // Compared with EXPECT_EQ because EXPECT_FLOAT_EQ would accept the one-step difference this
    // loop is there to catch.
    EXPECT_EQ(pfParseRNotation(text), expected) << text;
    EXPECT_EQ(gfConvEngValueToSng(text), expected) << text;
  }
  // 4.7f is really about 4.6999998. Times 1000 in double that is about 4699.9998, less than half a
  // float step from 4700, so narrowing lands exactly on 4700.
  EXPECT_EQ(pfParseRNotation("4K7"), 4700.0f);
}

// The unit is guessed from letters alone, and the size of the number plays no part. Without a unit
// letter the word is empty; "0R" counts as having none, while a single O is enough for OHM.
TEST_F(ValueConversionsTest, ValueUnitWords) {
  struct Case {
    const char* text;
    const char* unit;
  };
  const Case cases[] = {
      {"10kHz", "OHM"}, {"100mA", "AMP"},  {"10", ""},        {"4.7 ohm", "OHM"}, {"10uF", "FARAD"},
      {"1nF", "FARAD"}, {"10uH", "HENRY"}, {"22pF", "FARAD"}, {"50Hz", "HERTZ"},  {"50HTZ", "HERTZ"},
      {"2W", "WATT"},   {"1F", "FARAD"},   {"0R", ""},        {"5O", "OHM"},
  };
  for (const Case& c : cases) EXPECT_EQ(gfGuessValueUnit(c.text), c.unit) << c.text;
}

TEST_F(ValueConversionsTest, ToleranceTexts) {
  struct Case {
    const char* text;
    float value;
  };
  // Only the number at the start counts and the unit after it is dropped: 50PPM stays 50 and isn't
  // converted to 0.005 percent.
  const Case cases[] = {
      {"5PCT", 5.0f},   {"10%", 10.0f}, {"50PPM", 50.0f}, {"1.5", 1.5f},
      {"2.5pct", 2.5f}, {"x", 0.0f},    {"", 0.0f},       {"%", 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(gfParseTolerance(c.text), c.value) << c.text;

  struct Format {
    float plus, minus;
    const char* text;
  };
  // Equal sides share one "+/-" and different sides are both written out. A minus side of 0 or
  // less is left out, and a plus side of 0 or less empties the whole text even if the minus side
  // is 5.
  const Format formats[] = {
      {5, 5, "+/-5%"}, {5, 10, "+5, -10%"}, {5, 0, "5%"}, {0, 5, ""}, {-1, 5, ""}, {2.5f, -1, "2.5%"},
  };
  for (const Format& f : formats)
    EXPECT_EQ(gfFormatTolerance(f.plus, f.minus), f.text) << f.plus << "/" << f.minus;
  UseLocale(',');
  EXPECT_EQ(gfFormatTolerance(2.5f, 2.5f), "+/-2,5%");
}

TEST_F(ValueConversionsTest, EngineeringTextOfNumbers) {
  struct Case {
    float value;
    const char* text;
  };
  // The letter is chosen before rounding: 999.9996 is below 1000 and gets no K, then rounds to
  // "1000" rather than "1K". From 1e9 upwards no letter is used. Case matters in this output, m
  // for milli and M for mega, whereas gfConvEngValueToSng reads either one as mega.
  const Case cases[] = {
      {0.0f, "0"},          {4700.0f, "4.7K"},      {1e-7f, "100n"},
      {1e-10f, "0.1n"},     {-0.0025f, "-2.5m"},    {999.9996f, "1000"},
      {1e9f, "1000000000"}, {2.5e9f, "2500000000"}, {4.7e6f, "4.7M"},
      {1.0f, "1"},          {22e-6f, "22u"},        {5e-13f, "0.5p"},
      {2e-16f, "0.2f"},     {5e-11f, "0.05n"},       // "n" reaches down to 1e-12
      {-47000.0f, "-47K"},  {0.0012345f, "1.234m"},  // 1.2345 to 3 decimals
  };
  for (const Case& c : cases) EXPECT_EQ(gfConvSngToEngStr(c.value), c.text) << c.value;
  UseLocale(',');
  EXPECT_EQ(gfConvSngToEngStr(4700.0f), "4,7K");
}

TEST_F(ValueConversionsTest, JoinParallelAndNumberTexts) {
  // The result has three places and two bars whatever the values are. A value of 0 or less leaves
  // its place empty, so the position still tells which of the three a number belongs to.
  EXPECT_EQ(gfJoinImpedanceValues(1, 2, 3), "1|2|3");
  EXPECT_EQ(gfJoinImpedanceValues(0, 2, 0), "|2|");
  EXPECT_EQ(gfJoinImpedanceValues(0, 0, 0), "||");
  EXPECT_EQ(gfJoinImpedanceValues(-1, 0.5f, 0), "|0.5|");

  EXPECT_FLOAT_EQ(gfParallelValue(100, 100), 50.0f);
  // Zero means "no value here", so the other value is returned unchanged. The plain formula would
  // give 0 for 0 and 47, and would divide by zero for 0 and 0.
  EXPECT_FLOAT_EQ(gfParallelValue(0, 47), 47.0f);
  EXPECT_FLOAT_EQ(gfParallelValue(47, 0), 47.0f);
  EXPECT_FLOAT_EQ(gfParallelValue(0, 0), 0.0f);

  // Stricter than gfConvEngValueToSng: only the locale's own separator passes and letter notation
  // doesn't. Spaces around the number are allowed. 1e39 is a number but exceeds the largest float,
  // about 3.4e38.
  EXPECT_TRUE(gfIsSingleText(" 1.5 "));
  EXPECT_FALSE(gfIsSingleText("1,5"));
  EXPECT_FALSE(gfIsSingleText("4K7"));
  EXPECT_FALSE(gfIsSingleText("1e39"));
  struct LongCase {
    const char* text;
    bool isLong;
  };
  // A fraction doesn't disqualify a text, so "2.5" counts as a long; what matters is that it is a
  // number within 32 bits. 2147483647 is the last value that fits.
  const LongCase longs[] = {{"12", true},          {"-7", true},   {"2.5", true}, {"2147483647", true},
                            {"2147483648", false}, {"abc", false}, {"", false}};
  for (const LongCase& c : longs) EXPECT_EQ(gfStrIsLong(c.text), c.isLong) << c.text;
  UseLocale(',');
  EXPECT_TRUE(gfIsSingleText("1,5"));
  EXPECT_FALSE(gfIsSingleText("1.5"));
}

TEST_F(ValueConversionsTest, Angles) {
  // The end of the range is the delicate spot: an arcsine worked out as atan(x / sqrt(1 - x * x))
  // divides by zero at 1.
  EXPECT_NEAR(gfArcSin(1.0f), 1.5707963f, 1e-6f);
  EXPECT_NEAR(gfArcSin(-0.5f), -0.5235988f, 1e-6f);
  EXPECT_FLOAT_EQ(gfRadToDeg(3.14159265f), 180.0f);
  EXPECT_FLOAT_EQ(gfDegToRad(180.0f), 3.14159265f);
  EXPECT_FLOAT_EQ(gfDegToRad(720.0f), gfDegToRad(360.0f));  // one turn only is taken off
  EXPECT_FLOAT_EQ(gfDegToRad(450.0f), gfDegToRad(90.0f));
  // A full turn itself isn't reduced: 360 gives 2 pi, not 0. Only larger angles lose 360 once, so
  // 450 becomes 90 and 720 becomes 360.
  EXPECT_FLOAT_EQ(gfDegToRad(360.0f), 6.2831853f);
}

TEST_F(ValueConversionsTest, UnitFactorsToInches) {
  struct Case {
    int32_t unit;
    float scale;
    float factor;
  };
  // A length times its factor is the length in inches. For units 6 to 10 the factor is also
  // divided by the scale, so unit 7 with scale 10 gives 0.03937 / 10. A scale of 0 means unscaled
  // and must not be divided by. Codes 11 and -1 give 1 whatever the scale.
  const Case cases[] = {
      {0, 0, 1.0f},
      {1, 0, 0.39370078f},
      {2, 0, 0.001f},
      {3, 0, 0.03937007874015748f},
      {4, 0, 0.00003937007874015748f},
      {5, 0, 0.0001f},
      {6, 0, 0.39370078740157477f},
      {6, 2, 0.39370078740157477f / 2},
      {7, 10, 0.003937007874015748f},
      {8, 1, 0.00003937007874015748f},
      {9, 4, 0.25f},
      {10, 0, 0.001f},
      {10, 2, 0.0005f},
      {11, 5, 1.0f},
      {-1, 5, 1.0f},
      {1, 5, 0.39370078f},  // the scale applies to user units only
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(gfUnitToInchFactor(static_cast<qviUnits>(c.unit), c.scale), c.factor)
        << c.unit << "/" << c.scale;
}

TEST_F(ValueConversionsTest, UnitConversions) {
  using U = qviUnits;
  struct Case {
    U from, to;
    float value, result;
  };
  // Five units convert into one another, which makes the 20 pairs at the top. Equal units return
  // the value untouched, even qv10Thousanths, which has no conversion to inches. The remaining
  // pairs give 0 instead of the input, so a 0 may mean "no conversion".
  const Case cases[] = {
      {U::qvInches, U::qvCentimeters, 1, 2.54f},
      {U::qvInches, U::qvMilliInches, 1, 1000},
      {U::qvInches, U::qvMilliMeters, 1, 25.4f},
      {U::qvInches, U::qvMicroMeter, 1, 25400},
      {U::qvCentimeters, U::qvInches, 2.54f, 1},
      {U::qvCentimeters, U::qvMilliInches, 2.54f, 1000},
      {U::qvCentimeters, U::qvMilliMeters, 1, 10},
      {U::qvCentimeters, U::qvMicroMeter, 1, 10000},
      {U::qvMilliInches, U::qvInches, 500, 0.5f},
      {U::qvMilliInches, U::qvCentimeters, 1000, 2.54f},
      {U::qvMilliInches, U::qvMilliMeters, 1000, 25.4f},
      {U::qvMilliInches, U::qvMicroMeter, 1, 25.4f},
      {U::qvMilliMeters, U::qvInches, 25.4f, 1},
      {U::qvMilliMeters, U::qvCentimeters, 10, 1},
      {U::qvMilliMeters, U::qvMilliInches, 25.4f, 1000},
      {U::qvMilliMeters, U::qvMicroMeter, 1, 1000},
      {U::qvMicroMeter, U::qvInches, 25400, 1.0000000f},
      {U::qvMicroMeter, U::qvCentimeters, 10000, 1},
      {U::qvMicroMeter, U::qvMilliInches, 25400, 1000},
      {U::qvMicroMeter, U::qvMilliMeters, 1000, 1},
      {U::qvMilliMeters, U::qvMilliMeters, 3.5f, 3.5f},
      {U::qv10Thousanths, U::qv10Thousanths, 7, 7},
      {U::qvInches, U::qv10Thousanths, 1, 0},
      {U::qv10Thousanths, U::qvInches, 1, 0},
      {static_cast<U>(-1), U::qvInches, 1, 0},
      {static_cast<U>(7), U::qvMilliMeters, 1, 0},
  };
  // The tolerance grows with the result, about 0.05 for 25400, and is zero where 0 is expected, so
  // the unsupported pairs must give exactly 0.
  for (const Case& c : cases)
    EXPECT_NEAR(gfConvertUnits(c.value, c.from, c.to), c.result, std::abs(c.result) * 2e-6f)
        << static_cast<int>(c.from) << "->" << static_cast<int>(c.to);
}

TEST_F(ValueConversionsTest, SmallNumberHelpers) {
  // The negative values matter because -7 % 2 is -1 in C++, so a test for a remainder of 1 would
  // miss them.
  for (int32_t v : {1, -1, 3, -7, 2147483647, -2147483647}) EXPECT_TRUE(gfIsOddLong(v)) << v;
  // The smallest 32-bit value is written as a subtraction because 2147483648 doesn't fit an int,
  // and the braced list needs elements of one type.
  for (int32_t v : {0, 2, -2, -2147483647 - 1}) EXPECT_FALSE(gfIsOddLong(v)) << v;
  float a = 1, b = 2;
  gsSwapSingles(a, b);
  EXPECT_EQ(a, 2.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(ValueConversionsTest, MirrorAndTurnPoints) {
  struct Mirror {
    qviMirror mirror;
    float x, y;
  };
  // The axis runs through (5, 4). Left to right changes only x, 2 * 5 - 3 = 7, and top to bottom
  // only y, 2 * 4 - 2 = 6. Other values copy the point.
  const Mirror mirrors[] = {
      {qviMirror::qvMLeftToRight, 7, 2},
      {qviMirror::qvMTopToBottom, 3, 6},
      {qviMirror::qvMNone, 3, 2},
      {static_cast<qviMirror>(9), 3, 2},
  };
  for (const Mirror& m : mirrors) {
    // Values that no case expects, so an output left unwritten fails the test, also for the cases
    // without a mirror.
    float nx = -99, ny = -99;
    gsMirrorPoint(3, 2, 5, 4, m.mirror, nx, ny);
    EXPECT_EQ(nx, m.x) << static_cast<int>(m.mirror);
    EXPECT_EQ(ny, m.y) << static_cast<int>(m.mirror);
  }
  struct Turn {
    qviRotateDirection dir;
    float x, y;
  };
  const Turn turns[] = {{qviRotateDirection::qvDCCLKW, -2, 3},
                        {qviRotateDirection::qvDCLKW, 2, -3},
                        {qviRotateDirection::qvDNone, 3, 2}};
  for (const Turn& t : turns) {
    float x = 3, y = 2;
    // Turns about the origin in place, counterclockwise from (x, y) to (-y, x). The old x must be
    // kept until y is set, otherwise (3, 2) would end as (-2, -2).
    gsRotatePoint90(x, y, t.dir);
    EXPECT_EQ(x, t.x) << static_cast<int>(t.dir);
    EXPECT_EQ(y, t.y) << static_cast<int>(t.dir);
  }
}

TEST_F(ValueConversionsTest, NextRotation) {
  using R = qviRotation;
  using D = qviRotateDirection;
  struct Case {
    D dir;
    int32_t from;
    R to;
  };
  // Steps by a quarter turn and wraps at both ends: 270 goes on to 0, and 0 goes back to 270. An
  // angle off the quarter turns, such as 45, gives 0 in both directions.
  const Case cases[] = {
      {D::qvDCCLKW, 0, R::qvR90},  {D::qvDCCLKW, 90, R::qvR180}, {D::qvDCCLKW, 180, R::qvR270},
      {D::qvDCCLKW, 270, R::qvR0}, {D::qvDCCLKW, 45, R::qvR0},   {D::qvDCLKW, 0, R::qvR270},
      {D::qvDCLKW, 180, R::qvR90}, {D::qvDCLKW, 270, R::qvR180}, {D::qvDCLKW, 90, R::qvR0},
      {D::qvDCLKW, 45, R::qvR0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfNextRotation(c.dir, static_cast<R>(c.from)), c.to)
        << static_cast<int>(c.dir) << "/" << c.from;
}

TEST_F(ValueConversionsTest, BoardDatumCoordinates) {
  struct Case {
    int32_t rotation;
    float x, y;
  };
  // Datum (1, 2), point (4, 7).
  const Case cases[] = {{0, 3, 5}, {90, 5, -3}, {180, -3, -5}, {270, -5, 3}, {45, -99, -99}};
  for (const Case& c : cases) {
    float ox = -99, oy = -99;
    gsToBoardDatumXY(1, 2, c.rotation, 4, 7, ox, oy);
    EXPECT_EQ(ox, c.x) << c.rotation;
    EXPECT_EQ(oy, c.y) << c.rotation;
  }
}

TEST_F(ValueConversionsTest, BoardDatumCoordinatesOfABoard) {
  // The board's own datum and Z rotation decide; the X and Y rotations play no part.
  struct Case {
    int32_t rotationZ;
    bool flipX;
    float x, y;
  };
  // Datum (1, 2), point (4, 7).
  const Case cases[] = {{0, false, 3, 5}, {90, false, 5, -3}, {180, true, -3, -5}, {270, false, -5, 3}};
  for (const Case& c : cases) {
    CircuitBoard board;
    // The first argument is the axis number, 3 for Z and 1 for X.
    board.SetRotation(3, c.rotationZ);
    // The flip is set in the 180 case, yet the expected (-3, -5) equals the result for an
    // unflipped board.
    if (c.flipX) board.SetRotation(1, 180);
    board.SetXDatum(1);
    board.SetYDatum(2);
    float ox = -99, oy = -99;
    gsToBoardDatumXY(board, 4, 7, ox, oy);
    EXPECT_EQ(ox, c.x) << c.rotationZ;
    EXPECT_EQ(oy, c.y) << c.rotationZ;
  }
}

TEST_F(ValueConversionsTest, PadPartAndPin) {
  struct Case {
    const char* text;
    bool ok;
    const char* part;
    const char* pin;
  };
  // The text between the first colon and the comma is split at the dashes. The last piece is the
  // pin and the pieces before it form the part: "J-1-A2" gives part J-1 and pin A2. A single piece
  // is the pin, with an empty part.
  const Case cases[] = {
      {"SMD:U12-4,TOP", true, "U12", "4"},
      {"PIN:J-1-A2", true, "J-1", "A2"},
      {"PIN: U1 - 14 ,BOTTOM", true, "U1", "14"},
      {"PIN:J - 1 - A2", true, "J- 1 ", "A2"},  // only the first piece is trimmed
      {"X:", true, "", "old-pin"},              // no pieces: the pin stays as it was
      {"X:,TOP", true, "", "old-pin"},
      {"X:U7", true, "", "U7"},
      {"NOCOLON", false, "old-part", "old-pin"},
      {"A:B:C-1", true, "B:C", "1"},
  };
  for (const Case& c : cases) {
    // Set again for each case, since some outcomes leave them alone: without a colon the call
    // fails and changes neither, and with nothing after the colon it succeeds, clears the part and
    // keeps the pin.
    std::string part = "old-part", pin = "old-pin";
    EXPECT_EQ(gfParsePadPartPin(c.text, part, pin), c.ok) << c.text;
    EXPECT_EQ(part, c.part) << c.text;
    EXPECT_EQ(pin, c.pin) << c.text;
  }
}

}  // namespace
}  // namespace qsb
