// Engineering value texts both ways, the letter-and-digit code and the number tests.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/base/eng_values.h"
#include "app/base/program_state.h"
#include "platform/core/error.h"
#include "tests/common/shared_data.h"

namespace qx {
namespace {

class EngValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
  void CommaLocale() {
    Program().gDecimalSeparator = ',';
    Program().gPointDecimal = false;
  }
};

TEST_F(EngValuesTest, ReadsEngineeringText) {
  const struct {
    const char* text;
    float expected;
  } cases[] = {
      {" 4.7K ", 4700},
      {"10k", 10000},
      {"1MOhm", 1e6f},
      {"5mOhm", 5 * 0.001f},
      {"100nF", 100 * 1.0000002e-9f},
      {"10 nF", 10 * 1.0000002e-9f},
      {"2.2uH", 2.2f * 1.0000001e-6f},
      {"2.2UH", 2.2f * 1.0000001e-6f},
      {"10nX", 0},
      {"abc", 0},
      {"12abc", 12},
      {"1e3", 1000},
      {"4,7K", 4700},
      {"100\xB5"
       "F",
       100 * 1.0000001e-6f},
      {"100\xC2\xB5"
       "F",
       100 * 1.0000001e-6f},
      {"22uF/25V", 22 * 1.0000001e-6f},
      {"4.7x\xB5", 4.7f * 1.0000001e-6f},  // the number before the micro sign read leniently
      {"470R", 470},
      {"10MHz", 1e7f},
      {"12.0MHz", 1.2e7f},
      {"10F", 10},
      {"10 Henry", 10},
      {"10H", 10},
      {"3 Farad", 3},
      {"10pF", 10 * 1.0000002e-12f},
      {"10f", 10 * 1.0000002e-15f},
      {"100kR", 1e5f},
      {"1N4148", 0},
      {"", 0},
      {"1.5", 1.5f},
      {"F", 0},
      {"2.5G", 2.5e9f},
      {"GND", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(gfConvEngFormatToSng(c.text), c.expected) << c.text;

  // The program's one reading of a value text, the same as the readers' shared conversion.
  const struct {
    const char* text;
    float expected;
  } shared[] = {
      {"4K7", 4700},
      {"2k2", 2200},
      {"1R5", 1.5f},
      {"4n7", 4.7f * 1.0000002e-9f},
      {"4.7\xC2\xB5"
       "F",
       4.7f * 1.0000001e-6f},
      {"10 Henry", 10},
      {"1F", 1},
      {"1meg", 1e6f},
  };
  for (const auto& c : shared) EXPECT_EQ(gfConvEngFormatToSng(c.text), c.expected) << c.text;

  CommaLocale();  // reading takes "." and "," whatever the locale
  EXPECT_EQ(gfConvEngFormatToSng("4.7K"), 4700);
  EXPECT_EQ(gfConvEngFormatToSng("4,7K"), 4700);
  EXPECT_EQ(gfConvEngFormatToSng("1.5"), 1.5f);
  // The lenient readings keep the decimals in a "," locale too.
  EXPECT_EQ(gfConvEngFormatToSng("12.5abc"), 12.5f);
  EXPECT_EQ(gfConvEngFormatToSng("12,5abc"), 12.5f);
  EXPECT_FLOAT_EQ(gfConvEngFormatToSng("4.7\xB5"), 4.7e-6f);
}

TEST_F(EngValuesTest, WritesEngineeringText) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {0, "0"},           {1, "1"},           {1000, "1K"},          {0.001f, "1m"},   {1.5e-9f, "1.5n"},
      {4.7e-12f, "4.7p"}, {5e-16f, ".5f"},    {1e9f, "1G"},          {1e-6f, "1000n"}, {1e-9f, "1000p"},
      {1e-12f, "1000f"},  {4700, "4.7K"},     {4.7e-6f, "4.7u"},     {1e-7f, "100n"},  {2.2e-11f, "22p"},
      {-0.5f, "-500m"},   {2.5e3f, "2.5K"},   {999999.9f, "1000K"},  {1e6f, "1M"},     {999, "999"},
      {0.5f, "500m"},     {1.2345f, "1.235"}, {1.0000001e-6f, "1u"}, {1e-19f, "f"},    {-1e-19f, "-f"},
  };
  for (const auto& c : cases) EXPECT_EQ(gfConvSngToEngFormat(c.value), c.expected) << c.value;

  CommaLocale();  // files get "." in any locale
  EXPECT_EQ(gfConvSngToEngFormat(4700), "4.7K");
  EXPECT_THROW(gfConvSngToEngFormat(INFINITY), platform::Error);
}

TEST_F(EngValuesTest, WrittenTextReadsBack) {
  for (float v :
       {4700.0f, 1.5e-9f, 4.7e-12f, 22e-6f, 0.47f, 1e6f, 2.2e-6f, 100e-9f, 0.001f, 12e6f, -330.0f}) {
    const float back = gfConvEngFormatToSng(gfConvSngToEngFormat(v));
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f) << v << " " << gfConvSngToEngFormat(v);
  }
}

