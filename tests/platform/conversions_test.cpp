#include "platform/core/conversions.h"
#include "platform/core/checked_integer.h"
#include "platform/core/checked_single.h"
#include "platform/core/fixed_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/single_text_cache.h"
#include "platform/core/single_text_value.h"
#include "platform/core/text_compare.h"
#include "tests/common/comma_locale.h"

namespace {

using namespace platform;

TEST(Conversions, RoundsHalfToEven) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0}, {-1.5, -2},
               {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(ToInt32(c.in), c.out) << c.in;
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_EQ(ToByte(254.5), 254);
}

TEST(Conversions, IntegerOverflowRaises) {
  try {
    ToInt16(32767.5);  // rounds to 32768
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::kOverflow);
  }
  EXPECT_THROW(ToInt32(3e9), Error);
  EXPECT_THROW(ToByte(-1), Error);
  EXPECT_THROW(ToInt32(std::nan("")), Error);
}

TEST(Conversions, LeadingNumber) {
  struct Case {
    const char* in;
    double out;
  } cases[] = {{"", 0},
               {"abc", 0},
               {"12", 12},
               {"  12abc", 12},
               {"-3.5", -3.5},
               {"+4", 4},
               {"1.2.3", 1.2},
               {"1 2 3", 123},
               {".5", 0.5},
               {"1e3", 1000},
               {"2.5E-2x", 0.025},
               {"1D2", 100},
               {"4K7", 4},
               {"1e", 1},
               {"1e+", 1},
               {"\t7\n", 7},
               {"-", 0},
               {"- 2", -2},
               {"12 e 1", 120},
               {"12e 1", 120},
               {"-1.5e+2 1", -1.5e21},
               {"7,5", 7},
               {"123456|9", 123456},
               {"1e-400", 0},
               {"5.", 5},
               {"-0.25E1|", -2.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.in), c.out) << '"' << c.in << '"';
  EXPECT_EQ(LeadingNumber("1e400"), HUGE_VAL);
  EXPECT_EQ(LeadingNumber("-1E400x"), -HUGE_VAL);
}

// Whole numbers take a short path; it must agree with the general one at its edges.
TEST(Conversions, WholeNumberTexts) {
  struct Case {
    const char* in;
    bool ok;
    int32_t out;
  } cases[] = {{"0", true, 0},
               {"-0", true, 0},
               {"007", true, 7},
               {"+7", true, 7},
               {" 12 ", true, 12},
               {"-123456789", true, -123456789},
               {"1234567890", true, 1234567890},
               {"2147483648", false, 0},
               {"-2147483648", true, INT32_MIN},
               {"2.5", true, 2},
               {"3.5", true, 4},
               {"1e3", true, 1000},
               {"12a", false, 0},
               {"-", false, 0},
               {"", false, 0}};
  for (const auto& c : cases) {
    int32_t value = -99;
    EXPECT_EQ(TryParseInt32(c.in, value), c.ok) << '"' << c.in << '"';
    EXPECT_EQ(value, c.ok ? c.out : -99) << '"' << c.in << '"';
    if (c.ok) {
      EXPECT_EQ(TextToInt32(c.in), c.out) << '"' << c.in << '"';
    }
  }
  EXPECT_EQ(TextToInt16("-32768"), -32768);
  EXPECT_THROW(TextToInt16("32768"), Error);
  EXPECT_THROW(TextToInt16("x1"), Error);
}

TEST(Conversions, StrictParsing) {
  double d = -1;
  EXPECT_TRUE(TryParseDouble(" 1.5 ", d));
  EXPECT_DOUBLE_EQ(d, 1.5);
  EXPECT_TRUE(TryParseDouble("+2E3", d));
  EXPECT_DOUBLE_EQ(d, 2000);
  for (const char* bad : {"", " ", "1.5x", "abc", "+-1", "nan", "inf", "1,5"}) {
    d = 42;
    EXPECT_FALSE(TryParseDouble(bad, d)) << bad;
    EXPECT_EQ(d, 42);
  }
  int32_t i = 0;
  EXPECT_TRUE(TryParseInt32("12.5", i));
  EXPECT_EQ(i, 12);
  EXPECT_FALSE(TryParseInt32("1e12", i));
  EXPECT_EQ(TextToInt32("-7"), -7);
  try {
    TextToDouble("x");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::kTypeMismatch);
  }
}

