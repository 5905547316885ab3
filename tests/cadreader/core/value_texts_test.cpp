// The value text conversions shared by every reader, in both locales and with each reader's options.
#include "cadreader/core/value_texts.h"

#include <gtest/gtest.h>

#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

class ValueTextsTest : public ReaderTest {
 protected:
  void UseLocale(bool comma) {
    ImportContext().gbvDecimalIsPoint = !comma;
    ImportContext().gsvDecimalSeparator = comma ? "," : ".";
    platform::Services().decimalSeparator = comma ? ',' : '.';
  }
};

struct EngCase {
  const char* text;
  float core;    // the library core and the 3070 readers
  float pdl;     // the part description library and the Allegro readers ("n" rest in any case)
  float gencad;  // GenCAD: 2N2 and R47 letter forms, "n" before any text, the leading number
  float accel;   // ACCEL: "n" rest in any case, as the part description library
};

// One table of value texts against every reader's options: where the rows agree the readers
// share a rule, where a column differs it is that reader's option.
TEST_F(ValueTextsTest, EngineeringValuesOfEveryReaderInBothLocales) {
  const EngCase cases[] = {{"10KOhm", 1e4f, 1e4f, 1e4f, 1e4f},
                           {"10 ohm", 10, 10, 10, 10},
                           {"4.7uF", 4.7e-6f, 4.7e-6f, 4.7e-6f, 4.7e-6f},
                           {"100nF", 1e-7f, 1e-7f, 1e-7f, 1e-7f},
                           {"100n", 1e-7f, 1e-7f, 1e-7f, 1e-7f},
                           {"2.2 nH", 2.2e-9f, 2.2e-9f, 2.2e-9f, 2.2e-9f},
                           {"2.2mH", 2.2e-3f, 2.2e-3f, 2.2e-3f, 2.2e-3f},
                           {"1M", 1e6f, 1e6f, 1e6f, 1e6f},
                           {"22p", 2.2e-11f, 2.2e-11f, 2.2e-11f, 2.2e-11f},
                           {"5\xB5", 5e-6f, 5e-6f, 5e-6f, 5e-6f},
                           {"K", 0, 0, 0, 0},
                           {"", 0, 0, 0, 0},
                           {"abc", 0, 0, 0, 0},
                           {"10H", 10, 10, 10, 10},
                           {" 47 ", 47, 47, 47, 47},
                           {"100nf", 0, 1e-7f, 1e-7f, 1e-7f},
                           {"100nh", 0, 1e-7f, 1e-7f, 1e-7f},
                           {"10nX", 0, 0, 1e-8f, 0},
                           {"3n3 F", 0, 0, 3e-9f, 0},
                           // A prefix letter between digits is the decimal point.
                           {"4K7", 4700, 4700, 4700, 4700},
                           {"2k2", 2200, 2200, 2200, 2200},
                           {"1M5", 1.5e6f, 1.5e6f, 1.5e6f, 1.5e6f},
                           {"1n5", 1.5e-9f, 1.5e-9f, 1.5e-9f, 1.5e-9f},
                           {"2R2", 2.2f, 2.2f, 2.2f, 2.2f},
                           {"1m5", 1.5e-3f, 1.5e-3f, 1.5e-3f, 1.5e-3f},
                           {"4m7", 4.7e-3f, 4.7e-3f, 4.7e-3f, 4.7e-3f},
                           {"-4K7", -4700, -4700, -4700, -4700},
                           // GenCAD reads an upper-case N between digits as nano and a letter
                           // before the digits as the decimal point; the others take no value.
                           {"2N2", 0, 0, 2.2e-9f, 0},
                           {"1N4148", 0, 0, 1.4148e-9f, 0},
                           {"R47", 0, 0, 0.47f, 0},
                           {"K22", 0, 0, 220, 0},
                           // GenCAD takes the leading number before the prefix letter.
                           {"10xK", 0, 0, 1e4f, 0},
                           {"1/4W 10K", 0, 0, 1000, 0},
                           // The micro sign counts as "u", one byte or UTF-8, also before "F".
                           {"4.7\xB5"
                            "F",
                            4.7e-6f, 4.7e-6f, 4.7e-6f, 4.7e-6f},
                           {"4.7\xC2\xB5"
                            "F",
                            4.7e-6f, 4.7e-6f, 4.7e-6f, 4.7e-6f},
                           // Unit words, mega and farad as the project reads them everywhere.
                           {"10 Henry", 10, 10, 10, 10},
                           {"10 nFarad", 1e-8f, 1e-8f, 1e-8f, 1e-8f},
                           {"1meg", 1e6f, 1e6f, 1e6f, 1e6f},
                           {"1F", 1, 1, 1, 1},
                           {"10 F", 10, 10, 10, 10},
                           {"1f", 1e-15f, 1e-15f, 1e-15f, 1e-15f},
                           // A number that ends in other text reads the same in either locale.
                           {"4.7R", 4.7f, 4.7f, 4.7f, 4.7f},
                           {"12.5V", 12.5f, 12.5f, 12.5f, 12.5f}};
  for (bool comma : {false, true}) {
    UseLocale(comma);
    for (const EngCase& c : cases) {
      EXPECT_FLOAT_EQ(ConvEngFormatToSng(c.text), c.core) << c.text << " comma " << comma;
      EXPECT_FLOAT_EQ(ConvEngFormatToSng(c.text, kValueTexts3070), c.core) << c.text;
      EXPECT_FLOAT_EQ(ConvEngFormatToSng(c.text, kValueTextsPDL), c.pdl) << c.text;
      EXPECT_FLOAT_EQ(ConvEngFormatToSng(c.text, kValueTextsAllegro), c.pdl) << c.text;
      EXPECT_FLOAT_EQ(ConvEngFormatToSng(c.text, kValueTextsGenCAD), c.gencad) << c.text << " GenCAD";
      EXPECT_FLOAT_EQ(ConvEngFormatToSng(c.text, kValueTextsACCEL), c.accel) << c.text << " ACCEL";
    }
    // A value whose prefix takes it beyond the single range does not convert: never an infinity
    // that a device's value text would carry as "Infinity".
    for (const char* text : {"3e38k", "3e38meg", "-3e38K", "1e39", "3e38K7"}) {
      EXPECT_EQ(ConvEngFormatToSng(text), 0.0f) << text;
      EXPECT_EQ(ConvEngFormatToSng(text, kValueTextsPDL), 0.0f) << text;
      EXPECT_EQ(ConvEngFormatToSng(text, kValueTextsGenCAD), 0.0f) << text;
    }
    EXPECT_FLOAT_EQ(ConvEngFormatToSng("3e9k", kValueTextsPDL), 3e12f);
    // Either separator is taken: it is adapted to the locale before the conversion.
    EXPECT_FLOAT_EQ(ConvEngFormatToSng("4.7K"), 4700) << comma;
    EXPECT_FLOAT_EQ(ConvEngFormatToSng("4,7K"), 4700) << comma;
    EXPECT_FLOAT_EQ(ConvEngFormatToSng("0.5 F"), 0.5f) << comma;
  }
}