TEST_F(EngValuesTest, GenCADPartValuesReadAndRoundTrip) {
  const std::filesystem::path dir = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad";
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no sample data at " << dir;
  std::set<std::string> values;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".cad") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("PART \"", 0) == 0 && line.size() > 7 && line.back() == '"')
        values.insert(line.substr(6, line.size() - 7));
    }
  }
  ASSERT_FALSE(values.empty());
  const struct {
    const char* text;
    float expected;
  } known[] = {{"1.2K", 1200},
               {"100nF", 100 * 1.0000002e-9f},
               {"100\xC2\xB5"
                "F",
                100 * 1.0000001e-6f},
               {"22uF/25V", 22 * 1.0000001e-6f},
               {"10MHz", 1e7f},
               {"100kR", 1e5f},
               {"2.2uH", 2.2f * 1.0000001e-6f}};
  for (const auto& k : known) {
    if (values.count(k.text)) {
      EXPECT_EQ(gfConvEngFormatToSng(k.text), k.expected) << k.text;
    }
  }
  int read = 0;
  for (const auto& text : values) {
    const float v = gfConvEngFormatToSng(text);
    if (v == 0) continue;
    ++read;
    // Written to three decimals, the text then reads back to a value written the same way.
    const std::string written = gfConvSngToEngFormat(v);
    const float back = gfConvEngFormatToSng(written);
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-3f) << text << " -> " << written;
    EXPECT_EQ(gfConvSngToEngFormat(back), written) << text;
  }
  EXPECT_GT(read, 20);
}

TEST_F(EngValuesTest, LetterAndDigitCode) {
  const struct {
    const char* text;
    float expected;
    bool zeroOhm;
  } cases[] = {
      {"4K7", 4700, false},   {"2R2", 2.2f, false},
      {"R47", 0.47f, false},  {"0R", 0, true},
      {"4k7", 4700, false},   {"10", 0, false},
      {"100K", 1e5f, false},  {"4n7", 4.7f * 1.0000002e-9f, false},
      {"1M5", 1.5e6f, false}, {"K", 0, false},
      {"AR", 0, false},       {"10R", 10, false},
  };
  for (const auto& c : cases) {
    bool zero = false;
    EXPECT_EQ(gfConvRKMToSng(c.text, zero), c.expected) << c.text;
    EXPECT_EQ(zero, c.zeroOhm) << c.text;
  }
  bool zero = true;  // never cleared
  gfConvRKMToSng("4K7", zero);
  EXPECT_TRUE(zero);
  EXPECT_THROW(gfConvRKMToSng("3e38K", zero), platform::Error);
  // Either separator in either locale.
  EXPECT_EQ(gfConvRKMToSng("4,7K", zero), 4700);
  CommaLocale();
  EXPECT_EQ(gfConvRKMToSng("4.7K", zero), 4700);
  EXPECT_EQ(gfConvRKMToSng("4,7K", zero), 4700);
}

TEST_F(EngValuesTest, NumberTests) {
  EXPECT_FALSE(gfIsNumericKey(48));
  EXPECT_TRUE(gfIsNumericKey(49));
  EXPECT_TRUE(gfIsNumericKey(57));
  EXPECT_TRUE(gfIsNumericKey(45));
  EXPECT_TRUE(gfIsNumericKey(46));
  EXPECT_FALSE(gfIsNumericKey(58));
  EXPECT_EQ(gfGetYesNo(true), "Yes");
  EXPECT_EQ(gfGetYesNo(false), "No");
  EXPECT_FALSE(gfIsInt("40000"));
  EXPECT_TRUE(gfIsInt("12.5"));
  EXPECT_TRUE(gfIsInt(" -32768 "));
  EXPECT_FALSE(gfIsInt("abc"));
  EXPECT_FALSE(gfIsSng(""));
  EXPECT_TRUE(gfIsSng(" 1.5 "));
  EXPECT_FALSE(gfIsSng("1e39"));
  EXPECT_FALSE(gfIsAlpha(""));
  EXPECT_FALSE(gfIsAlpha("7A"));
  EXPECT_TRUE(gfIsAlpha("a7"));
  EXPECT_EQ(gfConvToSng("2.5"), 2.5f);
  EXPECT_EQ(gfConvToSng("x"), 0);
  EXPECT_EQ(gfConvDecimalToLocale("1,5"), "1.5");
  CommaLocale();
  EXPECT_EQ(gfConvDecimalToLocale("1.5"), "1,5");
  EXPECT_EQ(gfConvToSng("2,5"), 2.5f);
  EXPECT_TRUE(gfIsSng("2,5"));
}

}  // namespace
}  // namespace qx