// Every reader of a float field narrows through these: nothing beyond the float range (which
// would be an undefined conversion, in practice infinity) is ever stored.
TEST(Conversions, SingleNarrowingRefusesWhatAFloatCannotHold) {
  const double kMax = static_cast<double>(std::numeric_limits<float>::max());
  struct Case {
    const char* text;
    bool taken;
    float value;  // TryParseSingle's value; LeadingSingle gives it too, or 0 when refused
  } cases[] = {{"1.5", true, 1.5f},
               {"-2,5", false, 0.0f},  // no number at all (LeadingSingle reads -2)
               {"3.4028234e38", true, 3.4028234e38f},
               {"-3.4028234E+38", true, -3.4028234e38f},
               {"3.4028236e38", false, 0.0f},  // beyond the largest float by less than one step
               {"1e39", false, 0.0f},
               {"-1E39", false, 0.0f},
               {"1e400", false, 0.0f},  // beyond the double range as well
               {"1e-50", true, 0.0f},   // too small: rounds to zero
               {"x", false, 0.0f}};
  for (const auto& c : cases) {
    float out = 42.0f;
    EXPECT_EQ(TryParseSingle(c.text, out), c.taken) << c.text;
    EXPECT_EQ(out, c.taken ? c.value : 42.0f) << c.text;
    if (std::string_view(c.text) != "-2,5") {
      EXPECT_EQ(LeadingSingle(c.text), c.value) << c.text;
    }
  }
  EXPECT_EQ(LeadingSingle("-2,5"), -2.0f);
  EXPECT_EQ(LeadingSingle("1e39 inches"), 0.0f);
  for (double bad : {kMax * 1.0000001, -kMax * 1.0000001, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    float out = 7.0f;
    EXPECT_FALSE(TryNarrowToSingle(bad, out)) << bad;
    EXPECT_EQ(out, 7.0f);
  }
  float out = 0.0f;
  EXPECT_TRUE(TryNarrowToSingle(kMax, out));
  EXPECT_EQ(out, std::numeric_limits<float>::max());
  EXPECT_THROW(TextToSingle("3.4028236e38"), Error);
}

// Whole-number fields of a file: a value whose whole part lies outside the type, NaN or an
// infinity is refused (`out` unchanged); every value inside it converts, the edges included.
TEST(Conversions, IntegerNarrowingRefusesWhatTheTypeCannotHold) {
  const double kNaN = std::nan(""), kInf = HUGE_VAL;
  struct Case {
    double value;
    bool fits32;  // truncated toward zero
    int32_t truncated;
    bool roundFits32;  // rounded half to even
    int32_t rounded;
    bool fits64;
  };
  const Case cases[] = {
      {kNaN, false, 0, false, 0, false},
      {kInf, false, 0, false, 0, false},
      {-kInf, false, 0, false, 0, false},
      {3e9, false, 0, false, 0, true},
      {-3e9, false, 0, false, 0, true},
      {2147483647.0, true, 2147483647, true, 2147483647, true},
      {2147483647.9, true, 2147483647, false, 0, true},  // rounds to 2^31
      {2147483648.0, false, 0, false, 0, true},
      {-2147483648.0, true, -2147483647 - 1, true, -2147483647 - 1, true},
      {-2147483648.4, true, -2147483647 - 1, true, -2147483647 - 1, true},
      {-2147483648.9, true, -2147483647 - 1, false, 0, true},
      {-2147483649.0, false, 0, false, 0, true},
      {9223372036854775807.0, false, 0, false, 0, false},  // the double is 2^63
      {-9223372036854775808.0, false, 0, false, 0, true},
      {1e300, false, 0, false, 0, false},
      {2.5, true, 2, true, 2, true},
      {3.5, true, 3, true, 4, true},
      {-2.5, true, -2, true, -2, true},
      {-0.7, true, 0, true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    int32_t truncated = 7, rounded = 7;
    EXPECT_EQ(TryNarrowToInteger(c.value, truncated), c.fits32);
    EXPECT_EQ(truncated, c.fits32 ? c.truncated : 7);
    EXPECT_EQ(TryRoundToInteger(c.value, rounded), c.roundFits32);
    EXPECT_EQ(rounded, c.roundFits32 ? c.rounded : 7);
    int64_t big = 7;
    EXPECT_EQ(TryNarrowToInteger(c.value, big), c.fits64);
    if (!c.fits64) {
      EXPECT_EQ(big, 7);
    }
  }
  int64_t lowest = 0;
  ASSERT_TRUE(TryNarrowToInteger(-9223372036854775808.0, lowest));
  EXPECT_EQ(lowest, std::numeric_limits<int64_t>::min());
  int16_t narrow = 0;
  EXPECT_FALSE(TryNarrowToInteger(32768.0, narrow));
  EXPECT_TRUE(TryNarrowToInteger(-32768.0, narrow));
  EXPECT_EQ(narrow, -32768);
  uint8_t byte = 0;
  EXPECT_FALSE(TryNarrowToInteger(-1.0, byte));
  EXPECT_TRUE(TryNarrowToInteger(-0.9, byte));  // the whole part is 0
  int32_t parsed = 0;
  EXPECT_TRUE(TryParseInteger("1e3", parsed));
  EXPECT_EQ(parsed, 1000);
  EXPECT_FALSE(TryParseInteger("3e9", parsed));
  EXPECT_FALSE(TryParseInteger("abc", parsed));
  EXPECT_EQ(parsed, 1000);
  // The leading form: beyond the type is 0, as no number is.
  EXPECT_EQ(LeadingInteger<int32_t>(" 2.5 apples"), 2);
  EXPECT_EQ(LeadingInteger<int32_t>("3e9"), 0);
  EXPECT_EQ(LeadingInteger<int16_t>("70000"), 0);
  EXPECT_EQ(LeadingInteger<int16_t>("-32768"), -32768);
  EXPECT_EQ(LeadingInteger<int32_t>("none"), 0);
}

// The fixed-digit texts for files whose readers take no exponent.
TEST(Conversions, FixedDigitTextsNeverTakeAnExponent) {
  const struct {
    float value;
    const char* text;
  } singles[] = {{0.25f, "0.25"},
                 {-1.5f, "-1.5"},
                 {1234567.0f, "1234567"},
                 {12345678.0f, "12345678"},
                 {1e20f, "100000002004087734272"},
                 {0.00001f, "0.00001"},
                 {-2.5e-5f, "-0.000025"}};
  for (const auto& c : singles) {
    EXPECT_EQ(FormatSingleFixed(c.value), c.text) << c.value;
    float back = 0;
    EXPECT_TRUE(TryParseSingle(c.text, back) && back == c.value) << c.text;  // the same float
  }
  const struct {
    double value;
    const char* text;
  } wholes[] = {{0.0, "0"},
                {2.5, "2"},
                {-3.5, "-4"},
                {9.0e15, "9000000000000000"},
                {1e24, "999999999999999983222784"},
                {-1e20, "-100000000000000000000"},
                {std::numeric_limits<double>::infinity(), "0"},
                {std::nan(""), "0"}};
  for (const auto& c : wholes) EXPECT_EQ(FormatWholeFixed(c.value), c.text) << c.value;
  EXPECT_EQ(FormatWholeFixed(1.7976931348623157e308).size(), 309u);
  // A double a float holds is that float; one beyond the float range stays as it is.
  EXPECT_EQ(SingleWhereHeld(0.1), static_cast<double>(0.1f));
  EXPECT_EQ(SingleWhereHeld(1e39), 1e39);
}

namespace {
int gNonFiniteTold = 0;
void CountNonFinite(float) { ++gNonFiniteTold; }
}  // namespace

// Each non-finite text is told to the watch (the test programs' own watch fails the test), on
// every path that makes the texts, unless an allowance is held.
TEST(Conversions, NonFiniteSingleTextsAreToldToTheWatch) {
  const NonFiniteSingleWatch programsWatch = SetNonFiniteSingleWatch(&CountNonFinite);
  EXPECT_NE(programsWatch, nullptr);
  gNonFiniteTold = 0;
  const float kInf = std::numeric_limits<float>::infinity();
  std::string appended;
  char buf[64];
  SingleTextCache cache;
  EXPECT_EQ(FormatSingle(kInf), "Infinity");
  AppendSingle(appended, -kInf);
  WriteSingle(buf, std::nanf(""));
  cache.Append(appended, kInf);
  EXPECT_EQ(gNonFiniteTold, 4);
  FormatSingle(1.5f);
  FormatSingle(std::numeric_limits<float>::max());
  EXPECT_EQ(gNonFiniteTold, 4);
  {
    const NonFiniteSinglesAllowed allowed;
    FormatSingle(kInf);
  }
  EXPECT_EQ(gNonFiniteTold, 4);
  FormatSingle(kInf);
  EXPECT_EQ(gNonFiniteTold, 5);
  // The test programs' watch again, so that the tests after this one fail on such a text.
  EXPECT_EQ(SetNonFiniteSingleWatch(programsWatch), &CountNonFinite);
}

TEST(Conversions, GeneralNumberTextOfSingle) {
  struct Case {
    float in;
    const char* out;
  } cases[] = {{0.0f, "0"},
               {-0.0f, "0"},
               {1.5f, "1.5"},
               {-2.0f, "-2"},
               {0.25f, "0.25"},
               {-0.5f, "-0.5"},
               {0.1f, "0.1"},
               {1.0f / 3.0f, "0.3333333"},
               {123456.7f, "123456.7"},
               {1234567.0f, "1234567"},
               {9999999.0f, "9999999"},
               {12345678.0f, "1.234568E+07"},
               {10000000.0f, "1E+07"},
               {0.0001f, "0.0001"},
               {0.00001f, "1E-05"},
               {0.000012345f, "1.2345E-05"},
               {3.0e20f, "3E+20"},
               {1.0e-30f, "1E-30"},
               // Exact ties round to even; values a hair from a tie or a power of ten.
               {1234567.5f, "1234568"},
               {1234568.5f, "1234568"},
               {-2345678.5f, "-2345678"},
               {9999999.5f, "1E+07"},
               {99999.99f, "99999.99"},
               {0.099999994f, "0.09999999"},
               {1.4e-45f, "1.401298E-45"},
               {3.4028235e38f, "3.402823E+38"}};
  for (const auto& c : cases) EXPECT_EQ(FormatSingle(c.in), c.out) << c.in;
  for (const auto& c : cases) {
    std::string appended = "x";
    AppendSingle(appended, c.in);
    EXPECT_EQ(appended, std::string("x") + c.out) << c.in;
  }
}

// The general conversion the number texts must equal: 7 significant digits, "E" for "e".
std::string GeneralSingleText(float value) {
  if (value == 0) return "0";
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  std::string text(buf, res.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

// Floats of every kind: a stride through all bit patterns (every exponent, both signs,
// subnormals, infinities, NaN), their neighbours, board coordinates in thousandths and ten
// thousandths, and the values next to the 7-digit rounding ties and powers of ten.
std::vector<float> WideTableOfSingles() {
  std::vector<float> values;
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 40009) {
    for (uint32_t near : {0u, 1u, 0xFFFFFFFFu}) {
      const uint32_t b = static_cast<uint32_t>(bits) + near;
      float v;
      std::memcpy(&v, &b, sizeof v);
      values.push_back(v);
    }
  }
  for (int k = -200000; k <= 200000; k += 7) {
    values.push_back(static_cast<float>(k) / 1000.0f);
    values.push_back(static_cast<float>(k) / 10000.0f);
  }
  for (float tie : {1234567.5f, 0.12345675f, 9999999.5f, 999999.95f, 1e7f, 1e-4f, 1e-5f, 1e6f, 0.1f, 100.0f,
                    3.4028235e38f, 1.17549435e-38f, 1.4e-45f}) {
    float down = tie, up = tie;
    values.push_back(tie);
    for (int i = 0; i < 4; ++i) {
      down = std::nextafter(down, 0.0f);
      up = std::nextafter(up, HUGE_VALF);
      for (float v : {down, up}) values.push_back(v), values.push_back(-v);
    }
  }
  values.push_back(-0.0f);
  return values;
}

TEST(Conversions, SingleTextEqualsTheGeneralConversionOnEveryKindOfFloat) {
  const std::vector<float> values = WideTableOfSingles();
  const NonFiniteSinglesAllowed infinitiesAndNaNOnPurpose;
  // Both runtime locales: the texts never take the C library's decimal comma.
  auto compare = [&values] {
    SingleTextCache cache;
    int differences = 0;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the texts the cache keeps
      for (float v : values) {
        const std::string expected = GeneralSingleText(v);
        std::string appended = "x", cached = "y";
        AppendSingle(appended, v);
        cache.Append(cached, v);
        char buf[64];
        const std::string written(buf, WriteSingle(buf, v));
        if (FormatSingle(v) != expected || appended != "x" + expected || cached != "y" + expected ||
            written != expected) {
          if (++differences <= 5) ADD_FAILURE() << std::hexfloat << v << " gives " << FormatSingle(v) << ", "
                                                << cached << ", not " << expected;
        }
      }
    }
    EXPECT_EQ(differences, 0);
  };
  {
    SCOPED_TRACE("C");
    compare();
  }
  const quorvex::test::CommaLocale comma(LC_ALL);
  if (!comma.Ok()) {
    std::cout << "[  NOTE    ] no comma locale installed (scripts/setup.sh makes de_DE.UTF-8): the C locale only\n";
    return;
  }
  SCOPED_TRACE(comma.Name());
  compare();
}

// The value without the text is the text read back, correctly rounded, for every float that
// gives one; the others (zero, ties, subnormals, ...) are left to the text.
TEST(Conversions, SingleTextValueIsTheTextReadBack) {
  int given = 0, differences = 0;
  for (float v : WideTableOfSingles()) {
    double value = 0;
    if (!SingleTextValue(v, value)) continue;
    ++given;
    const std::string text = FormatSingle(v);
    double read = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), read);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() ||
        std::memcmp(&read, &value, sizeof read) != 0) {
      if (++differences <= 5) ADD_FAILURE() << std::hexfloat << v << " gives " << value << ", text " << text;
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(given, 300000);  // the fast digits answer for nearly all of the table
}

TEST(Conversions, HashPatternNumberText) {
  // "##.#####": no leading zero, a trailing point for whole values, at most five decimals
  // rounded half away from zero, "." whatever the locale.
  struct Case {
    float in;
    const char* out;
  } cases[] = {{1.25f, "1.25"},
               {0.5f, ".5"},
               {0.1f, ".1"},
               {2.0f, "2."},
               {-0.5f, "-.5"},
               {-3.0f, "-3."},
               {1.0f / 3.0f, ".33333"},
               {2.0f / 3.0f, ".66667"},
               {0.015625f, ".01563"},
               {9.999996f, "10."},
               {0.000001f, "0"},
               {123456.7f, "123456.7"},
               {1.0e10f, "10000000000."},
               {0.0f, "0"}};
  for (const auto& c : cases) EXPECT_EQ(FormatHashDecimals(c.in, 5), c.out) << c.in;
}

TEST(Conversions, HashWholeFormatShowsNoDigitsForZero) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {
      {25.0, "25"}, {0.025f * 1000.0, "25"}, {0.4999, ""}, {0.5, "1"}, {2.5, "3"}, {-2.5, "-3"}, {-0.4, ""},
      {0.0, ""},    {1234.49, "1234"}};
  for (const auto& c : cases) EXPECT_EQ(FormatHashWhole(c.in), c.out) << c.in;
}