TEST_F(ValueTextsTest, TolerancesWithEachVariant) {
  struct Tol {
    const char* text;
    float plus, minus;        // core, 3070 and part description library
    float plusAny, minusAny;  // Allegro and GenCAD: words removed in any case
  };
  const Tol cases[] = {{"+/-5%", 5, 5, 5, 5},     {"5,10", 5, 10, 5, 10},
                       {"-5", 5, 5, 5, 5},        {"50PPM", 0.005f, 0.005f, 0.005f, 0.005f},
                       {"10PCT", 10, 10, 10, 10}, {"10mA", 10, 10, 10, 10},
                       {"x", 0, 0, 0, 0},         {"50ppm", 0, 0, 0.005f, 0.005f},
                       {"5v", 0, 0, 5, 5},        {"+10,-20,7", 10, 20, 10, 20},
                       {"", 7, 8, 7, 8}};
  for (bool comma : {false, true}) {
    UseLocale(comma);
    for (const Tol& t : cases) {
      float plus = 7, minus = 8;
      psGetPlusMinusTolVals(t.text, plus, minus);
      EXPECT_FLOAT_EQ(plus, t.plus) << t.text;
      EXPECT_FLOAT_EQ(minus, t.minus) << t.text;
      plus = 7, minus = 8;
      gsGetPlusMinusTolVals(t.text, plus, minus);
      EXPECT_FLOAT_EQ(plus, t.plus) << t.text;
      plus = 7, minus = 8;
      psGetPlusMinusTolVals(t.text, plus, minus, kValueTextsAllegro);
      EXPECT_FLOAT_EQ(plus, t.plusAny) << t.text;
      EXPECT_FLOAT_EQ(minus, t.minusAny) << t.text;
      plus = 7, minus = 8;
      psGetPlusMinusTolVals(t.text, plus, minus, kValueTextsGenCAD);
      EXPECT_FLOAT_EQ(plus, t.plusAny) << t.text << " GenCAD";
      EXPECT_FLOAT_EQ(minus, t.minusAny) << t.text << " GenCAD";
    }
  }
}

TEST_F(ValueTextsTest, LetterCodedValuesNumbersAndLeadingNumbers) {
  struct Letter {
    const char* text;
    float value;
    bool zero;
  };
  const Letter letters[] = {{"4K7", 4700, false},  {"2R2", 2.2f, false},  {"10R5", 10.5f, false},
                            {"47K", 47000, false}, {"4.7K", 4700, false}, {"R47", 0.47f, false},
                            {"K47", 470, false},   {"0R", 0, true},       {"100n", 1e-7f, false},
                            {"2r2", 0, false},     {"1K2K", 0, false},    {"47 K", 0, false},
                            {"K", 0, false},       {"100", 0, false},     {"1M5", 1.5e6f, false}};
  for (bool comma : {false, true}) {
    UseLocale(comma);
    for (const Letter& l : letters) {
      bool zero = false;
      EXPECT_FLOAT_EQ(pfConvPartEngNotation(l.text, zero), l.value) << l.text << " comma " << comma;
      EXPECT_EQ(zero, l.zero) << l.text;
    }
    // The flag is only ever set.
    bool zero = true;
    pfConvPartEngNotation("4K7", zero);
    EXPECT_TRUE(zero);

    EXPECT_FLOAT_EQ(pfConvValueToLocaleSng(" 12.5;"), 12.5f);
    EXPECT_FLOAT_EQ(pfConvValueToLocaleSng("12,5"), 12.5f);
    EXPECT_FLOAT_EQ(pfConvValueToLocaleSng("abc"), 0);
    EXPECT_FLOAT_EQ(pfConvValueToLocaleSng("1,000.5"), 0);  // grouping makes two separators
    EXPECT_EQ(pfConvValueToLocale("1,5;2.5"), comma ? "1,5;2,5" : "1.5;2.5");
  }
  EXPECT_DOUBLE_EQ(pfLeadingNumber("10H"), 10);
  EXPECT_DOUBLE_EQ(pfLeadingNumber("4,7"), 4);
  EXPECT_DOUBLE_EQ(pfLeadingNumber("5%"), 5);
  EXPECT_DOUBLE_EQ(pfLeadingNumber("x5"), 0);
}

}  // namespace
}  // namespace qdr::test