TEST(Conversions, GeneralNumberTextOfDouble) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{0.0, "0"},
               {0.1, "0.1"},
               {1.0 / 3.0, "0.333333333333333"},
               {123456789012345.0, "123456789012345"},
               {1234567890123456.0, "1.23456789012346E+15"},
               {0.00001, "1E-05"},
               {-2.5, "-2.5"}};
  for (const auto& c : cases) EXPECT_EQ(FormatDouble(c.in), c.out) << c.in;
  EXPECT_EQ(FormatInt(-42), "-42");
}

TEST(Conversions, BooleanTexts) {
  EXPECT_STREQ(BoolText(true), "True");
  EXPECT_STREQ(BoolText(false), "False");
  struct Case {
    const char* in;
    bool ok;
    bool value;
  } cases[] = {{"True", true, true}, {"false", true, false}, {" TRUE ", true, true}, {"0", true, false},
               {"-1", true, true},   {"2.5", true, true},    {"yes", false, false},  {"", false, false}};
  for (const auto& c : cases) {
    bool v = !c.value;
    EXPECT_EQ(TryParseBool(c.in, v), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.in;
    }
  }
  EXPECT_THROW(TextToBool("maybe"), Error);
}

TEST(TextCompare, CaseInsensitiveAsciiOnly) {
  EXPECT_TRUE(EqualsNoCase("Board", "bOARD"));
  EXPECT_FALSE(EqualsNoCase("Board", "Boards"));
  EXPECT_FALSE(EqualsNoCase("\xC4", "\xE4"));  // non-ASCII letters are compared as they stand
  EXPECT_EQ(CompareNoCase("abc", "ABD"), -1);
  EXPECT_EQ(CompareNoCase("ABC", "abc"), 0);
  EXPECT_EQ(CompareNoCase("ab", "abc"), -1);
  EXPECT_EQ(FindNoCase("<name>R1</NAME>", "</Name>"), 8u);
  EXPECT_EQ(FindNoCase("abc", "x"), std::string_view::npos);
  EXPECT_EQ(FindNoCase("abcabc", "ABC", 1), 3u);
  EXPECT_TRUE(StartsWithNoCase("PolyGon", "poly"));
  EXPECT_TRUE(EndsWithNoCase("file.QXP", ".qxp"));
  EXPECT_EQ(TrimBlanks("  a b\t "), "a b\t");
}

// The search finds the first place of the needle in any case, from every starting point: where
// places of the first letter in both cases come and go before the match, where it fits only at
// the very end, where only a non-ASCII byte is there (compared as it stands).
TEST(TextCompare, FindNoCaseFindsTheFirstPlaceInAnyCase) {
  const std::string haystacks[] = {"",
                                   "<PackageHeight>0</PackageHeight>",
                                   "<Rotation>90</Rotation>",
                                   "rRrRrotATION rotation",
                                   "RrRRrrRotatioRotation",
                                   "RRotation",
                                   "rrOTATION",
                                   "xxxxrotatioN",
                                   "rotatio",
                                   "\xD2otation Rotation",
                                   "aAaAaA"};
  const std::string needles[] = {"Rotation", "rotation", "ROTATION", "r", "R", "a", "AA", "aaa", "\xD2ot", "<R"};
  for (const std::string& h : haystacks) {
    for (const std::string& n : needles) {
      for (size_t from = 0; from <= h.size() + 1; ++from) {
        SCOPED_TRACE("\"" + h + "\" \"" + n + "\" from " + std::to_string(from));
        const size_t expected = from > h.size() ? std::string_view::npos : AsciiLower(h).find(AsciiLower(n), from);
        EXPECT_EQ(FindNoCase(h, n, from), expected);
        if (from == 0) {
          EXPECT_EQ(ContainsNoCase(h, n), expected != std::string_view::npos);
        }
      }
    }
  }
}

}  // namespace
